#include "setup/setup.h"

#include "platform/backend.h"
#include "platform/forms.h"
#include "setup/exitset.h"
#include "setup/install.h"
#include "setup/main.h"
#include "setup/welcome.h"

namespace sd {

const char* const kInstanceLockName = "Stardrift3D.Setup.Instance";

int ProgramMain() {
  PlatformSession session;
  RegisterSetupResources();
  // A fresh process starts with the units' state zero; so does every run in one test process.
  PagesStarted = false;
  LastPage = 0;
  InstallState = {};

  if (!GetBackend().AcquireSingleInstance(kInstanceLockName)) {
    Application->MessageBox("Setup is Already Active!!", "Setup", 0);
    return 0;
  }
  Application->SetTitle("Setup");
  try {
    Application->CreateForm(SetupForm);
    Application->CreateForm(WelcomeForm);
    Application->CreateForm(InstallForm);
    Application->CreateForm(ExitForm);
    Application->Run();
  } catch (const std::exception& e) {
    // A form that cannot be made (a broken resource) is reported; the exit code stays 0.
    Application->HandleException(e);
  }
  SetupForm = nullptr;
  WelcomeForm = nullptr;
  InstallForm = nullptr;
  ExitForm = nullptr;
  return 0;
}

}  // namespace sd
