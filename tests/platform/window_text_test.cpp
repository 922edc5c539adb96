// Text that a window takes from outside the program (typed, or set by another program with
// WM_SETTEXT) becomes the control's, once and without being written back; a field only the
// program fills gets its own text back.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "tests/platform/desktop_scope.h"

using namespace sd;

namespace {

// A form with an edit on a panel and a combo box beside it, on a desktop of its own.
struct Page {
  platform_test::DesktopScope desktop;
  TForm* form = new TForm(Application);
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  TComboBox* combo = nullptr;
  int changes = 0;

  Page() {
    form->SetName("Form1");
    panel = new TPanel(form);
    panel->SetName("Panel1");
    panel->SetParent(form);
    edit = new TEdit(form);
    edit->SetName("Edit1");
    edit->SetParent(panel);
    edit->SetText("before");
    combo = new TComboBox(form);
    combo->SetName("Combo1");
    combo->SetParent(form);
    combo->Items().Add("Games");
    combo->SetText("before");
    edit->OnChange = combo->OnChange = [this](TObject*) { ++changes; };
  }

  // Shows the form, lets `text` arrive in the control's window, and closes the form again.
  void arrive(TWinControl& control, const std::string& text) {
    desktop->SetText(control.Name(), text).Do("close", [this] { form->SetModalResult(mrOk); });
    form->ShowModal();
  }
};

}  // namespace

TEST(WindowText, TheControlTakesTheWindowsTextUnlessOnlyTheProgramFillsIt) {
  struct Case {
    const char* what;
    bool combo;
    std::function<void(Page&)> prepare;
    const char* text;  // the control's afterwards, which its window shows too
    int changes;
    int writes;  // by the program to the window after the text arrived
  };
  const Case cases[] = {
      {"an edit the user can change", false, [](Page&) {}, "new", 1, 0},
      {"the combo box", true, [](Page&) {}, "new", 1, 0},
      {"the combo box, a text of its list", true, [](Page&) {}, "Games", 1, 0},
      {"a read-only edit", false, [](Page& t) { t.edit->SetReadOnly(true); }, "before", 0, 1},
      {"a disabled edit", false, [](Page& t) { t.edit->SetEnabled(false); }, "before", 0, 1},
      {"an edit on a disabled panel", false, [](Page& t) { t.panel->SetEnabled(false); }, "before",
       0, 1},
      {"a disabled combo box", true, [](Page& t) { t.combo->SetEnabled(false); }, "before", 0, 1},
  };
  for (const Case& c : cases) {
    Page t;
    c.prepare(t);
    TWinControl& control = c.combo ? static_cast<TWinControl&>(*t.combo) : *t.edit;
    t.form->HandleNeeded();
    int writesBefore = t.desktop->WindowTextWrites(control);
    t.changes = 0;
    t.arrive(control, std::string(c.text) == "before" ? "new" : c.text);
    EXPECT_EQ(control.Text(), c.text) << c.what;
    EXPECT_EQ(t.desktop->WindowText(control), c.text) << c.what << ": the window shows it";
    EXPECT_EQ(t.changes, c.changes) << c.what << ": OnChange";
    EXPECT_EQ(t.desktop->WindowTextWrites(control) - writesBefore, c.writes)
        << c.what << ": writes to the window";
  }
}

TEST(WindowText, AHandlerThatRewritesTheTextIsShownInTheWindow) {
  Page t;
  t.edit->OnChange = [&t](TObject*) {
    std::string upper = t.edit->Text();
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    t.edit->SetText(upper);
  };
  t.arrive(*t.edit, "space games");
  EXPECT_EQ(t.edit->Text(), "SPACE GAMES");
  EXPECT_EQ(t.desktop->WindowText(*t.edit), "SPACE GAMES");
}
