// The sequencer's timing, focus, topmost calls and repaints, and the start-up paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/forms.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/main.h"
#include "setup/pages/welcome.h"
#include "setup/process/exit_codes.h"
#include "setup/process/instance_lock.h"
#include "setup/setup.h"
#include "tests/setup/run_setup.h"

using namespace setup_test;
using sd::headless::kSecond;
using sd::headless::MakeDateTime;

namespace {

// For every page shown, how long before it the previous page (or, for the first, the
// backdrop's first activation) had gone.
std::vector<double> pausesBeforePages(const sd::headless::Desktop& d) {
  std::vector<double> pauses;
  double since = -1;
  for (const auto& entry : d.Log()) {
    if (entry.what == "activate SetupForm" && since < 0) since = entry.time;
    if (entry.what.rfind("hide ", 0) == 0) since = entry.time;
    if (entry.what == "show WelcomeForm" || entry.what == "show InstallForm" ||
        entry.what == "show ExitForm")
      pauses.push_back((entry.time - since) / kSecond);
  }
  return pauses;
}

}  // namespace

TEST(Sequencer, PauseBeforeEveryPage) {
  struct Start {
    const char* what;
    double clock;
  };
  const std::vector<Start> starts = {
      {"midday", MakeDateTime(2026, 12, 21, 12, 0, 0)},
      {"the last half second before midnight", MakeDateTime(2026, 12, 31, 23, 59, 59.8)},
      {"a quarter second before midnight", MakeDateTime(2027, 2, 28, 23, 59, 59.75)},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.what);
    FreshDesktop d;
    d->SetClock(s.clock);
    Queue(*d,
          {Click("NextButton"), Click("BackButton"), Click("CancelButton"), Click("ExitButton")});
    RunResult r = RunProgram();
    ASSERT_EQ(r.abort, "");
    std::vector<double> pauses = pausesBeforePages(*d);
    ASSERT_EQ(pauses.size(), 4u);
    for (double p : pauses) {
      EXPECT_GE(p, 0.432);
      // The wait ends at its first look at the clock after the interval: a few steps late.
      EXPECT_LT(p, 0.45);
    }
  }
}

TEST(Sequencer, InputDuringThePauseWaitsForThePage) {
  FreshDesktop d;
  // Arrives 0.1 s into the first pause: nothing may act on it before the welcome page is up.
  d->Click("NextButton").ArrivingAt(0.1);
  // And one during the pause after the welcome page: it belongs to the install page.
  d->Click("ExitButton").ArrivingAt(0.6);
  d->Click("ExitButton");
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  EXPECT_EQ(d->PagesShown(), (std::vector<std::string>{"WelcomeForm", "InstallForm", "ExitForm"}));
  ASSERT_EQ(d->Showings().at(0).form, "WelcomeForm");
  double welcomeShown = SecondsSinceStart(*d, d->Showings().at(0).time);
  std::optional<double> taken = d->TakenAt("click NextButton");
  ASSERT_TRUE(taken.has_value());
  EXPECT_GE(SecondsSinceStart(*d, *taken), 0.432);
  EXPECT_GE(SecondsSinceStart(*d, *taken), welcomeShown);
}

TEST(Sequencer, FocusAndBackButtonAtEveryShowing) {
  FreshDesktop d;
  // The focus is moved away before every page closes; each showing starts on its main button.
  Queue(*d, {Key(sd::VK_TAB), Click("NextButton"),                   // welcome
             Key(sd::VK_TAB), Key(sd::VK_TAB), Click("BackButton"),  // install
             Key(sd::VK_TAB), Click("NextButton"),                   // welcome
             Key(sd::VK_TAB), Click("ExitButton"),                   // install: Cancel
             Key(sd::VK_TAB), Click("BackButton"),                   // exit, back to install
             Click("BackButton"),                                    // install
             Click("CancelButton")});                                // welcome
  // The welcome page's Back is disabled at every showing, whoever enabled it meanwhile.
  d->Do("enable the welcome page's Back", [] { WelcomeForm->BackButton->SetEnabled(true); });
  Queue(*d, {Click("BackButton"),    // exit, back to welcome
             Click("CancelButton"),  // welcome
             Click("ExitButton")});  // exit
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  const std::map<std::string, std::string> mainButton = {
      {"WelcomeForm", "NextButton"}, {"InstallForm", "InstallButton"}, {"ExitForm", "ExitButton"}};
  int welcomeShowings = 0;
  for (const auto& s : d->Showings()) {
    if (!s.modal) continue;
    SCOPED_TRACE(s.form + " shown at " + std::to_string(SecondsSinceStart(*d, s.time)) + " s");
    EXPECT_EQ(s.focus, mainButton.at(s.form));
    if (s.form == "WelcomeForm") {
      ++welcomeShowings;
      EXPECT_FALSE(s.controls.at("BackButton").enabled);
    }
  }
  EXPECT_EQ(welcomeShowings, 4);
  EXPECT_EQ(d->PagesShown().size(), 10u);
}

TEST(Sequencer, TopmostCallsAndRepaints) {
  FreshDesktop d;
  Queue(*d, {Click("CancelButton"), Click("ExitButton")});
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  std::vector<std::string> windows;
  for (const auto& call : d->TopmostCalls()) {
    EXPECT_EQ(call.insertAfter, sd::HWND_TOPMOST) << call.window;
    EXPECT_EQ(call.flags, sd::SWP_NOMOVE | sd::SWP_NOSIZE) << call.window;
    windows.push_back(call.window);
  }
  // The backdrop on its activations and after each page; each page on its own activation.
  const std::vector<std::string> expected = {"SetupForm", "WelcomeForm", "SetupForm", "SetupForm",
                                             "ExitForm",  "SetupForm",   "SetupForm"};
  EXPECT_EQ(windows, expected);
  // The backdrop is repainted throughout both pauses.
  EXPECT_GE(d->UpdateCalls("SetupForm"), 2 * 100);
}

TEST(Sequencer, ManyBackAndNextCycles) {
  FreshDesktop d;
  const int cycles = 300;
  std::vector<Step> steps = {Click("NextButton")};
  for (int i = 0; i < cycles; ++i) {
    steps.push_back(Click("BackButton"));
    steps.push_back(Click("NextButton"));
  }
  steps.push_back(Click("ExitButton"));
  steps.push_back(Click("ExitButton"));
  Queue(*d, steps);
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(d->PagesShown().size(), static_cast<std::size_t>(2 + 2 * cycles + 1));
  EXPECT_EQ(d->PagesShown().back(), "ExitForm");
}

TEST(Sequencer, LaterActivationDoesNotRestartTheChain) {
  FreshDesktop d;
  Queue(*d, {Result(sd::mrAbort)});
  d->Do("the user activates the backdrop again", [] {
    SetupForm->PeerDeactivated();
    SetupForm->PeerActivated();
  });
  d->CloseBox("SetupForm");
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(d->PagesShown(), std::vector<std::string>{"WelcomeForm"});
  // The activation still puts the backdrop on top.
  EXPECT_EQ(d->TopmostCalls().back().window, "SetupForm");
}

TEST(Startup, SecondInstanceIsRefused) {
  FreshDesktop d;
  d->System().HoldLockElsewhere(sd::kInstanceLockName);
  d->Answer(sd::IDOK);
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(d->MessageBoxes().size(), 1u);
  EXPECT_EQ(d->MessageBoxes()[0].text, "Setup is Already Active!!");
  EXPECT_EQ(d->MessageBoxes()[0].caption, "Setup");
  EXPECT_EQ(d->MessageBoxes()[0].flags, 0u);
  EXPECT_TRUE(d->Showings().empty()) << "no form may be shown";
  EXPECT_TRUE(d->TopmostCalls().empty());
}

TEST(Startup, FirstInstanceTakesTheLockAndShowsNoMessage) {
  FreshDesktop d;
  Queue(*d, {Click("CancelButton")});
  d->Do("check the application", [] {
    EXPECT_EQ(sd::Application->Title(), "Setup");
    EXPECT_EQ(sd::Application->MainForm(), SetupForm);
    EXPECT_EQ(sd::Screen->FormCount(), 4);
  });
  Queue(*d, {Click("ExitButton")});
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(d->MessageBoxes().empty());
  EXPECT_EQ(d->System().LocksHeld().count(sd::kInstanceLockName), 1u);
}

TEST(Startup, BackdropCoversTheScreen) {
  FreshDesktop d(1280, 1024);
  d->Do("look at the backdrop", [] {
    EXPECT_EQ(SetupForm->WindowState(), sd::wsMaximized);
    EXPECT_GE(SetupForm->Width(), 1280);
    EXPECT_GE(SetupForm->Height(), 1024);
    EXPECT_EQ(SetupForm->Color(), sd::clBlack);
    EXPECT_TRUE(SetupForm->Visible());
    // The page is centred on the screen, whatever its stored position.
    EXPECT_EQ(WelcomeForm->Left(), (1280 - WelcomeForm->Width()) / 2);
    EXPECT_EQ(WelcomeForm->Top(), (1024 - WelcomeForm->Height()) / 2);
  });
  Queue(*d, {Click("CancelButton"), Click("ExitButton")});
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
}

TEST(Startup, RunningOutOfScriptFailsNamingTheForm) {
  FreshDesktop d;
  Queue(*d, {Click("NextButton")});
  RunResult r = RunProgram();
  EXPECT_NE(r.abort.find("InstallForm"), std::string::npos) << r.abort;
}

// A desktop on which no window can be made, as under Wine started without a display; or, when
// given a form's name, no window of that form.
class NoDisplay : public sd::headless::Desktop {
 public:
  explicit NoDisplay(std::string only = "") : only_(std::move(only)) {}
  std::unique_ptr<sd::FormPeer> CreateFormPeer(sd::TCustomForm& form) override {
    if (only_.empty() || form.Name() == only_)
      throw sd::EInvalidOperation("Cannot create a window for " + form.Name() + " (error 0)");
    return Desktop::CreateFormPeer(form);
  }

 private:
  std::string only_;
};

TEST(Startup, PagesThatCannotBeShownAreNotTheUsersChoice) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* what;
    std::string form = "";  // the one form without a window; "" for every form
  };
  const std::vector<Case> cases = {
      {{}, sd::kExitOk, "with no option at all, every path ends with 0"},
      {{"/MIN", "/LOG=L:\\run.log"}, sd::kExitNoDisplay, "an option without /S"},
      {{"/D=C:\\X", "/LOG=L:\\run.log"}, sd::kExitNoDisplay, "a directory without /S"},
      {{"/MIN", "/LOG=L:\\run.log"},
       sd::kExitNoDisplay,
       "the backdrop is up, the first page cannot come up",
       "WelcomeForm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string form = c.form.empty() ? "SetupForm" : c.form;
    const std::string reason = "Cannot create a window for " + form + " (error 0)";
    const std::string why = "The pages could not be shown: " + reason + "\r\n";
    const std::filesystem::path logDir =
        std::filesystem::temp_directory_path() / ("no-display-" + std::to_string(getpid()));
    std::filesystem::remove_all(logDir);
    std::filesystem::create_directories(logDir);
    auto* d = new NoDisplay(c.form);
    sd::SetBackend(std::unique_ptr<sd::Backend>(d));
    d->Drives().Map('L', logDir.string());
    d->System().SetStandardOutput(true);
    d->System().SetCommandLine(c.args);
    d->Answer(sd::IDOK);
    RunResult r = RunProgram();
    EXPECT_EQ(r.abort, "");
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(d->System().StandardOutput(), why);
    ASSERT_EQ(d->MessageBoxes().size(), 1u) << "the one report, which no display shows either";
    EXPECT_EQ(d->MessageBoxes()[0].text, reason + ".");
    if (!c.args.empty()) {
      std::ifstream log(logDir / "run.log", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}),
                why + "Exit code " + std::to_string(c.exitCode) + "\r\n");
    }
    sd::SetBackend(nullptr);
    std::filesystem::remove_all(logDir);
  }
}
