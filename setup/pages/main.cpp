#include "setup/pages/main.h"

#include "platform/sysutils.h"
#include "platform/winapi.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/pageresult.h"
#include "setup/pages/welcome.h"

using namespace sd;

TSetupForm* SetupForm = nullptr;
bool PagesStarted = false;
std::int32_t LastPage = 0;

const ClassInfo& TSetupForm::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TSetupForm>("TSetupForm", &TForm::StaticClass())
                                     .Field("ColorFade1", &TSetupForm::ColorFade1)
                                     .Field("TitleLabel", &TSetupForm::TitleLabel)
                                     .Field("LuminaryLabel", &TSetupForm::LuminaryLabel)
                                     .Method("FormCreate", &TSetupForm::FormCreate)
                                     .Method("FormActivate", &TSetupForm::FormActivate)
                                     .Register();
  return info;
}

TSetupForm::TSetupForm(TComponent* AOwner) : TForm(AOwner) {}

static void makeTopmost(TWinControl& window) {
  SetWindowPos(window.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TSetupForm::FormCreate(TObject* Sender) {
  (void)Sender;
  PagesStarted = false;
  // The whole primary screen, not the work area.
  SetWidth(GetSystemMetrics(SM_CXSCREEN));
  SetHeight(GetSystemMetrics(SM_CYSCREEN));
  // The decorations: the fade over the whole screen, the title in the top-left corner and the
  // maker line directly under it.
  ColorFade1->SetWidth(GetSystemMetrics(SM_CXSCREEN));
  ColorFade1->SetHeight(GetSystemMetrics(SM_CYSCREEN));
  TitleLabel->SetTop(0);
  TitleLabel->SetLeft(0);
  LuminaryLabel->SetTop(TitleLabel->Height());
  LuminaryLabel->SetLeft(0);
}

void TSetupForm::FormActivate(TObject* Sender) {
  (void)Sender;
  makeTopmost(*this);
  // Paint the backdrop before the first page comes up.
  Application->ProcessMessages();
  if (!PagesStarted) {
    PagesStarted = true;
    ShowWelcomeForm();
  }
}

void TSetupForm::WaitTime(double Interval) {
  // Elapsed time is summed from the clock's forward steps, so a wait across midnight ends on
  // time and a clock set back does not stretch it. No messages are dispatched: clicks and keys
  // wait until the next page takes them.
  double elapsed = 0;
  double last = Now();
  while (elapsed < Interval) {
    if (HandleAllocated()) UpdateWindow(Handle());
    IdleFor(1);
    double now = Now();
    if (now > last) elapsed += now - last;
    last = now;
  }
}

TModalResult TSetupForm::showStep(TForm& page) {
  WaitTime(kPagePause);
  TModalResult result = page.ShowModal();
  makeTopmost(*this);
  return result;
}

void FillExitPageComplete(const std::string& group) {
  ExitForm->BackButton->SetEnabled(false);
  ExitForm->ExitLabel->SetCaption("Installation Complete");
  ExitForm->MessageLabel->SetCaption(
      "To Run Stardrift 3D, Double click on the Stardrift 3D icon in the " + group + " Group.");
  ExitForm->ErrorLabel->SetCaption(
      "In order for Stardrift 3D to operate, DirectX or DirectX II must be installed on your "
      "computer.");
}

void FillExitPageIncomplete() {
  ExitForm->BackButton->SetEnabled(true);
  ExitForm->ExitLabel->SetCaption("Installation did not Complete");
  ExitForm->MessageLabel->SetCaption(
      "The Installation program did not complete. Stardrift 3D may not run properly.");
  ExitForm->ErrorLabel->SetCaption("To Reinstall Stardrift 3D, run the Setup program again.");
}

void TSetupForm::ShowWelcomeForm() {
  LastPage = 1;
  WelcomeForm->BackButton->SetEnabled(false);
  switch (showStep(*WelcomeForm)) {
    case PageResult::Next:
      ShowInstallForm();
      break;
    case PageResult::Cancel:
      FillExitPageIncomplete();
      ShowExitForm();
      break;
    default:
      break;
  }
}

void TSetupForm::ShowInstallForm() {
  LastPage = 2;
  switch (showStep(*InstallForm)) {
    case PageResult::Next:
      FillExitPageComplete(InstallForm->GroupsComboBox->Text());
      ShowExitForm();
      break;
    case PageResult::Cancel:
      FillExitPageIncomplete();
      ShowExitForm();
      break;
    case PageResult::Back:
      ShowWelcomeForm();
      break;
    default:
      break;
  }
}

void TSetupForm::ShowExitForm() {
  switch (showStep(*ExitForm)) {
    case PageResult::Exit:
      // The backdrop is the main form: closing it ends the program.
      Close();
      break;
    case PageResult::Back:
      if (LastPage == 1)
        ShowWelcomeForm();
      else if (LastPage == 2)
        ShowInstallForm();
      break;
    default:
      break;
  }
}
