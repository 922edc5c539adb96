#include "setup/pages/install.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/winapi.h"
#include "setup/install/names.h"
#include "setup/install/required_space.h"
#include "setup/install/run.h"
#include "setup/pages/pageresult.h"
#include "setup/progman/conversation.h"
#include "setup/progman/read_groups.h"

using namespace sd;

TInstallForm* InstallForm = nullptr;

const ClassInfo& TInstallForm::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TInstallForm>("TInstallForm", &TForm::StaticClass())
          .Field("DirName", &TInstallForm::DirName)
          .Field("InstallButton", &TInstallForm::InstallButton)
          .Field("ExitButton", &TInstallForm::ExitButton)
          .Field("Panel1", &TInstallForm::Panel1)
          .Field("Gauge1", &TInstallForm::Gauge1)
          .Field("SetupImage", &TInstallForm::SetupImage)
          .Field("DividerPanel", &TInstallForm::DividerPanel)
          .Field("DDEClient", &TInstallForm::DDEClient)
          .Field("GroupsComboBox", &TInstallForm::GroupsComboBox)
          .Field("DirButton", &TInstallForm::DirButton)
          .Field("Panel2", &TInstallForm::Panel2)
          .Field("Label4", &TInstallForm::Label4)
          .Field("Label1", &TInstallForm::Label1)
          .Field("FullRadioButton", &TInstallForm::FullRadioButton)
          .Field("MinRadioButton", &TInstallForm::MinRadioButton)
          .Field("Image2", &TInstallForm::Image2)
          .Field("Label2", &TInstallForm::Label2)
          .Field("RequiredEdit", &TInstallForm::RequiredEdit)
          .Field("AvailableEdit", &TInstallForm::AvailableEdit)
          .Field("Label3", &TInstallForm::Label3)
          .Field("Label5", &TInstallForm::Label5)
          .Field("BackButton", &TInstallForm::BackButton)
          .Method("InstallButtonClick", &TInstallForm::InstallButtonClick)
          .Method("FormCreate", &TInstallForm::FormCreate)
          .Method("DirButtonClick", &TInstallForm::DirButtonClick)
          .Method("FullRadioButtonClick", &TInstallForm::FullRadioButtonClick)
          .Method("MinRadioButtonClick", &TInstallForm::MinRadioButtonClick)
          .Method("FormActivate", &TInstallForm::FormActivate)
          .Register();
  return info;
}

TInstallForm::TInstallForm(TComponent* AOwner) : TForm(AOwner) {}

// What the directory dialog says when it does not take the name given; it refuses what the
// run would refuse, with the run's reason, before it makes anything.
static const TDirectoryTexts kDirectoryTexts{
    "The specified directory does not exist. Create it?",
    "The directory could not be created.",
    "Please give the directory's full path, with its drive (for example C:\\DRIFT3D).",
    DirectoryRefusal,
    nullptr,
};

// The drive numbers DiskFree takes count A as 1; the default directory is on C.
static constexpr int kDriveC = 3;

// The browse dialog may create the directory it is given, and asks first.
static constexpr TSelectDirOpts kBrowseOptions{sdAllowCreate, sdPerformCreate, sdPrompt};

static void showFreeSpace(TInstallForm& page, int drive) {
  std::int64_t free = DiskFree(drive);
  InstallState.AvailableKb = KbFromFreeBytes(free);
  InstallState.FreeKb = WholeKbFromFreeBytes(free);
  page.AvailableEdit->SetText(KbText(InstallState.FreeKb));
}

void TInstallForm::FormCreate(TObject* Sender) {
  (void)Sender;
  if (auto groups = ReadProgmanGroups()) GroupsComboBox->Items().Assign(*groups);
  // A full install, the browse start and the two items, as a fresh state holds them.
  InstallState = TInstallState{};
  // Not cut to a length: an installer started from a deep directory must still find its files.
  InstallState.SourceDir = ExtractFilePath(Application->ExeName());
  std::string unread;
  std::optional<checksum::SumList> sums = ReadSumList(InstallState.SourceDir, unread);
  fullKb_ = RequiredKb(true, sums);
  minimumKb_ = RequiredKb(false, sums);
  InstallState.RequiredKb = fullKb_;
  RequiredEdit->SetText(KbText(InstallState.RequiredKb));
  DirName->SetText(kDefaultDirName);
  GroupsComboBox->SetText(kDefaultGroupName);
  showFreeSpace(*this, kDriveC);
}

namespace {

// The run on the page: its panel and gauge show the run, the platform's dialogs ask and tell
// with the page out of the topmost band, and the page's own DDE conversation reaches Program
// Manager.
class PageView : public InstallRunView {
 public:
  explicit PageView(TInstallForm& page) : page_(page), progman_(*page.DDEClient) {}

  void Busy(bool busy) override { Screen->SetCursor(busy ? crHourGlass : crArrow); }

  void Step(const std::string& status, int percent) override {
    page_.Panel1->SetCaption(status);
    page_.Gauge1->SetProgress(percent);
    page_.Update();
  }

  void GroupMade(const std::string& dir) override { page_.DirName->SetText(dir); }

  void Done(const std::string& status) override {
    page_.Gauge1->SetProgress(100);
    page_.Panel1->SetCaption(status);
  }

  // Any answer but No goes on; a box that did not come up is no answer.
  Answer Ask(const std::string& question) override {
    TakeOffTop(page_);
    int answer = MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
    if (answer == 0) return Answer::NotShown;
    if (answer == mrNo) return Answer::No;
    PutOnTop(page_);
    return Answer::Yes;
  }

  void Tell(const std::string& message) override {
    TakeOffTop(page_);
    MessageDlg(message, mtInformation, TMsgDlgButtons{mbOK}, 0);
    PutOnTop(page_);
  }

  void Fail(const std::string& message, Notice notice) override {
    TakeOffTop(page_);
    if (notice == Notice::Plain)
      ShowMessage(message);
    else
      MessageDlg(message, mtInformation, TMsgDlgButtons{mbOK}, 0);
  }

  ProgmanConversation& Progman() override { return progman_; }

 private:
  TInstallForm& page_;
  ProgmanConversation progman_;
};

// Next when the run completed, Cancel when it failed or could not ask; a run refused for its
// names or for the space leaves the page open for another try.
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
    case RunOutcome::QuestionNotShown:
      return PageResult::Cancel;
  }
  return PageResult::Cancel;
}

}  // namespace

void TInstallForm::InstallButtonClick(TObject* Sender) {
  (void)Sender;
  PageView view(*this);
  RunOutcome outcome = RunInstallation(
      {DirName->Text(), GroupsComboBox->Text(), InstallState, false, dialogMade_}, view);
  if (int modal = pageResultOf(outcome); modal != PageResult::None) SetModalResult(modal);
  lastRun_ = outcome;
}

void TInstallForm::DirButtonClick(TObject* Sender) {
  (void)Sender;
  TakeOffTop(*this);
  TDirectoryTexts texts = kDirectoryTexts;
  texts.made = [this](const std::vector<std::string>& made) {
    dialogMade_.insert(dialogMade_.end(), made.begin(), made.end());
  };
  if (SelectDirectory(InstallState.BrowseDir, kBrowseOptions, 0, texts)) {
    DirName->SetText(InstallState.BrowseDir);
    showFreeSpace(*this, DriveNumberOf(DirName->Text()));
  }
  PutOnTop(*this);
}

void TInstallForm::FullRadioButtonClick(TObject* Sender) {
  (void)Sender;
  RequiredEdit->SetText(KbText(fullKb_));
  InstallState.RequiredKb = fullKb_;
  InstallState.FullInstall = true;
}

void TInstallForm::MinRadioButtonClick(TObject* Sender) {
  (void)Sender;
  RequiredEdit->SetText(KbText(minimumKb_));
  InstallState.RequiredKb = minimumKb_;
  InstallState.FullInstall = false;
}

void TInstallForm::FormActivate(TObject* Sender) {
  (void)Sender;
  PutOnTop(*this);
  InstallButton->SetFocus();
}

void PresetInstallPage(const InstallChoices& options) {
  if (options.dir) {
    InstallForm->DirName->SetText(*options.dir);
    showFreeSpace(*InstallForm, DriveNumberOf(*options.dir));
  }
  if (options.group) InstallForm->GroupsComboBox->SetText(*options.group);
  // Checking the button runs its click handler, as a click by the user would.
  if (options.minimum) InstallForm->MinRadioButton->SetChecked(true);
}
