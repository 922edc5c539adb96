/*
 * Carries out an installation run's requests on the real page: status, gauge and directory calls
 * go straight to the referenced controls, while questions and notices go to modal dialogs and the
 * setup log. The dialog methods leave the window order alone, so taking the page out of the
 * topmost band first is up to the caller.
 */
#include "setup/pages/install_host.h"

#include "platform/ddeman.h"
#include "platform/dialogs.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/gauges.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "platform/winapi.h"
#include "setup/pages/pageresult.h"
#include "setup/process/log.h"

namespace sd {

void PutPageOnTop(TForm& page) {
  // The two flags make the call ignore the four zeros, so the page keeps its position and size.
  SetWindowPos(page.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TakePageOffTop(TForm& page) {
  SetWindowPos(page.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void InstallPageHost::LeaveTopmost() {
  TakePageOffTop(page_.page);
}

void InstallPageHost::EnterTopmost() {
  PutPageOnTop(page_.page);
}

void InstallPageHost::SetCursor(int cursor) {
  Screen->SetCursor(cursor);
}

void InstallPageHost::SetStatus(const std::string& text) {
  page_.status.SetCaption(text);
}

int InstallPageHost::Progress() const {
  return page_.gauge.Progress();
}

void InstallPageHost::SetProgress(int percent) {
  page_.gauge.SetProgress(percent);
}

void InstallPageHost::Repaint() {
  page_.page.Update();
}

std::string InstallPageHost::DirName() const {
  return page_.dir.Text();
}

void InstallPageHost::SetDirName(const std::string& dir) {
  page_.dir.SetText(dir);
}

std::string InstallPageHost::GroupName() const {
  return page_.group.Text();
}

int PageResultOf(RunOutcome outcome) {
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
  // Reached only by a value outside the enumerators, which then counts as a failure.
  return PageResult::Cancel;
}

int InstallPageHost::Confirm(const std::string& text) {
  int answer = MessageDlg(text, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
  // Logged after the dialog because the answer is part of the line: mrNo to "Continue?" gives
  // "Continue? No".
  SetupLog().Line(text + (answer == mrNo ? " No" : " Yes"));
  return answer;
}

void InstallPageHost::Inform(const std::string& text) {
  // Logged before the dialog, so the text is handed over while the box has yet to be answered.
  SetupLog().Line(text);
  MessageDlg(text, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

void InstallPageHost::ShowMessage(const std::string& text) {
  SetupLog().Line(text);
  // The sd:: is needed: the bare name would find this member, which would call itself without end.
  sd::ShowMessage(text);
}

TDdeClientConv& InstallPageHost::Progman() {
  return page_.progman;
}

}  // namespace sd
