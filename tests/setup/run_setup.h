#pragma once
// Runs the installer on a fresh headless desktop and keeps what it recorded.
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/desktop.h"

namespace setup_test {

// A desktop installed as the backend for the life of the object.
class FreshDesktop {
 public:
  explicit FreshDesktop(int width = 1024, int height = 768);
  ~FreshDesktop();
  sd::headless::Desktop& operator*() { return *desktop_; }
  sd::headless::Desktop* operator->() { return desktop_; }

 private:
  sd::headless::Desktop* desktop_;
};

// The exit-page texts of a showing.
struct ExitTexts {
  std::string exitLabel;
  std::string messageLabel;
  std::string errorLabel;
  bool backEnabled = false;
};
ExitTexts ExitTextsOf(const sd::headless::Showing& showing);

}  // namespace setup_test
