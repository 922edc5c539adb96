#include "tests/setup/run_setup.h"

#include <stdexcept>

#include "platform/forms.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/main.h"
#include "setup/pages/welcome.h"
#include "setup/setup.h"

namespace setup_test {

FreshDesktop::FreshDesktop(int width, int height)
    : desktop_(new sd::headless::Desktop(width, height)) {
  // Ownership passes to the backend here; desktop_ is only a borrowed pointer to it.
  sd::SetBackend(std::unique_ptr<sd::Backend>(desktop_));
}

FreshDesktop::~FreshDesktop() {
  sd::SetBackend(nullptr);
}

SetupForms::SetupForms() : session_(std::make_unique<sd::PlatformSession>()) {
  sd::RegisterSetupResources();
  sd::Application->CreateForm(SetupForm);
  sd::Application->CreateForm(WelcomeForm);
  sd::Application->CreateForm(InstallForm);
  sd::Application->CreateForm(ExitForm);
}

SetupForms::~SetupForms() {
  session_.reset();
  SetupForm = nullptr;
  WelcomeForm = nullptr;
  InstallForm = nullptr;
  ExitForm = nullptr;
}

sd::TCustomForm& SetupForms::Form(const std::string& name) {
  for (int i = 0; i < sd::Screen->FormCount(); ++i)
    if (sd::Screen->Forms(i)->Name() == name) return *sd::Screen->Forms(i);
  throw std::runtime_error("no form " + name);
}

RunResult RunProgram() {
  try {
    return {sd::ProgramMain(), ""};
  } catch (const sd::BackendAbort& e) {
    return {-1, e.what()};
  }
}

Step Click(std::string control) {
  return {Step::Click, std::move(control)};
}
Step Key(int virtualKey) {
  return {Step::Key, "", virtualKey};
}
Step Alt(char letter) {
  return {Step::Alt, "", letter};
}
Step CloseBox(std::string form) {
  return {Step::CloseBox, std::move(form)};
}
Step Result(int modalResult) {
  return {Step::Result, "", modalResult};
}

void Queue(sd::headless::Desktop& d, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Click:
        d.Click(s.name);
        break;
      case Step::Key:
        d.Key(s.value);
        break;
      case Step::Alt:
        d.Alt(static_cast<char>(s.value));
        break;
      case Step::CloseBox:
        d.CloseBox(s.name);
        break;
      case Step::Result:
        // This runs later, on whichever form is active then; the value is copied because the steps
        // may be gone by that time.
        d.Do("result " + std::to_string(s.value),
             [value = s.value] { sd::Screen->ActiveForm()->SetModalResult(value); });
        break;
    }
  }
}

ExitTexts ExitTextsOf(const sd::headless::Showing& s) {
  // A control absent from the showing gives "<missing>", which a test can tell from an empty text.
  auto text = [&](const char* name) {
    auto it = s.controls.find(name);
    return it == s.controls.end() ? std::string("<missing>") : it->second.text;
  };
  auto back = s.controls.find("BackButton");
  return {text("ExitLabel"), text("MessageLabel"), text("ErrorLabel"),
          back != s.controls.end() && back->second.enabled};
}

double SecondsSinceStart(const sd::headless::Desktop& d, double dateTime) {
  return (dateTime - d.ClockStart()) * 86400.0;
}

}  // namespace setup_test
