// The page chain: which page follows which result, what the exit page says, and that every
// way through ends the program with exit code 0.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/main.h"
#include "setup/pages/welcome.h"
#include "tests/setup/run_setup.h"

using namespace setup_test;
using sd::VK_ESCAPE;
using sd::VK_RETURN;

namespace {

const char* const kIncomplete = "Installation did not Complete";
const char* const kComplete = "Installation Complete";

struct ChainCase {
  const char* what;
  std::vector<Step> steps;
  // A page that comes up again after Back is listed again: Cancel, Back, Cancel from the welcome
  // page gives four entries, WelcomeForm and ExitForm twice each.
  std::vector<std::string> pages;     // forms shown modally, in order
  // Empty where the exit page never comes up, as in the case of a result the chain does not know.
  std::vector<std::string> exitRows;  // ExitLabel at each showing of the exit page
  bool ends = true;                   // the program ended by itself (no close box needed)
};

// One control name can mean different things on different pages. ExitButton is Cancel on the
// install page and Exit on the exit page, so the two clicks on it in the first case first leave
// the install page and then end the program. Result(1) takes the place of a completed run of the
// install page. A step aimed at something that must not react, such as a disabled Back, is used up
// without adding a page to the list.
std::vector<ChainCase> chainCases() {
  return {
      {"welcome Next, install Cancel, exit Exit",
       {Click("NextButton"), Click("ExitButton"), Click("ExitButton")},
       {"WelcomeForm", "InstallForm", "ExitForm"},
       {kIncomplete}},
      {"welcome Cancel leads to the incomplete exit page; its Back to the welcome page",
       {Click("CancelButton"), Click("BackButton"), Click("CancelButton"), Click("ExitButton")},
       {"WelcomeForm", "ExitForm", "WelcomeForm", "ExitForm"},
       {kIncomplete, kIncomplete}},
      {"install Cancel: Back returns to the install page, not the welcome page",
       {Click("NextButton"), Click("ExitButton"), Click("BackButton"), Click("ExitButton"),
        Click("ExitButton")},
       {"WelcomeForm", "InstallForm", "ExitForm", "InstallForm", "ExitForm"},
       {kIncomplete, kIncomplete}},
      {"install Back leads to the welcome page, whose Next leads to the install page again",
       {Click("NextButton"), Click("BackButton"), Click("NextButton"), Click("ExitButton"),
        Click("ExitButton")},
       {"WelcomeForm", "InstallForm", "WelcomeForm", "InstallForm", "ExitForm"},
       {kIncomplete}},
      {"install Next (a completed run) shows the complete row; Back there is disabled",
       {Click("NextButton"), Result(1), Click("BackButton"), Click("ExitButton")},
       {"WelcomeForm", "InstallForm", "ExitForm"},
       {kComplete}},
      {"the welcome page's close box is Cancel",
       {CloseBox(), Click("ExitButton")},
       {"WelcomeForm", "ExitForm"},
       {kIncomplete}},
      {"the install page's close box is Cancel",
       {Click("NextButton"), CloseBox(), Click("ExitButton")},
       {"WelcomeForm", "InstallForm", "ExitForm"},
       {kIncomplete}},
      {"the exit page has no close box",
       {Click("CancelButton"), CloseBox(), Click("ExitButton")},
       {"WelcomeForm", "ExitForm"},
       {kIncomplete}},
      {"the welcome page's Back is disabled: a click does nothing",
       {Click("BackButton"), Click("NextButton"), Click("ExitButton"), Click("ExitButton")},
       {"WelcomeForm", "InstallForm", "ExitForm"},
       {kIncomplete}},
      {"keys: Alt+N on welcome, Esc on install (Cancel), Alt+B and Alt+X on exit",
       {Alt('N'), Key(VK_ESCAPE), Alt('B'), Key(VK_ESCAPE), Alt('X')},
       {"WelcomeForm", "InstallForm", "ExitForm", "InstallForm", "ExitForm"},
       {kIncomplete, kIncomplete}},
      {"Esc does nothing on the welcome and exit pages",
       {Key(VK_ESCAPE), Click("CancelButton"), Key(VK_ESCAPE), Click("ExitButton")},
       {"WelcomeForm", "ExitForm"},
       {kIncomplete}},
      {"Enter acts on the focused button: welcome Next, exit Exit",
       {Key(VK_RETURN), Key(VK_ESCAPE), Key(VK_RETURN)},
       {"WelcomeForm", "InstallForm", "ExitForm"},
       {kIncomplete}},
      {"any other result ends the chain; the backdrop stays until its close box",
       {Result(sd::mrAbort), CloseBox("SetupForm")},
       {"WelcomeForm"},
       {},
       false},
      {"the backdrop's close box does nothing while a page is up",
       {CloseBox("SetupForm"), Click("CancelButton"), Click("ExitButton")},
       {"WelcomeForm", "ExitForm"},
       {kIncomplete}},
  };
}

}  // namespace

TEST(PageChain, EveryTransition) {
  for (const ChainCase& c : chainCases()) {
    SCOPED_TRACE(c.what);
    // PagesShown is compared with this case's list alone, so each case needs a desktop whose
    // record is empty.
    FreshDesktop d;
    Queue(*d, c.steps);
    RunResult r = RunProgram();
    // An assertion leaves the whole test, so after an abort the later cases do not run; the
    // expectations below let the loop go on.
    ASSERT_EQ(r.abort, "");
    EXPECT_EQ(r.exitCode, 0);
    // A step left over means that the program ended sooner than the case says. The list of pages
    // alone could miss that when the unused step would have opened nothing.
    EXPECT_EQ(d->PendingActions(), 0u) << "the program ended before the script did";
    EXPECT_EQ(d->PagesShown(), c.pages);
    std::vector<std::string> rows;
    for (const auto& s : d->Showings())
      if (s.form == "ExitForm") rows.push_back(ExitTextsOf(s).exitLabel);
    EXPECT_EQ(rows, c.exitRows);
  }
}

TEST(PageChain, ExitPageRows) {
  struct Row {
    const char* what;
    std::vector<Step> steps;
    // Two values are special: "" types nothing, so the install page keeps the group it starts
    // with, and "<empty>" clears the box.
    std::string group;  // the group text at the moment the install page closes
    ExitTexts expected;
  };
  const ExitTexts incomplete{
      kIncomplete, "The Installation program did not complete. Stardrift 3D may not run properly.",
      "To Reinstall Stardrift 3D, run the Setup program again.", true};
  // The group goes in as it is, neither trimmed nor quoted. An empty group therefore leaves two
  // blanks in a row, "in the  Group.", and a group that starts with two blanks is preceded by
  // three.
  auto complete = [](const std::string& group) {
    return ExitTexts{
        kComplete,
        "To Run Stardrift 3D, Double click on the Stardrift 3D icon in the " + group + " Group.",
        "In order for Stardrift 3D to operate, DirectX or DirectX II must be "
        "installed on your computer.",
        false};
  };
  const std::vector<Row> rows = {
      {"completed, the default group",
       {Click("NextButton"), Result(1)},
       "",
       complete("DirectX Games")},
      {"completed, a group with blanks and quotes is inserted unchanged",
       {Click("NextButton"), Result(1)},
       "  My \"Games\", (old)  ",
       complete("  My \"Games\", (old)  ")},
      {"completed, an empty group", {Click("NextButton"), Result(1)}, "<empty>", complete("")},
      {"incomplete from the welcome page", {Click("CancelButton")}, "", incomplete},
      {"incomplete from the install page",
       {Click("NextButton"), Click("ExitButton")},
       "",
       incomplete},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FreshDesktop d;
    // This step has to be queued ahead of the row's own, so that the text is in place when the
    // install page closes. The lambda runs later, inside RunProgram, and so carries its own copy
    // of the group.
    if (!row.group.empty()) {
      // The user types the group while the welcome page is still up; the install page keeps it.
      d->Do("type group",
            [g = row.group] { InstallForm->GroupsComboBox->SetText(g == "<empty>" ? "" : g); });
    }
    Queue(*d, row.steps);
    // The steps of each row stop with the exit page up; this click on its Exit button ends the
    // program.
    d->Click("ExitButton");
    RunResult r = RunProgram();
    ASSERT_EQ(r.abort, "");
    EXPECT_EQ(r.exitCode, 0);
    // Guards the call of back() below, which is undefined on an empty list.
    ASSERT_FALSE(d->Showings().empty());
    const auto& last = d->Showings().back();
    ASSERT_EQ(last.form, "ExitForm");
    ExitTexts got = ExitTextsOf(last);
    EXPECT_EQ(got.exitLabel, row.expected.exitLabel);
    EXPECT_EQ(got.messageLabel, row.expected.messageLabel);
    EXPECT_EQ(got.errorLabel, row.expected.errorLabel);
    EXPECT_EQ(got.backEnabled, row.expected.backEnabled);
  }
}

// A user who holds Alt+N or Enter on the welcome page gets the install page and no further:
// the auto-repeats, and a press that began before the install page was shown, click nothing
// there; a fresh press does.
TEST(PageChain, AHeldKeyRunsThroughNoPage) {
  using Origin = sd::TCustomForm::KeyOrigin;
  FreshDesktop d;
  d->Alt('N');
  // The first Alt+N has opened the install page, where InstallButton is captioned "&Next >" as
  // well. A repeat that counted as a press would click that button.
  for (int i = 0; i < 20; ++i) d->Key('N', {sd::ssAlt}, Origin::Repeated);
  d->Key('N', {sd::ssAlt}, Origin::HeldFromBefore);
  // Each of these keys has a button to act on here: Enter the default InstallButton, Esc the
  // ExitButton that is marked Cancel, and Space whichever button has the focus.
  for (int key : {VK_RETURN, sd::VK_SPACE, VK_ESCAPE}) {
    d->Key(key, {}, Origin::Repeated);
    d->Key(key, {}, Origin::HeldFromBefore);
  }
  // Queued as a step of its own, so the check runs while the install page is still up and after
  // the held keys have been delivered. mrNone means that no button has closed the page yet.
  d->Do("still on the install page", [] {
    EXPECT_EQ(sd::Screen->ActiveForm()->Name(), "InstallForm");
    EXPECT_EQ(sd::Screen->ActiveForm()->ModalResult(), sd::mrNone);
  });
  // The same Esc that was ignored as a repeat now cancels the page, which shows that the page was
  // not simply deaf to the key.
  d->Key(VK_ESCAPE).Click("ExitButton");
  RunResult r = RunProgram();
  ASSERT_EQ(r.abort, "");
  EXPECT_EQ(d->PendingActions(), 0u);
  EXPECT_EQ(d->PagesShown(), (std::vector<std::string>{"WelcomeForm", "InstallForm", "ExitForm"}));
  std::vector<std::string> rows;
  for (const auto& s : d->Showings())
    if (s.form == "ExitForm") rows.push_back(ExitTextsOf(s).exitLabel);
  EXPECT_EQ(rows, std::vector<std::string>{kIncomplete}) << "nothing was installed";
}
