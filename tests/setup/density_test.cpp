// The pages on screens of 96, 120, 144 and 192 pixels per inch: the forms are designed at 96
// and scaled as they load, so every length becomes length x dpi / 96 (rounded, halves up), edge
// by edge; the backdrop still covers the screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "setup/controls/tcolrfad.h"
#include "setup/controls/trotate.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/main.h"
#include "setup/pages/welcome.h"
#include "setup/setup.h"
#include "tests/setup/run_setup.h"

using namespace setup_test;
using namespace sd;
using sd::headless::DrawOp;

namespace {

// Factors of 1, 1.25, 1.5 and 2. Tests that take their expectations from the forms loaded at 96
// loop over the other three only.
const int kDensities[] = {96, 120, 144, 192};

// A length designed at 96 on a screen of `dpi`, worked out here by hand: halves go away from
// zero.
int scaled(int length, int dpi) {
  // Integer division cuts towards zero, so a negative length is scaled as its positive twin. At
  // 120 dpi 2 gives (240 + 48) / 96 = 3, and -2 gives -3; without this line -2 would give -192 /
  // 96 = -2.
  if (length < 0) return -scaled(-length, dpi);
  return (length * dpi + 48) / 96;
}

// Scales the edges and lets the size follow, so controls that share an edge still share it. The
// width may then differ by a pixel from the scaled width: left 1 and width 1 at 144 dpi give edges
// 2 and 3, a width of 1, where scaled(1, 144) is 2.
TRect scaledEdges(int left, int top, int width, int height, int dpi) {
  return Rect(scaled(left, dpi), scaled(top, dpi), scaled(left + width, dpi),
              scaled(top + height, dpi));
}

// The four forms made as start-up makes them, on a desktop of that density.
class FormsAt {
 public:
  explicit FormsAt(int dpi) {
    desktop_->SetPixelsPerInch(dpi);
    forms_ = std::make_unique<SetupForms>();
  }

  sd::headless::Desktop& Desktop() { return *desktop_; }
  TCustomForm& Form(const std::string& name) { return forms_->Form(name); }
  template <class T>
  T& Control(const std::string& form, const std::string& name) {
    auto* c = dynamic_cast<T*>(Form(form).FindComponent(name));
    if (!c) throw std::runtime_error("no control " + form + "." + name);
    return *c;
  }

 private:
  FreshDesktop desktop_{1024, 768};
  std::unique_ptr<SetupForms> forms_;
};

// SetupForm is left out: it is the backdrop, sized from the screen and not by scaling.
const char* const kPages[] = {"WelcomeForm", "InstallForm", "ExitForm"};

}  // namespace

TEST(Density, PagesKeepTheirSizeInInchesAndTheBackdropCoversTheScreen) {
  struct Row {
    int dpi;
    int clientWidth, clientHeight;
  };
  // 534 x 335 as designed.
  const Row rows[] = {{96, 534, 335}, {120, 668, 419}, {144, 801, 503}, {192, 1068, 670}};
  for (const Row& r : rows) {
    FormsAt forms(r.dpi);
    std::string at = " at " + std::to_string(r.dpi) + " dpi";
    for (const char* page : kPages) {
      TCustomForm& f = forms.Form(page);
      EXPECT_EQ(f.ClientWidth(), r.clientWidth) << page << at;
      EXPECT_EQ(f.ClientHeight(), r.clientHeight) << page << at;
      EXPECT_EQ(f.PixelsPerInch(), r.dpi) << page << at << ": now at the screen's density";
      EXPECT_EQ(f.TextHeight(), scaled(13, r.dpi)) << page << at;
    }
    EXPECT_EQ(SetupForm->Width(), 1024) << "the backdrop is sized from the screen" << at;
    EXPECT_EQ(SetupForm->Height(), 768) << "the backdrop is sized from the screen" << at;
    EXPECT_EQ(SetupForm->ColorFade1->BoundsRect(), SetupForm->ClientRect())
        << "the fade covers the backdrop's client area" << at;
  }
}

TEST(Density, ControlsSitAtTheirScaledEdges) {
  // Every control of the pages as designed (loaded at 96, where nothing scales) and the maker
  // line that the backdrop's creation handler places.
  struct Designed {
    TRect box;
    bool sizesItself, wraps;
  };
  // Visits the controls of the three pages; components that are not controls drop out at the cast.
  // Of the backdrop's own controls only LuminaryLabel is visited.
  auto each = [](FormsAt& forms, const std::function<void(const std::string&, TControl&)>& f) {
    for (const char* page : kPages) {
      TCustomForm& form = forms.Form(page);
      for (int j = 0; j < form.ComponentCount(); ++j)
        if (auto* c = dynamic_cast<TControl*>(form.Components(j)))
          f(std::string(page) + "." + c->Name(), *c);
    }
    f("SetupForm.LuminaryLabel", *SetupForm->LuminaryLabel);
  };
  std::map<std::string, Designed> designed;
  {
    FormsAt forms(96);
    each(forms, [&](const std::string& name, TControl& c) {
      auto* label = dynamic_cast<TCustomLabel*>(&c);
      // Anything but a label gets false for both flags and is held to its whole box.
      designed[name] = {c.BoundsRect(), label && label->AutoSize(), label && label->WordWrap()};
    });
  }
  // One box known in advance shows that the first pass really recorded the design, before the rest
  // is compared with it.
  ASSERT_EQ(designed.at("InstallForm.DirButton").box, Bounds(176, 82, 89, 25));
  for (int dpi : {120, 144, 192}) {
    FormsAt forms(dpi);
    std::string at = " at " + std::to_string(dpi) + " dpi";
    int seen = 0;
    each(forms, [&](const std::string& name, TControl& c) {
      std::string where = name + at;
      // A failed ASSERT leaves only this lambda, before at() could throw; the walk goes on with
      // the next control.
      ASSERT_TRUE(designed.count(name)) << where;
      const Designed& d = designed.at(name);
      const TRect& b = d.box;
      // DirButton at 120 dpi: its edges 176, 82, 265 and 107 become 220, 103, 331 and 134.
      TRect want = scaledEdges(b.Left, b.Top, b.Width(), b.Height(), dpi);
      ++seen;
      if (!d.sizesItself) {
        EXPECT_EQ(c.BoundsRect(), want) << where;
        return;
      }
      // A label that sizes itself keeps its scaled place; a wrapped one its scaled width.
      EXPECT_EQ(c.Left(), want.Left) << where;
      EXPECT_EQ(c.Top(), want.Top) << where;
      if (d.wraps) {
        EXPECT_EQ(c.Width(), want.Width()) << where;
      }
    });
    // Catches a control that is missing at this density, which the walk alone would pass over.
    // Names must be unique, since two controls of one name would share an entry but count twice.
    EXPECT_EQ(seen, static_cast<int>(designed.size())) << at;
  }
}

TEST(Density, NeighboursKeepTheirSpacing) {
  // Side by side on each page: the buttons of the bottom row, and on the install page the
  // directory button before its field and each radio button before its note.
  struct Pair {
    const char* form;
    const char* left;
    const char* right;
  };
  const Pair pairs[] = {
      {"WelcomeForm", "BackButton", "NextButton"},
      {"WelcomeForm", "NextButton", "CancelButton"},
      {"InstallForm", "BackButton", "InstallButton"},
      {"InstallForm", "InstallButton", "ExitButton"},
      {"InstallForm", "DirButton", "DirName"},
      {"InstallForm", "FullRadioButton", "Label4"},
      {"InstallForm", "MinRadioButton", "Label1"},
      {"InstallForm", "RequiredEdit", "Label3"},
      {"InstallForm", "Label3", "AvailableEdit"},
      {"ExitForm", "BackButton", "ExitButton"},
  };
  // Keyed by form and left control, so a left control may stand in only one pair per form.
  std::map<std::string, int> designed;
  {
    FormsAt forms(96);
    for (const Pair& p : pairs)
      designed[std::string(p.form) + p.left] =
          forms.Control<TControl>(p.form, p.right).Left() -
          forms.Control<TControl>(p.form, p.left).BoundsRect().Right;
  }
  for (int dpi : {120, 144, 192}) {
    FormsAt forms(dpi);
    for (const Pair& p : pairs) {
      std::string where = std::string(p.form) + "." + p.left + " to " + p.right + " at " +
                          std::to_string(dpi) + " dpi";
      int gap = forms.Control<TControl>(p.form, p.right).Left() -
                forms.Control<TControl>(p.form, p.left).BoundsRect().Right;
      // The ideal gap in 96ths of a pixel, which avoids fractions. Each of the two edges may round
      // by half a pixel, so the gap may be off by one, or 96. A designed gap of 6 at 120 dpi gives
      // 720, that is 7.5 pixels: 7 and 8 pass, 6 and 9 do not.
      int exact = designed[std::string(p.form) + p.left] * dpi;
      EXPECT_GE(gap * 96, exact - 96) << where << ": gap " << gap;
      EXPECT_LE(gap * 96, exact + 96) << where << ": gap " << gap;
      EXPECT_GT(gap, 0) << where << ": they must not touch or overlap";
    }
  }
}

// The free space is the drive's true figure in Kb: the field holds an 11-digit one (99 TB) with
// its unit, and the edit's borders and margins, at every density; so does the box it sits in.
TEST(Density, TheLargestFreeSpaceFitsItsField) {
  const std::string largest = "99999999999 Kb";
  for (int dpi : kDensities) {
    FormsAt forms(dpi);
    std::string at = " at " + std::to_string(dpi) + " dpi";
    auto& field = forms.Control<TEdit>("InstallForm", "AvailableEdit");
    // Measured in the field's own font, already scaled, so text, chrome and width are all pixels
    // of this density.
    int text = forms.Desktop().MeasureText(field.Font(), largest, 0, false).cx;
    int chrome = scaled(8, dpi);  // two borders of 2 and two margins of 2
    EXPECT_LE(text + chrome, field.Width()) << largest << at;
    // The field's bounds are relative to its parent, so its right edge is compared with the
    // parent's client width.
    auto& box = *field.Parent();
    EXPECT_LE(field.BoundsRect().Right, box.ClientWidth() - scaled(8, dpi))
        << "the field stays inside its box" << at;
  }
}

TEST(Density, FontsScaleOnceAndInheritedOnesFollowTheirParent) {
  // Every font height of every control, as designed.
  std::map<std::string, std::pair<int, bool>> designed;
  // Unlike the walk over the pages above, this one takes every form on the screen, the backdrop
  // included, and the forms' own fonts. It goes through the global Screen, so a FormsAt must be
  // alive when it is called.
  auto each = [](const std::function<void(const std::string&, TControl&)>& f) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm& form = *Screen->Forms(i);
      f(form.Name(), form);
      for (int j = 0; j < form.ComponentCount(); ++j)
        if (auto* c = dynamic_cast<TControl*>(form.Components(j)))
          f(form.Name() + "." + c->Name(), *c);
    }
  };
  {
    FormsAt forms(96);
    each([&](const std::string& name, TControl& c) {
      designed[name] = {c.Font().Height(), c.ParentFont()};
    });
  }
  // Font heights are negative and round away from zero: -13 becomes -16 at 120 dpi and -20 at 144.
  // An inherited font scaled a second time after its parent's would show as -30 at 144.
  ASSERT_EQ(designed.at("InstallForm.FullRadioButton").first, -13);
  for (int dpi : {120, 144, 192}) {
    FormsAt forms(dpi);
    int seen = 0;
    each([&](const std::string& name, TControl& c) {
      std::string where = name + " at " + std::to_string(dpi) + " dpi";
      ASSERT_TRUE(designed.count(name)) << where;
      auto [height, parentFont] = designed.at(name);
      EXPECT_EQ(c.Font().Height(), scaled(height, dpi)) << where;
      // Scaling must not turn an inherited font into one of the control's own.
      EXPECT_EQ(c.ParentFont(), parentFont) << where;
      ++seen;
    });
    EXPECT_EQ(seen, static_cast<int>(designed.size()));
  }
}

TEST(Density, PicturesScaleWithTheirBoxes) {
  for (int dpi : kDensities) {
    FormsAt forms(dpi);
    std::string at = " at " + std::to_string(dpi) + " dpi";
    // 32, 40, 48 and 64 pixels at the four densities.
    int icon = scaled(32, dpi);
    struct Row {
      const char* form;
      const char* image;
    };
    for (const Row& r : {Row{"WelcomeForm", "IconImage"}, Row{"ExitForm", "IconImage"},
                         Row{"InstallForm", "Image2"}})
      EXPECT_EQ(forms.Control<TImage>(r.form, r.image).DestRect(), Bounds(0, 0, icon, icon))
          << r.form << "." << r.image << at << ": the icon in the box's top-left corner";
    for (const char* page : kPages) {
      auto& side = forms.Control<TImage>(page, "SetupImage");
      EXPECT_EQ(side.DestRect(), side.ClientRect()) << page << at << ": stretched to its box";
    }
    TBitBtn& dir = *InstallForm->DirButton;
    // The size drawn scales, while the source rectangle below counts pixels of the bitmap and
    // stays 16 x 16. The outer parentheses keep the comma within the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(dir.GlyphSize(), (TSize{scaled(16, dpi), scaled(16, dpi)})) << at;
    EXPECT_EQ(dir.GlyphSourceRect(), Bounds(0, 0, 16, 16)) << "the image drawn is still the first";
    EXPECT_EQ(dir.Spacing(), scaled(4, dpi)) << at;
    EXPECT_EQ(InstallForm->GroupsComboBox->ItemHeight(), scaled(16, dpi)) << at;
  }
}

TEST(Density, TheTitleKeepsItsShadowInProportionOverAFadeThatCoversTheScreen) {
  for (int dpi : kDensities) {
    FormsAt forms(dpi);
    std::string at = " at " + std::to_string(dpi) + " dpi";
    const TLabelStyle& style = SetupForm->TitleLabel->LabelStyle();
    // Positive across and negative down: the shadow lies to the right of the face and above it, by
    // 6 pixels each way at 120 dpi.
    EXPECT_EQ(style.AHShadeOffSet(), scaled(5, dpi)) << at;
    EXPECT_EQ(style.AVShadeOffSet(), scaled(-5, dpi)) << at;
    EXPECT_EQ(SetupForm->TitleLabel->Font().Height(), scaled(-48, dpi)) << at;
    // The label is designed at 6, 8 with a size of 469 x 57. Its size comes from edges scaled at
    // that place, before the move: at 120 dpi 594 - 8 = 586 wide and 81 - 10 = 71 high.
    EXPECT_EQ(SetupForm->TitleLabel->BoundsRect(), Rect(0, 0, scaled(6 + 469, dpi) - scaled(6, dpi),
                                                        scaled(8 + 57, dpi) - scaled(8, dpi)))
        << at << ": moved into the corner";

    // The operations are taken in the order they are painted, which tells the shadow from the face
    // and the first band from the last.
    std::vector<DrawOp> ops = forms.Desktop().Paint(*SetupForm);
    std::vector<const DrawOp*> title, bands;
    for (const DrawOp& op : ops) {
      if (op.text == "Stardrift 3D Setup!") title.push_back(&op);
      // Only a fill as wide as the client area counts as a band of the fade.
      if (op.kind == DrawOp::Kind::FillRect && op.rect.Width() == SetupForm->ClientWidth())
        bands.push_back(&op);
    }
    // Both entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(title.size(), 2u) << at << ": the shadow, then the face";
    EXPECT_EQ(title[0]->at.X - title[1]->at.X, scaled(5, dpi)) << at;
    EXPECT_EQ(title[0]->at.Y - title[1]->at.Y, scaled(-5, dpi)) << at;
    ASSERT_FALSE(bands.empty()) << at;
    EXPECT_EQ(bands.front()->rect.Top, 0) << at;
    EXPECT_EQ(bands.back()->rect.Bottom, SetupForm->ClientHeight())
        << at << ": the bands tile the whole client area";
  }
}

// At 96 dpi the window is 540 x 360 with its frame, so it stands at (1024 - 540) / 2 = 242 and
// (768 - 360) / 2 = 204. At 144 dpi 108.5 is cut to 108. At 192 dpi centring would put the left
// edge at -25, so it is held at 0, while the height of 695 still centres at 36.
TEST(Density, APageKeepsItsCaptionOnTheScreen) {
  struct Row {
    int dpi;
    int left, top;
    const char* expect;
  };
  // Headless frames add 3 pixels at the sides and the bottom and 22 above the client area.
  const Row rows[] = {
      {96, 242, 204, "centred"},
      {144, 108, 120, "centred"},
      {192, 0, 36, "1074 pixels wide: its left edge on the screen's, centred vertically"},
  };
  for (const Row& r : rows) {
    FormsAt forms(r.dpi);
    WelcomeForm->Show();
    EXPECT_EQ(WelcomeForm->Left(), r.left) << r.expect << " at " << r.dpi << " dpi";
    EXPECT_EQ(WelcomeForm->Top(), r.top) << r.expect << " at " << r.dpi << " dpi";
    WelcomeForm->Hide();
  }
}
