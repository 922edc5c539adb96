/*
 * Runs the setup page on which the directory, group and kind of installation are chosen.
 * FormCreate fills the controls and the global InstallState with matching starting values, and the
 * radio buttons later switch both between full and minimum. The page text is only for show: the
 * installation run compares the numbers kept in InstallState, so a handler that changes one has to
 * change the other.
 */
#include "setup/install.h"

#include "platform/sysutils.h"
#include "platform/winapi.h"

using namespace sd;

TInstallForm* InstallForm = nullptr;
TInstallState InstallState;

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

// Starting values wait for FormCreate, because they are written through the control pointers.
TInstallForm::TInstallForm(TComponent* AOwner) : TForm(AOwner) {}

// Works through the global InstallForm, which must point to the form before it is first activated.
// The two flags make Windows ignore the zero position and size, so only the stacking order
// changes.
static void putOnTop() {
  SetWindowPos(InstallForm->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

static std::string kbText(std::int32_t kb) {
  return IntToStr(kb) + " Kb";
}

// Free bytes as whole units of 1000; a drive that cannot be queried (-1) gives 0.
static std::int32_t freeKb(int drive) {
  // Dividing comes before narrowing: 5,000,000,000 free bytes become 5,000,000, which fits 32
  // bits, while the byte count would not.
  return static_cast<std::int32_t>(DiskFree(drive) / 1000);
}

void TInstallForm::FormCreate(TObject* Sender) {
  (void)Sender;
  // The Program Manager group list is read here once the DDE side lands; until then the list
  // keeps its loaded (empty) state, which is also what happens when nobody answers.
  InstallState.FullInstall = true;
  // The same figure and choice as in FullRadioButtonClick; keep them equal, or the page would open
  // with a different requirement than a click on the button gives.
  RequiredEdit->SetText(kbText(1300));
  InstallState.RequiredKb = 1300;
  std::string exe = Application->ExeName().substr(0, 80);
  // ExtractFilePath keeps the final backslash, and SourcePath relies on it when it appends a file
  // name directly: D:\SETUP\INSTALL.EXE gives D:\SETUP\.
  InstallState.SourceDir = ExtractFilePath(exe).substr(0, 80);
  InstallState.BrowseDir = "C:\\";
  DirName->SetText("C:\\DRIFT3D");
  GroupsComboBox->SetText("DirectX Games");
  InstallState.ProgramItem = {"DRIFT3D.EXE", "Stardrift 3D"};
  InstallState.HelpItem = {"DRIFT3D.HLP", "Stardrift Help"};
  // Drive 3 is C:, counting from A: as 1, and so matches the default directory set above.
  InstallState.AvailableKb = freeKb(3);
  AvailableEdit->SetText(kbText(InstallState.AvailableKb));
}

void TInstallForm::InstallButtonClick(TObject* Sender) {
  // The installation run comes with a later change; until then Next leaves the page open.
  (void)Sender;
}

void TInstallForm::DirButtonClick(TObject* Sender) {
  // The directory dialog comes with a later change.
  (void)Sender;
}

void TInstallForm::FullRadioButtonClick(TObject* Sender) {
  (void)Sender;
  RequiredEdit->SetText(kbText(1300));
  InstallState.RequiredKb = 1300;
  InstallState.FullInstall = true;
}

// FullInstall decides which file list is copied, RequiredKb whether the space question appears.
// With 1250 available, the full choice (1300) asks first, while this one (1200) goes ahead.
void TInstallForm::MinRadioButtonClick(TObject* Sender) {
  (void)Sender;
  RequiredEdit->SetText(kbText(1200));
  InstallState.RequiredKb = 1200;
  InstallState.FullInstall = false;
}

void TInstallForm::FormActivate(TObject* Sender) {
  (void)Sender;
  putOnTop();
  // Done on activation rather than creation, since a window that is not yet visible cannot take
  // the focus. Each activation moves the focus back to this button.
  InstallButton->SetFocus();
}
