/*
 * Runs one installation against the page's controls and turns its outcome into the page's modal
 * result. RunOnPage hands the run the names as they stand and a PageView, through which the run
 * reports steps, asks, tells and reaches Program Manager.
 */
#include "setup/pages/install_view.h"

#include "platform/ddeman.h"
#include "platform/dialogs.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/gauges.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "platform/winapi.h"
#include "setup/pages/pageresult.h"
#include "setup/progman/conversation.h"

namespace sd {

namespace {

// Holds references to the page's controls, not copies, so they must outlive the view; RunOnPage
// keeps it only for one run.
class PageView : public InstallRunView {
 public:
  explicit PageView(const InstallPageParts& parts) : page_(parts), progman_(parts.progman) {}

  void Busy(bool busy) override { Screen->SetCursor(busy ? crHourGlass : crArrow); }

  void Step(const std::string& status, int percent) override {
    page_.status.SetCaption(status);
    page_.gauge.SetProgress(percent);
    // Paints now, without waiting for the message loop to get its turn.
    page_.page.Update();
  }

  bool Ask(const std::string& question) override {
    TakeOffTop(page_.page);
    bool yes = MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrNo;
    // The page returns to the topmost band only when the run may go on; after a No it stays
    // lowered.
    if (yes) PutOnTop(page_.page);
    return yes;
  }

  void Tell(const std::string& message) override {
    TakeOffTop(page_.page);
    MessageDlg(message, mtInformation, TMsgDlgButtons{mbOK}, 0);
    PutOnTop(page_.page);
  }

  // Unlike Tell, this leaves the page out of the topmost band afterwards.
  void Fail(const std::string& message, Notice notice) override {
    TakeOffTop(page_.page);
    if (notice == Notice::Plain)
      ShowMessage(message);
    else
      MessageDlg(message, mtInformation, TMsgDlgButtons{mbOK}, 0);
  }

  ProgmanConversation& Progman() override { return progman_; }

 private:
  InstallPageParts page_;
  ProgmanConversation progman_;
};

// GroupFailed, for example, gives Cancel, on which the sequencer shows the exit page with its
// incomplete texts.
int pageResultOf(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return PageResult::Next;
    case RunOutcome::SpaceDeclined:
    case RunOutcome::NameRefused:
      return PageResult::None;
    case RunOutcome::DirectoryFailed:
    case RunOutcome::FileFailed:
    case RunOutcome::GroupFailed:
    case RunOutcome::ItemFailed:
    case RunOutcome::RegistrationFailed:
      return PageResult::Cancel;
  }
  return PageResult::Cancel;
}

}  // namespace

RunOutcome RunOnPage(const InstallPageParts& parts, const TInstallState& state) {
  PageView view(parts);
  RunResult result = RunInstallation({parts.dir.Text(), parts.group.Text(), state}, view);
  // Depends on groupMade, not on the outcome; C:\DRIFT3D then shows as C:\DRIFT3D\.
  if (result.groupMade) parts.dir.SetText(WithTrailingBackslash(parts.dir.Text()));
  // With None no modal result is set, so the page stays open for another try.
  if (int modal = pageResultOf(result.outcome); modal != PageResult::None)
    parts.page.SetModalResult(modal);
  return result.outcome;
}

}  // namespace sd
