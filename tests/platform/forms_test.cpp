// Forms and the application: creation, modal showing and its results, the exception
// boundary, and the keyboard handling of dialogs.
#include <gtest/gtest.h>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "tests/platform/desktop_scope.h"

using namespace sd;

namespace {

class TPageForm;
// CreateForm fills this in, and scripts without captures reach the form through it.
TPageForm* PageForm = nullptr;
// Written by the constructor below, so a test has to clear it before creating the form whose order
// it wants to observe.
bool referenceSetBeforeConstructor = false;

// A small dialog made in code: OK (default), Cancel (cancel), a group of radio buttons on a
// panel ("One", "Two", a disabled "Off" and "Three"), a "&Go" button, a disabled "&Dead"
// button and an edit, in that tab order; a "&Radio" button out of the tab order, and a "&Name"
// label for the edit and a "&Kill" label for the disabled button.
class TPageForm : public TForm {
 public:
  explicit TPageForm(TComponent* owner) : TForm(owner) {
    referenceSetBeforeConstructor = PageForm == this;
    SetName("PageForm");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    Ok = button("Ok", "OK", mrOk);
    Ok->SetDefault(true);
    Cancel = button("CancelBtn", "Cancel", mrCancel);
    Cancel->SetCancel(true);
    Go = button("Go", "&Go", mrNone);
    Go->OnClick = [this](TObject*) {
      ++goClicks;
      lastClick = "Go";
    };
    Dead = button("Dead", "&Dead", 7);
    Dead->SetEnabled(false);
    Edit = new TEdit(this);
    Edit->SetName("Edit");
    Edit->SetParent(this);
    Radio = new TRadioButton(this);
    Radio->SetName("Radio");
    Radio->SetCaption("&Radio");
    Radio->SetTabStop(false);
    Radio->SetParent(this);
    auto* label = new TLabel(this);
    label->SetName("EditLabel");
    label->SetCaption("&Name");
    label->SetFocusControl(Edit);
    label->SetParent(this);
    auto* deadLabel = new TLabel(this);
    deadLabel->SetName("DeadLabel");
    deadLabel->SetCaption("&Kill");
    deadLabel->SetFocusControl(Dead);
    deadLabel->SetParent(this);
    auto* choice = new TPanel(this);
    choice->SetName("Choice");
    choice->SetParent(this);
    choice->SetTabOrder(Go->TabOrder());
    for (const char* name : {"One", "Two", "Off", "Three"}) {
      auto* r = new TRadioButton(this);
      r->SetName(name);
      r->SetCaption(name);
      r->SetParent(choice);
      r->OnClick = [this, name](TObject*) { lastClick = name; };
      if (std::string(name) == "Off") r->SetEnabled(false);
    }
  }
  // Checks the group's button of that name, as a click would have before.
  void Choose(const char* name) {
    static_cast<TRadioButton*>(FindComponent(name))->SetChecked(true);
  }
  static const ClassInfo& StaticClass() {
    static const ClassInfo& info =
        ClassBuilder<TPageForm>("TPageForm", &TForm::StaticClass()).Register();
    return info;
  }
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TButton* Ok;
  TButton* Cancel;
  TButton* Go;
  TButton* Dead;
  TEdit* Edit;
  TRadioButton* Radio;
  int goClicks = 0;
  std::string lastClick;  // the button whose OnClick ran last

 private:
  // The form is both owner and parent of the button. A result of mrNone makes a button that runs
  // its OnClick but leaves a modal form open.
  TButton* button(const char* name, const char* caption, TModalResult result) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetModalResult(result);
    b->SetParent(this);
    return b;
  }
};

struct Forms : ::testing::Test {
  platform_test::DesktopScope desktop;
  // Returns the global after CreateForm has filled it in. In a fresh session this is the first
  // form created, which also makes it the main form.
  TPageForm* page() {
    Application->CreateForm(PageForm);
    return PageForm;
  }
};

}  // namespace

TEST_F(Forms, CreateFormAssignsTheReferenceFirstAndTheFirstFormIsMain) {
  // The flag outlives a single test, so an earlier form could have left it true.
  referenceSetBeforeConstructor = false;
  TPageForm* f = page();
  EXPECT_TRUE(referenceSetBeforeConstructor);
  EXPECT_EQ(Application->MainForm(), f);
  TForm* second = nullptr;
  // A later form is owned by the application like the first, but does not take over as main form.
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), f);
  EXPECT_EQ(second->Owner(), Application);
}

TEST_F(Forms, ShowModalReturnsTheResultOfWhatClosedIt) {
  struct Case {
    const char* what;
    // Queues actions on the desktop before the form is shown; they are played while ShowModal runs
    // its loop.
    std::function<void(headless::Desktop&)> script;
    TModalResult expected;
  };
  const Case cases[] = {
      {"a button with a result", [](headless::Desktop& d) { d.Click("Ok"); }, mrOk},
      {"the close box", [](headless::Desktop& d) { d.CloseBox(); }, mrCancel},
      {"a disabled button does nothing",
       [](headless::Desktop& d) { d.Click("Dead").Click("CancelBtn"); }, mrCancel},
      {"a button without a result leaves it open",
       [](headless::Desktop& d) { d.Click("Go").Click("Ok"); }, mrOk},
      {"Enter on a focused button without a result does not close",
       [](headless::Desktop& d) {
         // The focus is moved from within the script, when the form is already up. Go has no
         // result, so Enter leaves the form open and it takes the Esc that follows to end it with
         // mrCancel.
         d.Do("focus Go", [] { PageForm->Go->SetFocus(); }).Key(VK_RETURN).Key(VK_ESCAPE);
       },
       mrCancel},
      // Last: the application stays terminated.
      {"the application ending while it is up",
       [](headless::Desktop& d) { d.Do("terminate", [] { Application->Terminate(); }); }, mrCancel},
  };
  // One form serves all the cases, so a result carried over from the previous showing would be
  // noticed as well.
  TPageForm* f = page();
  for (const Case& c : cases) {
    c.script(*desktop);
    f->goClicks = 0;
    EXPECT_EQ(f->ShowModal(), c.expected) << c.what;
    EXPECT_FALSE(f->Visible()) << c.what;
    // An empty queue proves that the form closed at the last step and not before. Had the click on
    // Dead closed it, the click on CancelBtn would still be waiting.
    EXPECT_EQ(desktop->PendingActions(), 0u) << c.what;
  }
}

TEST_F(Forms, CloseBoxIsIgnoredWithoutASystemMenu) {
  TPageForm* f = page();
  f->SetBorderIcons({});
  // If the close box worked here, the form would end with mrCancel and never get to the click on
  // OK.
  desktop->CloseBox().Click("Ok");
  EXPECT_EQ(f->ShowModal(), mrOk);
}

TEST_F(Forms, DialogKeys) {
  struct Case {
    const char* what;
    const char* focus;  // control focused before the key
    int key;
    TShiftStates shift;
    TModalResult result;  // what the form's ModalResult becomes
    const char* focusAfter;
    const char* clicked = nullptr;  // Go, Radio or a button of the group, "" for none;
                                    // nullptr: not looked at
    const char* chosen = "One";     // the group's checked button before the key
  };
  const Case cases[] = {
      {"Enter on an edit presses the default button", "Edit", VK_RETURN, {}, mrOk, "Edit"},
      {"Enter on a button presses that button", "CancelBtn", VK_RETURN, {}, mrCancel, "CancelBtn"},
      {"Esc presses the cancel button", "Ok", VK_ESCAPE, {}, mrCancel, "Ok"},
      {"Alt+G presses Go and focuses it", "Ok", 'G', {ssAlt}, mrNone, "Go"},
      {"Alt+g works in lower case", "Ok", 'g', {ssAlt}, mrNone, "Go"},
      {"Alt+D on a disabled button does nothing", "Ok", 'D', {ssAlt}, mrNone, "Ok"},
      {"Tab skips the disabled button", "Go", VK_TAB, {}, mrNone, "Edit"},
      {"Tab wraps around", "Edit", VK_TAB, {}, mrNone, "Ok"},
      {"Shift+Tab goes back", "Ok", VK_TAB, {ssShift}, mrNone, "Edit"},
      {"Space presses the focused button", "Go", VK_SPACE, {}, mrNone, "Go", "Go"},
      {"Space clicks the focused radio button", "Radio", VK_SPACE, {}, mrNone, "Radio", "Radio"},
      {"Space on an edit clicks nothing", "Edit", VK_SPACE, {}, mrNone, "Edit", ""},
      {"Enter on a radio button presses the default button",
       "Radio",
       VK_RETURN,
       {},
       mrOk,
       "Radio",
       ""},
      {"Alt+R clicks the radio button and focuses it",
       "Ok",
       'R',
       {ssAlt},
       mrNone,
       "Radio",
       "Radio"},
      {"Alt+N reaches the edit through its label", "Ok", 'N', {ssAlt}, mrNone, "Edit", ""},
      {"Alt+K through a label to a disabled button does nothing", "Ok", 'K', {ssAlt}, mrNone, "Ok"},
      {"Down focuses and checks the next button of the group",
       "One",
       VK_DOWN,
       {},
       mrNone,
       "Two",
       "Two"},
      {"Right does as Down", "One", VK_RIGHT, {}, mrNone, "Two", "Two"},
      {"Down skips the disabled button", "Two", VK_DOWN, {}, mrNone, "Three", "Three"},
      {"Down wraps around inside the group", "Three", VK_DOWN, {}, mrNone, "One", "One", "Two"},
      {"Up goes back, wrapping around", "One", VK_UP, {}, mrNone, "Three", "Three"},
      {"Left does as Up", "Two", VK_LEFT, {}, mrNone, "One", "One", "Three"},
      {"an arrow on an edit is the edit's own", "Edit", VK_DOWN, {}, mrNone, "Edit", ""},
      {"an arrow on a push button is not used", "Go", VK_RIGHT, {}, mrNone, "Go", ""},
      {"Tab enters the group at its checked button",
       "CancelBtn",
       VK_TAB,
       {},
       mrNone,
       "Two",
       "",
       "Two"},
      {"Shift+Tab enters it at its checked button too",
       "Go",
       VK_TAB,
       {ssShift},
       mrNone,
       "Three",
       "",
       "Three"},
      {"Tab from the group leaves it", "One", VK_TAB, {}, mrNone, "Go", ""},
      {"Tab from a focused button of the group that is not its stop goes on after the group",
       "Two",
       VK_TAB,
       {},
       mrNone,
       "Go",
       ""},
      {"Shift+Tab from the checked button goes on before the group",
       "Three",
       VK_TAB,
       {ssShift},
       mrNone,
       "CancelBtn",
       "",
       "Three"},
  };
  // What the case clicked: Go's OnClick, or the radio button checked.
  auto clicked = [](TPageForm* f) { return f->Radio->Checked() ? "Radio" : f->lastClick; };
  TPageForm* f = page();
  f->Show();
  for (const Case& c : cases) {
    f->SetModalResult(mrNone);
    f->Choose(c.chosen);
    f->SetActiveControl(dynamic_cast<TWinControl*>(f->FindComponent(c.focus)));
    f->Radio->SetChecked(false);
    f->lastClick.clear();
    f->DialogKey(c.key, c.shift);
    EXPECT_EQ(f->ModalResult(), c.result) << c.what;
    if (c.clicked) {
      EXPECT_EQ(clicked(f), c.clicked) << c.what;
    }
    ASSERT_NE(f->ActiveControl(), nullptr) << c.what;
    EXPECT_EQ(f->ActiveControl()->Name(), c.focusAfter) << c.what;
  }
  // A key not pressed on this form is used, so that the system does nothing with it either,
  // and clicks no button.
  for (auto origin : {TCustomForm::KeyOrigin::Repeated, TCustomForm::KeyOrigin::HeldFromBefore}) {
    for (const Case& c : cases) {
      f->SetModalResult(mrNone);
      f->Choose(c.chosen);
      f->SetActiveControl(dynamic_cast<TWinControl*>(f->FindComponent(c.focus)));
      f->Radio->SetChecked(false);
      f->goClicks = 0;
      bool used = f->DialogKey(c.key, c.shift, origin);
      EXPECT_EQ(f->ModalResult(), mrNone) << c.what << ", not pressed here";
      EXPECT_EQ(f->goClicks, 0) << c.what << ", not pressed here";
      EXPECT_FALSE(f->Radio->Checked()) << c.what << ", not pressed here";
      if (c.key == VK_TAB) {
        EXPECT_EQ(f->ActiveControl()->Name(), c.focusAfter) << c.what << ": Tab still moves";
      } else if (c.key >= VK_LEFT && c.key <= VK_DOWN) {
        EXPECT_EQ(f->ActiveControl()->Name(), c.focusAfter) << c.what << ": a held arrow moves";
      } else if (c.result != mrNone) {
        EXPECT_TRUE(used) << c.what << ", not pressed here";
      }
    }
  }
  f->Cancel->SetCancel(false);
  f->SetModalResult(mrNone);
  EXPECT_FALSE(f->DialogKey(VK_ESCAPE, {})) << "Esc without a cancel button";
  EXPECT_EQ(f->ModalResult(), mrNone);
}

// Uses no fixture, because the desktop has to be torn down inside the test for the count to be
// read afterwards. The counter lives outside the inner block since the handler refers to it during
// that teardown.
TEST(FormsAtTheEnd, AFormsOnDestroyRunsWhenTheApplicationFreesIt) {
  int destroyed = 0;
  {
    platform_test::DesktopScope desktop;
    auto* f = new TForm(Application);
    f->SetName("Last");
    f->OnDestroy = [&destroyed](TObject*) { ++destroyed; };
    f->OnDeactivate = [](TObject*) {};
    f->Show();
  }
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Forms, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
  TPageForm* f = page();
  Application->SetTitle("Setup");
  f->Go->OnClick = [](TObject*) { throw EInOutError("Disk full", 112); };
  // The reply to the message box is prepared before the click that brings the box up. The click on
  // OK afterwards shows that the modal loop survived the exception.
  desktop->Answer(IDOK).Click("Go").Click("Ok");
  EXPECT_EQ(f->ShowModal(), mrOk);
  ASSERT_EQ(desktop->MessageBoxes().size(), 1u);
  // The box shows the message with a full stop added, and leaves out the error code 112.
  EXPECT_EQ(desktop->MessageBoxes()[0].text, "Disk full.");
  EXPECT_EQ(desktop->MessageBoxes()[0].caption, "Setup");
  EXPECT_EQ(desktop->MessageBoxes()[0].flags, MB_OK | MB_ICONERROR);
}

// The script holds a single click, which opens the inner form and leaves nothing to close it. The
// desktop then throws BackendAbort, which has to pass through the handler boundary and both modal
// loops; reporting it in a message box would hide that the script was too short.
TEST_F(Forms, RunningOutOfScriptIsNotSwallowedByTheExceptionHandler) {
  TPageForm* f = page();
  f->SetCaption("A page");
  // The handler opens another modal form that nobody closes.
  f->Go->OnClick = [](TObject*) {
    TForm* inner = nullptr;
    Application->CreateForm(inner);
    inner->SetName("InnerForm");
    inner->ShowModal();
  };
  desktop->Click("Go");
  try {
    f->ShowModal();
    ADD_FAILURE() << "the modal loop returned";
  } catch (const BackendAbort& e) {
    // The message names the form that was waiting when the script ran out, not the page below it.
    EXPECT_NE(e.what().find("InnerForm"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(desktop->MessageBoxes().empty());
  EXPECT_FALSE(f->Visible()) << "the page is hidden as the failure unwinds";
}

TEST_F(Forms, ScreenCentredAndClientSize) {
  TPageForm* f = page();
  f->SetClientWidth(534);
  f->SetClientHeight(335);
  f->SetPosition(poScreenCenter);
  EXPECT_EQ(f->ClientWidth(), 534);
  EXPECT_EQ(f->ClientHeight(), 335);
  desktop->Click("Ok");
  f->ShowModal();
  // The outer size is what gets centred, so the sum uses Width and Height and not the client size
  // of 534 x 335. The screen is the 1024 x 768 desktop of the fixture.
  EXPECT_EQ(f->Left(), (1024 - f->Width()) / 2);
  EXPECT_EQ(f->Top(), (768 - f->Height()) / 2);
}
