#include "tests/setup/run_setup.h"

namespace setup_test {

FreshDesktop::FreshDesktop(int width, int height)
    : desktop_(new sd::headless::Desktop(width, height)) {
  sd::SetBackend(std::unique_ptr<sd::Backend>(desktop_));
}

FreshDesktop::~FreshDesktop() {
  sd::SetBackend(nullptr);
}

ExitTexts ExitTextsOf(const sd::headless::Showing& s) {
  auto text = [&](const char* name) {
    auto it = s.controls.find(name);
    return it == s.controls.end() ? std::string("<missing>") : it->second.text;
  };
  auto back = s.controls.find("BackButton");
  return {text("ExitLabel"), text("MessageLabel"), text("ErrorLabel"),
          back != s.controls.end() && back->second.enabled};
}

}  // namespace setup_test
