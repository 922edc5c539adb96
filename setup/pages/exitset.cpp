#include "setup/pages/exitset.h"

#include "platform/winapi.h"

using namespace sd;

TExitForm* ExitForm = nullptr;

const ClassInfo& TExitForm::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TExitForm>("TExitForm", &TForm::StaticClass())
                                     .Field("SetupImage", &TExitForm::SetupImage)
                                     .Field("DeviderPanel", &TExitForm::DeviderPanel)
                                     .Field("ExitButton", &TExitForm::ExitButton)
                                     .Field("IconImage", &TExitForm::IconImage)
                                     .Field("ExitLabel", &TExitForm::ExitLabel)
                                     .Field("MessageLabel", &TExitForm::MessageLabel)
                                     .Field("ErrorLabel", &TExitForm::ErrorLabel)
                                     .Field("BackButton", &TExitForm::BackButton)
                                     .Method("FormActivate", &TExitForm::FormActivate)
                                     .Register();
  return info;
}

TExitForm::TExitForm(TComponent* AOwner) : TForm(AOwner) {}

void TExitForm::FormActivate(TObject* Sender) {
  (void)Sender;
  SetWindowPos(ExitForm->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ExitButton->SetFocus();
}
