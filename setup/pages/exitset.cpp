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
