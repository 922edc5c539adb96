/*
 * Registers the closing page with the platform's class system and readies it at each activation.
 * The sequencer writes its labels and Back button through the global ExitForm and then shows it
 * modally, so that pointer and the controls must be set beforehand.
 */
#include "setup/pages/exitset.h"

#include "platform/winapi.h"
#include "setup/pages/pageresult.h"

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

// Raises the page through the global ExitForm, not through this, so the global must already point
// at the page when activation arrives.
void TExitForm::FormActivate(TObject* Sender) {
  (void)Sender;
  PutOnTop(*ExitForm);
  ExitButton->SetFocus();
}
