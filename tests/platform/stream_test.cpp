// The form-resource reader and writer on a form of test classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "platform/stream.h"
#include "platform/stream_writer.h"
#include "tests/platform/desktop_scope.h"

using namespace sd;

namespace {

// Shared by all probes, so that the order of calls across different components can be compared as
// one list.
std::vector<std::string> journal;

// A windowed control that notes every property it is given and when it is loaded.
class TProbe : public TWinControl {
 public:
  explicit TProbe(TComponent* owner) : TWinControl(owner) {}
  static const ClassInfo& StaticClass() {
    // A function-local static, so the class is registered once, at the first call. The names given
    // here are those a form resource uses, and each is tied to the getter and setter the reader
    // and writer go through.
    static const ClassInfo& info =
        ClassBuilder<TProbe>("TProbe", &TWinControl::StaticClass())
            .Creatable()
            .Integer("Number", &TProbe::Number, &TProbe::SetNumber, 0)
            .String("Words", &TProbe::Words, &TProbe::SetWords)
            .Reference<TComponent>("Buddy", &TProbe::Buddy, &TProbe::SetBuddy)
            .Event("OnPing", &TProbe::OnPing)
            .Register();
    return info;
  }
  // Gives the actual class of an object held through a base pointer.
  const ClassInfo& ClassType() const override { return StaticClass(); }
  int Number() const { return number_; }
  void SetNumber(int v) {
    number_ = v;
    journal.push_back(Name() + ".Number=" + std::to_string(v));
  }
  const std::string& Words() const { return words_; }
  void SetWords(const std::string& v) {
    words_ = v;
    journal.push_back(Name() + ".Words=" + v);
  }
  TComponent* Buddy() const { return buddy_; }
  // Null is a valid value and is noted as nil; the component is referred to, not owned.
  void SetBuddy(TComponent* c) {
    buddy_ = c;
    journal.push_back(Name() + ".Buddy=" + (c ? c->Name() : "nil"));
  }
  // The base class finishes its own work before the note is made.
  void Loaded() override {
    TWinControl::Loaded();
    journal.push_back(Name() + " loaded");
  }
  TNotifyEvent OnPing;

 private:
  int number_ = 0;
  std::string words_;
  TComponent* buddy_ = nullptr;
};

// Supplies what the resource looks up on the form itself: a field to receive the component named
// Outer, and a method that an event can name as its handler.
class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner) : TForm(owner) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo& info = ClassBuilder<TProbeForm>("TProbeForm", &TForm::StaticClass())
                                       .Field("Outer", &TProbeForm::Outer)
                                       .Method("Pinged", &TProbeForm::Pinged)
                                       .Register();
    return info;
  }
  const ClassInfo& ClassType() const override { return StaticClass(); }
  void Pinged(TObject*) { ++pings; }
  // Filled in by the reader when it creates the component of the same name.
  TProbe* Outer = nullptr;
  int pings = 0;
};

// Covers a doubled quote, character codes, a string continued on the next line, a set, a
// sub-property and a hexadecimal number. Buddy names Inner before Inner is declared, so the
// reference cannot be resolved where it stands.
const char* const kForm = R"(object ProbeForm: TProbeForm
  Caption = 'It''s'#13#10'two' +
    ' lines'
  BorderIcons = [biSystemMenu, biMinimize]
  Font.Height = -13
  Tag = $FF
  object Outer: TProbe
    Number = -11
    Words = 'first'
    Buddy = Inner
    OnPing = Pinged
    object Inner: TProbe
      Words = 'second'
      Number = 2
    end
    object Note: TLabel
      Alignment = taCenter
      Caption = 'note'
    end
  end
end
)";

struct FormFixture : ::testing::Test {
  platform_test::DesktopScope desktop;
  TProbeForm* form = new TProbeForm(Application);
  // SetUp runs after the fixture's members are built, and drops whatever earlier tests left in the
  // journal.
  void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(FormFixture, AppliesPropertiesInFileOrderThenChildrenThenFixupsThenLoaded) {
  ReadComponentResource(*form, kForm);
  // Number precedes Words for Outer and follows it for Inner, just as in the text. Outer's Buddy
  // stands third in the text but is set after Inner's properties, once Inner exists. Loaded comes
  // last and runs for the outer probe before the inner one.
  const std::vector<std::string> expected = {
      "Outer.Number=-11",  "Outer.Words=first", "Inner.Words=second", "Inner.Number=2",
      "Outer.Buddy=Inner", "Outer loaded",      "Inner loaded"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(form->Name(), "ProbeForm");
  // The doubled quote becomes one, #13#10 becomes a carriage return and line feed, and the plus
  // sign joins the two parts without adding anything.
  EXPECT_EQ(form->Caption(), "It's\r\ntwo lines");
  EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  EXPECT_EQ(form->Font().Height(), -13);
  EXPECT_EQ(form->Tag(), 255);
  ASSERT_NE(form->Outer, nullptr);
  EXPECT_EQ(form->Outer->Parent(), form);
  auto* note = dynamic_cast<TLabel*>(form->FindComponent("Note"));
  ASSERT_NE(note, nullptr);
  // Nesting in the text sets the parent, while the form owns components at every depth. That is
  // why FindComponent on the form finds Note inside Outer.
  EXPECT_EQ(note->Parent(), form->Outer);
  EXPECT_EQ(note->Owner(), form);
  EXPECT_EQ(note->Alignment(), taCenter);
  EXPECT_EQ(note->Font().Height(), -13) << "a child takes its parent's font";
  ASSERT_TRUE(form->Outer->OnPing);
  // Calling the event shows that the method name was bound to this very form object, whose counter
  // goes up.
  form->Outer->OnPing(form->Outer);
  EXPECT_EQ(form->pings, 1);
}

TEST_F(FormFixture, ErrorsNameFormControlAndProperty) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  auto form = [](const std::string& body) {
    return "object ProbeForm: TProbeForm\n" + body + "  object Outer: TProbe\n  end\nend\n";
  };
  auto child = [](const std::string& body) {
    return "object ProbeForm: TProbeForm\n  object Outer: TProbe\n" + body + "  end\nend\n";
  };
  const Case cases[] = {
      {"an unknown property of the form", form("  Colour = clRed\n"),
       "ProbeForm.Colour: unknown property (line 2)"},
      {"an unknown property of a control", child("    Numbr = 1\n"),
       "ProbeForm.Outer.Numbr: unknown property (line 3)"},
      {"an unknown sub-property", form("  Font.Heigth = 1\n"), "ProbeForm.Font.Heigth: unknown"},
      {"an unknown handler", child("    OnPing = Pong\n"),
       "ProbeForm.Outer.OnPing: the form has no method named Pong"},
      {"a value of the wrong kind", child("    Number = 'ten'\n"),
       "ProbeForm.Outer.Number: Number: integer expected, not 'ten'"},
      {"an unknown enumerator", form("  BorderStyle = bsRound\n"),
       "bsRound is not a value of TFormBorderStyle"},
      {"an unknown set member", form("  BorderIcons = [biSystemMenu, biClose]\n"),
       "biClose is not a value of TBorderIcon"},
      {"an unknown class", form("  object X: TNoSuchThing\n  end\n"),
       "ProbeForm.X: unknown class TNoSuchThing"},
      {"a reference to a missing component", child("    Buddy = Nobody\n"),
       "ProbeForm.Outer.Buddy: the form has no component named Nobody"},
      {"a field's component of the wrong class",
       "object ProbeForm: TProbeForm\n  object Outer: TLabel\n  end\nend\n",
       "ProbeForm.Outer: the form's field is a TProbe, not a TLabel"},
      {"a field with no component", "object ProbeForm: TProbeForm\nend\n",
       "ProbeForm.Outer: the form resource has no component of that name"},
      {"a form resource for another class", "object ProbeForm: TOtherForm\nend\n",
       "for TOtherForm, not TProbeForm"},
      {"a missing end", "object ProbeForm: TProbeForm\n  object Outer: TProbe\n  end\n",
       "'end' expected for ProbeForm"},
      {"two components of one name", child("  end\n  object Outer: TProbe\n"),
       "ProbeForm.Outer: a component of that name already exists"},
      {"an unterminated string", form("  Caption = 'open\n"), "Unterminated string (line 2)"},
  };
  for (const Case& c : cases) {
    // A fresh form for each case, since a read that fails part of the way may leave properties and
    // children behind.
    TProbeForm* f = new TProbeForm(Application);
    try {
      ReadComponentResource(*f, c.text);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EReadError& e) {
      // Looks for a part of the message, so the expected text can leave out the line number or the
      // path where these are not the point.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
    // Takes the form out of the application again, so that its name is free for the next case.
    delete f;
  }
}

TEST_F(FormFixture, WritesWhatDiffersFromTheDeclaredDefaultsAndReadsItBack) {
  ReadComponentResource(*form, kForm);
  std::string text = WriteComponentResource(*form);
  // Stored: what the resource set. Not stored: a label's default alignment, the inner
  // probe's font (it takes its parent's), the form's default border style.
  EXPECT_NE(text.find("    Number = -11\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Font.Height = -13\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Buddy = Inner\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    OnPing = Pinged\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Alignment = taCenter"), std::string::npos) << text;
  // A default is left out, so finding the name anywhere in the text would be an error.
  EXPECT_EQ(text.find("BorderStyle"), std::string::npos) << text;
  EXPECT_EQ(text.find("Inner.Font"), std::string::npos) << text;
  // The name stands in the object header and must not be repeated as a property.
  EXPECT_EQ(text.find("\n  Name ="), std::string::npos) << text;

  // Owned by nobody: the application already holds a form of that name.
  auto again = std::make_unique<TProbeForm>(nullptr);
  ReadComponentResource(*again, text);
  // Writing the copy must give the same text again, which covers every stored property at once,
  // including those not looked for above.
  EXPECT_EQ(WriteComponentResource(*again), text);
  EXPECT_EQ(again->Caption(), form->Caption());
  // The reference was written as a name, so it has to be resolved anew among the copy's own
  // components.
  EXPECT_EQ(again->Outer->Buddy()->Name(), "Inner");
}
