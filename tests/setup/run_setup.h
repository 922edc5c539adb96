#pragma once
// Runs the installer on a fresh headless desktop and keeps what it recorded.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/headless/desktop.h"

namespace setup_test {

// A desktop installed as the backend for the life of the object.
class FreshDesktop {
 public:
  explicit FreshDesktop(int width = 1024, int height = 768);
  ~FreshDesktop();
  FreshDesktop(const FreshDesktop&) = delete;
  FreshDesktop& operator=(const FreshDesktop&) = delete;
  sd::headless::Desktop& operator*() { return *desktop_; }
  sd::headless::Desktop* operator->() { return desktop_; }

 private:
  sd::headless::Desktop* desktop_;
};

// The four forms made as start-up makes them, in a platform session of their own, without
// running the message loop; forgotten again at the end. Made on a desktop there already.
class SetupForms {
 public:
  SetupForms();
  ~SetupForms();
  SetupForms(const SetupForms&) = delete;
  SetupForms& operator=(const SetupForms&) = delete;
  // The form of that name; throws when there is none.
  sd::TCustomForm& Form(const std::string& name);

 private:
  std::unique_ptr<sd::PlatformSession> session_;
};

struct RunResult {
  int exitCode = -1;
  std::string abort;  // the backend's reason when the script ran out or went wrong
};

// Runs the program; a BackendAbort becomes RunResult::abort.
RunResult RunProgram();

// A scripted user action, for tables of cases.
struct Step {
  enum Kind { Click, Key, Alt, CloseBox, Result };
  Kind kind;
  std::string name;  // control (Click), form (CloseBox, Result; "" for the active form)
  int value = 0;     // key (Key), letter (Alt), modal result (Result)
};
Step Click(std::string control);
Step Key(int virtualKey);
Step Alt(char letter);
Step CloseBox(std::string form = "");
// The active page closes with this result, as if its code had set it.
Step Result(int modalResult);
void Queue(sd::headless::Desktop& desktop, const std::vector<Step>& steps);

// The exit-page texts of a showing.
struct ExitTexts {
  std::string exitLabel;
  std::string messageLabel;
  std::string errorLabel;
  bool backEnabled = false;
};
ExitTexts ExitTextsOf(const sd::headless::Showing& showing);

// Seconds on the desktop's clock since it started.
double SecondsSinceStart(const sd::headless::Desktop& desktop, double dateTime);

}  // namespace setup_test
