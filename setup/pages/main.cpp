#include "setup/pages/main.h"

#include "platform/sysutils.h"
#include "platform/winapi.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/pageresult.h"
#include "setup/pages/welcome.h"

using namespace sd;

TSetupForm* SetupForm = nullptr;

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

void TSetupForm::FormCreate(TObject* Sender) {
  (void)Sender;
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
  PutOnTop(*this);
  // Paint the backdrop before the first page comes up.
  Application->ProcessMessages();
  if (!pagesStarted_) {
    pagesStarted_ = true;
    RunPages();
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
  PutOnTop(*this);
  return result;
}

TModalResult TSetupForm::showPage(Page page) {
  switch (page) {
    case Page::Welcome:
      WelcomeForm->BackButton->SetEnabled(false);
      return showStep(*WelcomeForm);
    case Page::Install:
      return showStep(*InstallForm);
    case Page::Exit:
      return showStep(*ExitForm);
  }
  return PageResult::None;
}

void TSetupForm::RunPages() {
  // The exit page's Back returns to the page that led to it.
  Page page = Page::Welcome;
  Page beforeExit = Page::Welcome;
  for (;;) {
    TModalResult result = PageResult::None;
    try {
      result = showPage(page);
    } catch (const std::exception& e) {
      // What a page's handlers throw stays in their dispatch; what comes out here kept the
      // page itself from coming up. The program ends rather than leave a backdrop with
      // nothing on it to click; setup says why.
      pageNotShown_ = e.what();
      Close();
      return;
    }
    if (page == Page::Exit) {
      if (result == PageResult::Exit) {
        // The backdrop is the main form: closing it ends the program.
        Close();
        return;
      }
      if (result != PageResult::Back) return;
      page = beforeExit;
    } else if (result == PageResult::Back && page == Page::Install) {
      page = Page::Welcome;
    } else if (result == PageResult::Next && page == Page::Welcome) {
      page = Page::Install;
    } else if (result == PageResult::Next || result == PageResult::Cancel) {
      if (result == PageResult::Next)
        FillExitPageComplete(InstallForm->GroupsComboBox->Text());
      else
        FillExitPageIncomplete();
      beforeExit = page;
      page = Page::Exit;
    } else {
      return;
    }
  }
}
