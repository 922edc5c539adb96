// The form resources as loaded: what the pages need of their layout (every control present,
// inside its parent, clear of its neighbours), the settings of forms and controls, the
// artwork, and the declared defaults of every registered class against what a new object holds.
#include <gtest/gtest.h>

#include <memory>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/resources.h"
#include "platform/stdctrls.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/main.h"
#include "setup/pages/welcome.h"
#include "setup/setup.h"
#include "tests/setup/run_setup.h"

using namespace setup_test;
using namespace sd;

namespace {

// The four forms made as start-up makes them, without running the message loop.
struct LoadedForms : ::testing::Test {
  FreshDesktop desktop{1024, 768};
  SetupForms forms;
  TCustomForm& form(const std::string& name) { return forms.Form(name); }
};

// A property's value as a form resource would spell it ("-13", "[fsBold]", "'Cancel'").
std::string propertyText(TPersistent& object, const std::string& path) {
  // Follows a dotted path one part at a time. For "Font.Name" the first round finds the dot at 4,
  // looks up "Font" and steps into that object; the second round has "Name" left, finds no dot and
  // reads the value.
  TPersistent* target = &object;
  std::string rest = path;
  for (;;) {
    // Without a dot, find gives npos and substr(0, npos) is the whole rest, so the same lookup
    // serves the last part of the path too.
    auto dot = rest.find('.');
    const PropInfo* p = target->ClassType().FindProperty(rest.substr(0, dot));
    // A missing property comes back as text and not as a failure here, so the caller's comparison
    // fails and prints the full path.
    if (!p) return "<no property " + path + ">";
    if (dot == std::string::npos) {
      auto v = p->get(*target);
      // A getter may yield no value; the marker keeps that apart from an empty string, which is
      // spelled ''.
      return v ? v->ToText() : "<none>";
    }
    target = p->Object(*target);
    rest = rest.substr(dot + 1);
  }
}

}  // namespace

// The backdrop, SetupForm, is not among them, so the two tests of bounds below leave it out.
const char* const kPages[] = {"WelcomeForm", "InstallForm", "ExitForm"};

// Every control a form owns, with the name a message gives it.
std::vector<std::pair<std::string, TControl*>> controlsOf(TCustomForm& form) {
  // The list goes by ownership, not by parent, so controls that sit inside a panel are in it as
  // well. Components that are not controls have no bounds or parent and are dropped by the cast.
  // The pointers are borrowed from the form and must not be used after it is gone.
  std::vector<std::pair<std::string, TControl*>> controls;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(form.Components(i)))
      controls.push_back({form.Name() + "." + c->Name(), c});
  return controls;
}

// Sets the fields that each form class declares against the objects its resource created, matching
// them by name. A field renamed in the class but not in the resource, or the other way round,
// fails here.
TEST_F(LoadedForms, EveryPublishedFieldIsOnItsForm) {
  for (const char* name : {"SetupForm", "WelcomeForm", "InstallForm", "ExitForm"}) {
    TCustomForm& f = form(name);
    // With no fields the loop below would check nothing and the test would pass, so an empty list
    // is a failure.
    ASSERT_FALSE(f.ClassType().Fields().empty()) << name;
    for (const FieldInfo* field : f.ClassType().Fields()) {
      std::string where = std::string(name) + "." + field->name;
      TComponent* c = f.FindComponent(field->name);
      ASSERT_NE(c, nullptr) << where << ": the form resource has no such object";
      // The object may be of a class derived from the field's class; an exact match is not asked
      // for.
      EXPECT_TRUE(c->ClassType().InheritsFrom(*field->cls)) << where << " is a " << c->ClassName();
      // Only controls have a parent. One without a parent is owned by the form but has no place on
      // it.
      if (auto* control = dynamic_cast<TControl*>(c)) {
        EXPECT_NE(control->Parent(), nullptr) << where << " is on the form";
      }
    }
  }
}

TEST_F(LoadedForms, ControlsLieInsideTheirParents) {
  for (const char* page : kPages) {
    for (auto& [where, c] : controlsOf(form(page))) {
      // Asserted, not expected, because the next line uses the parent.
      ASSERT_NE(c->Parent(), nullptr) << where;
      // Both rectangles are in the parent's client coordinates, so they can be compared without
      // any conversion, for a control in a panel as well as for one on the form.
      TRect box = c->BoundsRect(), room = c->Parent()->ClientRect();
      EXPECT_TRUE(c->Width() > 0 && c->Height() > 0) << where << " has a size";
      // Right and Bottom are left plus width and top plus height, so a control may end exactly at
      // its parent's edge. AvailableEdit in Panel2 ends at 273 + 75 = 348, inside the panel's
      // width of 361.
      EXPECT_TRUE(box.Left >= room.Left && box.Top >= room.Top && box.Right <= room.Right &&
                  box.Bottom <= room.Bottom)
          << where << " at " << box.Left << "," << box.Top << "-" << box.Right << "," << box.Bottom
          << " leaves its parent " << c->Parent()->Name();
    }
  }
}

TEST_F(LoadedForms, ControlsDoNotOverlapTheirNeighbours) {
  // Nothing covers another control on the same parent, but a panel without text: the frame
  // behind the directory and group fields, the dividers.
  auto matters = [](TControl* c) {
    // The cast gives null for anything that is not a panel, and such a control counts in every
    // case. A panel counts only when it has a caption, since text could be hidden or hide
    // something. Without this exception DirName would be reported, as it lies over Panel2 and both
    // have the form as parent.
    auto* panel = dynamic_cast<TCustomPanel*>(c);
    return !panel || !panel->Caption().empty();
  };
  for (const char* page : kPages) {
    auto controls = controlsOf(form(page));
    // The inner loop starts after i, so each pair is looked at once and no control is compared
    // with itself.
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        auto& [a, ca] = controls[i];
        auto& [b, cb] = controls[j];
        // Bounds are relative to the parent, so comparing controls of different parents would mix
        // two coordinate systems. A control inside a panel is thus checked against the others in
        // that panel only.
        if (ca->Parent() != cb->Parent() || !matters(ca) || !matters(cb)) continue;
        // On the welcome page BackButton runs from 220 to 309 and NextButton starts at 322, so
        // their intersection is empty.
        EXPECT_FALSE(!Intersection(ca->BoundsRect(), cb->BoundsRect()).IsEmpty())
            << a << " overlaps " << b;
      }
  }
}

// The values stand in the form resources too, on purpose: held here apart from the .dfm files,
// they catch an edit of a form (by hand or by a tool) that changes what a page shows or does,
// which a test reading them from the .dfm would agree with.
TEST_F(LoadedForms, SettingsOfFormsAndControls) {
  struct Row {
    const char* form;
    const char* control;  // "" for the form itself
    // May be a dotted path into a sub-object, such as Font.Height.
    const char* property;
    const char* value;
  };
  // The ModalResult rows are what the page chain depends on: 1 for Next and Exit, 2 for Cancel, 5
  // for Back. InstallButton has 0, so a click on it runs its handler and does not by itself close
  // the page.
  const Row rows[] = {
      {"SetupForm", "", "Caption", "'Setup'"},
      {"SetupForm", "", "BorderStyle", "bsSingle"},
      {"SetupForm", "", "BorderIcons", "[biSystemMenu]"},
      {"SetupForm", "", "WindowState", "wsMaximized"},
      {"SetupForm", "", "Position", "poScreenCenter"},
      {"SetupForm", "", "Color", "clBlack"},
      {"SetupForm", "", "Font.Name", "'System'"},
      {"SetupForm", "", "Font.Height", "-13"},
      {"SetupForm", "", "Font.Color", "clWindowText"},
      {"SetupForm", "", "Icon", "'icon.ico'"},
      {"SetupForm", "LuminaryLabel", "Caption", "'by LUMINARY media'"},
      {"SetupForm", "LuminaryLabel", "Alignment", "taCenter"},
      {"SetupForm", "LuminaryLabel", "AutoSize", "False"},
      {"SetupForm", "LuminaryLabel", "Transparent", "True"},
      {"SetupForm", "LuminaryLabel", "Font.Name", "'MS Sans Serif'"},
      {"SetupForm", "LuminaryLabel", "Font.Height", "-11"},
      {"SetupForm", "LuminaryLabel", "Font.Color", "clWhite"},
      {"SetupForm", "LuminaryLabel", "Font.Style", "[fsBold]"},
      {"SetupForm", "LuminaryLabel", "ParentFont", "False"},
      {"WelcomeForm", "", "Caption", "'Welcome'"},
      {"WelcomeForm", "", "BorderStyle", "bsDialog"},
      {"WelcomeForm", "", "BorderIcons", "[biSystemMenu]"},
      {"WelcomeForm", "", "ClientWidth", "534"},
      {"WelcomeForm", "", "ClientHeight", "335"},
      {"WelcomeForm", "", "Position", "poScreenCenter"},
      {"WelcomeForm", "", "Font.Color", "clBlack"},
      {"WelcomeForm", "", "Font.Height", "-11"},
      {"WelcomeForm", "", "Font.Name", "'MS Sans Serif'"},
      {"WelcomeForm", "", "Font.Style", "[]"},
      {"WelcomeForm", "", "PixelsPerInch", "96"},
      {"WelcomeForm", "SetupImage", "Picture", "'side.bmp'"},
      {"WelcomeForm", "SetupImage", "Stretch", "True"},
      {"WelcomeForm", "IconImage", "Picture", "'icon.ico'"},
      {"WelcomeForm", "IconImage", "Stretch", "False"},
      {"WelcomeForm", "Label1", "Caption",
       "'This program will install Stardrift 3D on to your computer.'"},
      {"WelcomeForm", "Label1", "Font.Style", "[fsBold]"},
      {"WelcomeForm", "Label1", "WordWrap", "True"},
      {"WelcomeForm", "Label1", "AutoSize", "False"},
      {"WelcomeForm", "Label2", "Caption", "'Click Cancel to quit Setup.'"},
      {"WelcomeForm", "Label3", "Caption", "'Click Next to continue with the Setup program.'"},
      {"WelcomeForm", "Label4", "Caption", "''"},
      {"WelcomeForm", "Label5", "Caption", "''"},
      {"WelcomeForm", "Label6", "Caption",
       "'NOTE: DirectX or DirectX II Must be installed before you can run Stardrift 3D.'"},
      {"WelcomeForm", "Label6", "AutoSize", "True"},
      {"WelcomeForm", "Label6", "Font.Style", "[]"},
      {"WelcomeForm", "CancelButton", "Caption", "'Cancel'"},
      {"WelcomeForm", "CancelButton", "ModalResult", "2"},
      {"WelcomeForm", "CancelButton", "TabOrder", "2"},
      {"WelcomeForm", "CancelButton", "Default", "False"},
      {"WelcomeForm", "CancelButton", "Cancel", "False"},
      {"WelcomeForm", "NextButton", "Caption", "'&Next >'"},
      {"WelcomeForm", "NextButton", "ModalResult", "1"},
      {"WelcomeForm", "NextButton", "TabOrder", "1"},
      {"WelcomeForm", "DeviderPanel", "TabOrder", "0"},
      {"WelcomeForm", "DeviderPanel", "Caption", "''"},
      {"WelcomeForm", "DeviderPanel", "BevelOuter", "bvRaised"},
      {"WelcomeForm", "BackButton", "Caption", "'< &Back'"},
      {"WelcomeForm", "BackButton", "Enabled", "False"},
      {"WelcomeForm", "BackButton", "ModalResult", "5"},
      {"WelcomeForm", "BackButton", "TabOrder", "3"},
      {"ExitForm", "", "Caption", "'Exit Setup'"},
      {"ExitForm", "", "BorderStyle", "bsDialog"},
      {"ExitForm", "", "BorderIcons", "[]"},
      {"ExitForm", "", "ClientWidth", "534"},
      {"ExitForm", "", "ClientHeight", "335"},
      {"ExitForm", "", "Position", "poScreenCenter"},
      {"ExitForm", "ExitLabel", "Caption", "''"},
      {"ExitForm", "ExitLabel", "Alignment", "taCenter"},
      {"ExitForm", "ExitLabel", "Font.Height", "-13"},
      {"ExitForm", "ExitLabel", "Font.Style", "[fsBold]"},
      {"ExitForm", "ExitLabel", "Font.Color", "clBlack"},
      {"ExitForm", "MessageLabel", "Font.Height", "-13"},
      {"ExitForm", "MessageLabel", "Font.Style", "[]"},
      {"ExitForm", "MessageLabel", "Alignment", "taLeftJustify"},
      {"ExitForm", "ErrorLabel", "Font.Height", "-13"},
      {"ExitForm", "ErrorLabel", "Font.Style", "[fsBold]"},
      {"ExitForm", "ExitButton", "Caption", "'E&xit'"},
      {"ExitForm", "ExitButton", "ModalResult", "1"},
      {"ExitForm", "ExitButton", "TabOrder", "1"},
      {"ExitForm", "BackButton", "Caption", "'< &Back'"},
      {"ExitForm", "BackButton", "ModalResult", "5"},
      {"ExitForm", "BackButton", "TabOrder", "2"},
      {"ExitForm", "BackButton", "Enabled", "True"},
      {"InstallForm", "", "Caption", "'Setup'"},
      {"InstallForm", "", "BorderStyle", "bsDialog"},
      {"InstallForm", "", "BorderIcons", "[biSystemMenu]"},
      {"InstallForm", "", "FormStyle", "fsStayOnTop"},
      {"InstallForm", "", "Position", "poScreenCenter"},
      {"InstallForm", "", "ClientWidth", "534"},
      {"InstallForm", "", "ClientHeight", "335"},
      {"InstallForm", "", "Icon", "'icon.ico'"},
      {"InstallForm", "Gauge1", "Progress", "0"},
      {"InstallForm", "Gauge1", "MinValue", "0"},
      {"InstallForm", "Gauge1", "MaxValue", "100"},
      {"InstallForm", "Gauge1", "Kind", "gkHorizontalBar"},
      {"InstallForm", "Gauge1", "ShowText", "True"},
      {"InstallForm", "Gauge1", "BorderStyle", "bsSingle"},
      {"InstallForm", "Gauge1", "Color", "clNavy"},
      {"InstallForm", "Gauge1", "ForeColor", "clNavy"},
      {"InstallForm", "Gauge1", "BackColor", "clWhite"},
      {"InstallForm", "Gauge1", "Font.Color", "clWhite"},
      {"InstallForm", "Gauge1", "Font.Height", "-11"},
      {"InstallForm", "Gauge1", "ParentColor", "False"},
      {"InstallForm", "SetupImage", "Picture", "'side.bmp'"},
      {"InstallForm", "SetupImage", "Stretch", "True"},
      {"InstallForm", "Panel2", "BevelOuter", "bvRaised"},
      {"InstallForm", "Panel2", "Caption", "''"},
      {"InstallForm", "Panel2", "TabOrder", "7"},
      {"InstallForm", "Label4", "Caption", "'(Program and help file.)'"},
      {"InstallForm", "Label4", "Font.Height", "-13"},
      {"InstallForm", "Label1", "Caption", "'(Program file Only.)'"},
      {"InstallForm", "Label1", "Font.Height", "-13"},
      {"InstallForm", "Image2", "Picture", "'icon.ico'"},
      {"InstallForm", "Image2", "Stretch", "False"},
      {"InstallForm", "Label2", "Caption", "'Program Group.'"},
      {"InstallForm", "Label2", "AutoSize", "False"},
      {"InstallForm", "Label2", "Font.Height", "-11"},
      {"InstallForm", "Label3", "Caption", "'Space Available'"},
      {"InstallForm", "Label3", "AutoSize", "False"},
      {"InstallForm", "Label5", "Caption", "'Space Required'"},
      {"InstallForm", "Label5", "AutoSize", "False"},
      {"InstallForm", "FullRadioButton", "Caption", "'Full Install'"},
      {"InstallForm", "FullRadioButton", "Checked", "True"},
      {"InstallForm", "FullRadioButton", "Font.Height", "-13"},
      {"InstallForm", "FullRadioButton", "TabOrder", "0"},
      {"InstallForm", "FullRadioButton", "TabStop", "True"},
      {"InstallForm", "FullRadioButton", "OnClick", "FullRadioButtonClick"},
      {"InstallForm", "MinRadioButton", "Caption", "'Minimum Install'"},
      {"InstallForm", "MinRadioButton", "Checked", "False"},
      {"InstallForm", "MinRadioButton", "TabOrder", "1"},
      {"InstallForm", "MinRadioButton", "OnClick", "MinRadioButtonClick"},
      {"InstallForm", "RequiredEdit", "Enabled", "False"},
      {"InstallForm", "RequiredEdit", "TabOrder", "2"},
      {"InstallForm", "AvailableEdit", "Enabled", "False"},
      {"InstallForm", "AvailableEdit", "TabOrder", "3"},
      {"InstallForm", "Panel1", "BevelOuter", "bvRaised"},
      {"InstallForm", "Panel1", "Alignment", "taCenter"},
      {"InstallForm", "Panel1", "Font.Height", "-13"},
      {"InstallForm", "Panel1", "TabOrder", "3"},
      {"InstallForm", "DirName", "Enabled", "False"},
      {"InstallForm", "DirName", "OEMConvert", "True"},
      {"InstallForm", "DirName", "Font.Height", "-13"},
      {"InstallForm", "DirName", "TabOrder", "0"},
      {"InstallForm", "InstallButton", "Caption", "'&Next >'"},
      {"InstallForm", "InstallButton", "Default", "True"},
      {"InstallForm", "InstallButton", "ModalResult", "0"},
      {"InstallForm", "InstallButton", "TabOrder", "1"},
      {"InstallForm", "InstallButton", "OnClick", "InstallButtonClick"},
      {"InstallForm", "ExitButton", "Caption", "'Cancel'"},
      {"InstallForm", "ExitButton", "Cancel", "True"},
      {"InstallForm", "ExitButton", "ModalResult", "2"},
      {"InstallForm", "ExitButton", "TabOrder", "2"},
      {"InstallForm", "DividerPanel", "TabOrder", "4"},
      {"InstallForm", "GroupsComboBox", "Style", "csDropDown"},
      {"InstallForm", "GroupsComboBox", "Sorted", "False"},
      {"InstallForm", "GroupsComboBox", "ItemHeight", "16"},
      {"InstallForm", "GroupsComboBox", "Font.Height", "-13"},
      {"InstallForm", "GroupsComboBox", "TabOrder", "5"},
      {"InstallForm", "DirButton", "Caption", "'&Directory'"},
      {"InstallForm", "DirButton", "Glyph", "'glyph.bmp'"},
      {"InstallForm", "DirButton", "NumGlyphs", "2"},
      {"InstallForm", "DirButton", "TabOrder", "6"},
      {"InstallForm", "DirButton", "OnClick", "DirButtonClick"},
      {"InstallForm", "BackButton", "Caption", "'< &Back'"},
      {"InstallForm", "BackButton", "ModalResult", "5"},
      {"InstallForm", "BackButton", "TabOrder", "8"},
      {"InstallForm", "DDEClient", "DdeService", "'ProgMan'"},
      {"InstallForm", "DDEClient", "DdeTopic", "''"},
      {"InstallForm", "DDEClient", "ServiceApplication", "''"},
      {"InstallForm", "DDEClient", "ConnectMode", "ddeAutomatic"},
      {"InstallForm", "DDEClient", "FormatChars", "False"},
  };
  for (const Row& r : rows) {
    TCustomForm& f = form(r.form);
    // An empty control name makes *r.control the terminating zero, which selects the form itself.
    TComponent* c = *r.control ? f.FindComponent(r.control) : &f;
    // For a row about the form itself the middle part is empty, so a failure reads like
    // "SetupForm..Caption".
    std::string where = std::string(r.form) + "." + r.control + "." + r.property;
    // A missing control ends the test at once, since the next line needs it; a wrong value is
    // reported and the loop goes on.
    ASSERT_NE(c, nullptr) << where;
    EXPECT_EQ(propertyText(*c, r.property), r.value) << where;
  }
  // Handlers bound by name.
  EXPECT_EQ(SetupForm->EventNames().at("OnCreate"), "FormCreate");
  // An event that is not bound makes at() throw, which fails the test as a wrong name would.
  EXPECT_EQ(SetupForm->EventNames().at("OnActivate"), "FormActivate");
  EXPECT_EQ(WelcomeForm->EventNames().at("OnActivate"), "FormActivate");
  EXPECT_EQ(ExitForm->EventNames().at("OnActivate"), "FormActivate");
  EXPECT_EQ(InstallForm->EventNames().at("OnCreate"), "FormCreate");
  // Here the event must be missing, so it is counted; at() would throw.
  EXPECT_EQ(WelcomeForm->EventNames().count("OnCreate"), 0u);
  // What the creation handlers set.
  EXPECT_EQ(SetupForm->Width(), 1024);
  // The size of the fixture's desktop, which the backdrop takes over.
  EXPECT_EQ(SetupForm->Height(), 768);
  EXPECT_EQ(SetupForm->TitleLabel->Left(), 0);
  EXPECT_EQ(SetupForm->TitleLabel->Top(), 0);
  // The expected top is the title's actual height and not a constant, so the check holds whatever
  // size the title takes. The row for LuminaryLabel in PageLayout has 57 there, and the same 143
  // by 16 size.
  EXPECT_EQ(SetupForm->LuminaryLabel->BoundsRect(),
            Bounds(0, SetupForm->TitleLabel->Height(), 143, 16))
      << "the maker line directly under the title";
  EXPECT_EQ(InstallForm->DirName->Text(), "C:\\DRIFT3D");
  // The same group that the exit page names after a completed run when the user has typed none;
  // the PageChain tests rely on it.
  EXPECT_EQ(InstallForm->GroupsComboBox->Text(), "DirectX Games");
  EXPECT_EQ(InstallForm->RequiredEdit->Text(), "1300 Kb");
}

// Works on the embedded files alone: the resources are registered, but no form is created.
TEST(Artwork, PicturesAreTheSizesAndFormatsThePagesNeed) {
  FreshDesktop d;
  RegisterSetupResources();
  struct Row {
    const char* name;
    TGraphic::Format format;
    int width, height, bits, compression;
  };
  // The sizes go with the way the pages use the pictures. side.bmp, 148 by 317, is stretched into
  // an image of 119 by 259. icon.ico is not stretched and fits with its 32 by 32 into 37 by 39.
  // glyph.bmp is 32 wide because DirButton has NumGlyphs 2, which makes two pictures of 16 by 16
  // side by side.
  const Row rows[] = {
      {"side.bmp", TGraphic::Format::Bitmap, 148, 317, 4, 2},
      {"icon.ico", TGraphic::Format::Icon, 32, 32, 4, 0},
      {"glyph.bmp", TGraphic::Format::Bitmap, 32, 16, 4, 0},
  };
  for (const Row& r : rows) {
    const EmbeddedResource* res = FindResource(r.name);
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(res, nullptr) << r.name;
    // Only the bytes are passed, neither name nor type, so the kind checked next has to come from
    // the content and not from the file name's ending.
    TGraphic g(std::vector<std::uint8_t>(res->data, res->data + res->size));
    EXPECT_EQ(g.Kind(), r.format) << r.name;
    EXPECT_EQ(g.Width(), r.width) << r.name;
    EXPECT_EQ(g.Height(), r.height) << r.name;
    EXPECT_EQ(g.BitsPerPixel(), r.bits) << r.name;
    EXPECT_EQ(g.Compression(), r.compression) << r.name;
  }
}

// Declared defaults matter only for writing, so each constructor sets its own values; this
// compares the two for every class a form resource can name, sub-objects included.
TEST(Defaults, NewObjectsHoldTheirDeclaredDefaults) {
  FreshDesktop d;
  // Declared after the desktop and therefore ended before it, the same order as in the fixture
  // above.
  PlatformSession session;
  // Registering the forms registers the classes of their fields.
  (void)TSetupForm::StaticClass();
  (void)TWelcomeForm::StaticClass();
  (void)TInstallForm::StaticClass();
  (void)TExitForm::StaticClass();
  // Counts the comparisons really made; properties that are skipped do not add to it.
  int checked = 0;
  // A std::function and not auto, because the lambda calls itself for sub-objects and needs a name
  // it can capture.
  std::function<void(TPersistent&, const std::string&)> check = [&](TPersistent& o,
                                                                    const std::string& path) {
    for (const PropInfo* p : o.ClassType().Properties()) {
      if (p->kind == PropKind::Object) {
        // A sub-object has no default as a whole, so its own properties are checked instead and
        // the path grows with each level, for example from a class name to its Font and on to
        // Height. A sub-object that is null is passed over.
        if (TPersistent* sub = p->Object(o)) check(*sub, path + "." + p->name);
        continue;
      }
      // Nothing can be compared when no default is declared or the property cannot be read.
      // newValueDiffers marks the properties whose new value is meant to differ from the declared
      // one.
      if (!p->defaultValue || p->newValueDiffers || !p->get) continue;
      auto v = p->get(o);
      // Counted before the comparison, so a mismatch adds to the total as well.
      ++checked;
      EXPECT_TRUE(v && *v == *p->defaultValue)
          << path << "." << p->name << ": new " << (v ? v->ToText() : "<none>") << ", declared "
          << p->defaultValue->ToText();
    }
  };
  for (const ClassInfo* cls : RegisteredClasses()) {
    // A class without a create function cannot be made on its own and is left out.
    if (!cls->create) continue;
    // Made without an owner, so the unique_ptr alone deletes the object at the end of each round.
    std::unique_ptr<TComponent> object(cls->create(nullptr));
    check(*object, cls->name);
  }
  // If the classes were no longer registered, the loop would compare nothing and pass. At least 51
  // comparisons are required to rule that out.
  EXPECT_GT(checked, 50) << "the registry looks empty";
}
