/*
 * Registers the form class under its name along with the names of its controls and activation
 * handler. When activated, the page is lifted above other windows and its Next button takes the
 * keyboard focus. The handler uses NextButton without a test, so the control pointers must be
 * filled in before the first activation.
 */
#include "setup/pages/welcome.h"

#include "platform/winapi.h"
#include "setup/pages/pageresult.h"

using namespace sd;

TWelcomeForm* WelcomeForm = nullptr;

const ClassInfo& TWelcomeForm::StaticClass() {
  // A function-local static: the chain runs once, on the first call, and later calls return the
  // same reference.
  static const ClassInfo& info = ClassBuilder<TWelcomeForm>("TWelcomeForm", &TForm::StaticClass())
                                     .Field("SetupImage", &TWelcomeForm::SetupImage)
                                     .Field("IconImage", &TWelcomeForm::IconImage)
                                     .Field("Label1", &TWelcomeForm::Label1)
                                     .Field("Label2", &TWelcomeForm::Label2)
                                     .Field("Label3", &TWelcomeForm::Label3)
                                     .Field("Label4", &TWelcomeForm::Label4)
                                     .Field("Label5", &TWelcomeForm::Label5)
                                     .Field("DeviderPanel", &TWelcomeForm::DeviderPanel)
                                     .Field("NextButton", &TWelcomeForm::NextButton)
                                     .Field("CancelButton", &TWelcomeForm::CancelButton)
                                     .Field("BackButton", &TWelcomeForm::BackButton)
                                     .Field("Label6", &TWelcomeForm::Label6)
                                     .Method("FormActivate", &TWelcomeForm::FormActivate)
                                     .Register();
  return info;
}

TWelcomeForm::TWelcomeForm(TComponent* AOwner) : TForm(AOwner) {}

void TWelcomeForm::FormActivate(TObject* Sender) {
  (void)Sender;
  // Goes through the global, not this or Sender, so WelcomeForm must be set before the page is
  // activated.
  PutOnTop(*WelcomeForm);
  NextButton->SetFocus();
}
