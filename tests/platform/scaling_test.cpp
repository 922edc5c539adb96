// Forms scaled to the screen's density as they load: when a resource is scaled and when it is
// left alone, edges that meet, fonts of the control's own and inherited ones, labels that size
// themselves, aligned children, and the ratio pictures are drawn at.
#include <gtest/gtest.h>

#include <string>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/scaling.h"
#include "platform/stdctrls.h"
#include "platform/stream.h"
#include "tests/platform/desktop_scope.h"

using namespace sd;

namespace {

// A form read from a resource and scaled as TCustomForm::InitializeForm does it.
struct Loaded {
  // Owned by Application, so the form goes when the desktop scope ends. A scope with its density
  // already set must therefore exist before a Loaded is made, and must outlive its use.
  TForm* form = new TForm(Application);
  explicit Loaded(const std::string& text) {
    ReadComponentResource(*form, text);
    // Scaling comes after the whole resource has been read, when the form's density, the Scaled
    // flag and all the child controls are known.
    ScaleFormToScreen(*form);
  }
  template <class T>
  T& get(const char* name) {
    // The name must exist on the form and be of class T or derived from it, since the result of
    // the cast is dereferenced at once.
    return *dynamic_cast<T*>(form->FindComponent(name));
  }
};

// The lines passed in go directly under the form's header, so each needs its own indentation and
// line end. The button names no font, which lets a test see the form's scaled one arrive in it.
std::string resource(const std::string& formLines) {
  return "object Form1: TForm\n" + formLines +
         "  ClientWidth = 200\n"
         "  ClientHeight = 100\n"
         "  Font.Height = -11\n"
         "  object Button1: TButton\n"
         "    Left = 10\n"
         "    Top = 20\n"
         "    Width = 75\n"
         "    Height = 25\n"
         "  end\n"
         "end\n";
}

}  // namespace

TEST(Scaling, AFormIsScaledOnlyFromADensityItNamesAndOnlyWhenScaled) {
  struct Case {
    const char* what;
    int screen;
    const char* lines;  // of the form, before the rest
    TRect button;
    int clientWidth;
    int fontHeight;
    int pixelsPerInch;  // afterwards
  };
  // Edges are scaled, not sizes. From 96 to 144 the button's right edge is (10 + 75) * 1.5 =
  // 127.5, which becomes 128, and its bottom 45 * 1.5 = 67.5 becomes 68. Font heights round away
  // from zero at a half: -16.5 gives -17. From 144 to 96, the left edge 6.67 becomes 7 and the top
  // 13.33 becomes 13.
  const Case cases[] = {
      {"designed at 96, shown at 96: unchanged", 96, "  PixelsPerInch = 96\n",
       Bounds(10, 20, 75, 25), 200, -11, 96},
      {"designed at 96, shown at 144: half as large again", 144, "  PixelsPerInch = 96\n",
       Rect(15, 30, 128, 68), 300, -17, 144},
      {"designed at 120, shown at 144: six fifths", 144, "  PixelsPerInch = 120\n",
       Rect(12, 24, 102, 54), 240, -13, 144},
      {"designed at 144, shown at 96: two thirds", 96, "  PixelsPerInch = 144\n",
       Rect(7, 13, 57, 30), 133, -7, 96},
      {"no density named: taken to be the screen's", 144, "", Bounds(10, 20, 75, 25), 200, -11,
       144},
      {"Scaled off: left as designed", 144, "  PixelsPerInch = 96\n  Scaled = False\n",
       Bounds(10, 20, 75, 25), 200, -11, 96},
  };
  for (const Case& c : cases) {
    // A new desktop for each case, because the density has to be in place before the form is
    // created and read.
    platform_test::DesktopScope desktop;
    desktop->SetPixelsPerInch(c.screen);
    Loaded loaded(resource(c.lines));
    EXPECT_EQ(loaded.get<TButton>("Button1").BoundsRect(), c.button) << c.what;
    EXPECT_EQ(loaded.form->ClientWidth(), c.clientWidth) << c.what;
    EXPECT_EQ(loaded.form->Font().Height(), c.fontHeight) << c.what;
    EXPECT_EQ(loaded.get<TButton>("Button1").Font().Height(), c.fontHeight)
        << c.what << ": the button takes the form's font";
    EXPECT_EQ(loaded.form->PixelsPerInch(), c.pixelsPerInch) << c.what;
  }
}

TEST(Scaling, ControlsThatMeetStillMeetAndNoneOverlaps) {
  platform_test::DesktopScope desktop;
  desktop->SetPixelsPerInch(144);
  // One pixel wide each, edge to edge: scaling left and width apart would give 2 + 2, and the
  // first would cover the second's first pixel.
  Loaded loaded(R"(object Form1: TForm
  PixelsPerInch = 96
  object A: TPanel
    Left = 1
    Width = 1
  end
  object B: TPanel
    Left = 2
    Width = 1
  end
  object C: TPanel
    Left = 3
    Width = 1
  end
  object D: TPanel
    Left = 5
    Width = 1
  end
end
)");
  // At 1.5 the edges 1, 2, 3 and 4 become 2, 3, 5 and 6. A is then 2 to 3, B 3 to 5 and C 5 to 6:
  // a shared edge is rounded once to one value, at the price of B being a pixel wider than its
  // neighbours.
  int a = loaded.get<TPanel>("A").BoundsRect().Right;
  EXPECT_EQ(a, loaded.get<TPanel>("B").Left()) << "A meets B";
  EXPECT_EQ(loaded.get<TPanel>("B").BoundsRect().Right, loaded.get<TPanel>("C").Left())
      << "B meets C";
  // C ends at 6, while D starts at 5 * 1.5 = 7.5, rounded to 8, so two pixels stay free.
  EXPECT_GT(loaded.get<TPanel>("D").Left(), loaded.get<TPanel>("C").BoundsRect().Right)
      << "the gap between C and D stays open";
  for (const char* name : {"A", "B", "C", "D"})
    EXPECT_GE(loaded.get<TPanel>(name).Width(), 1) << name << " does not vanish";
}

TEST(Scaling, OwnFontsScaleOnceAndInheritedOnesComeFromTheScaledParent) {
  platform_test::DesktopScope desktop;
  desktop->SetPixelsPerInch(192);
  Loaded loaded(R"(object Form1: TForm
  PixelsPerInch = 96
  Font.Height = -11
  object Panel1: TPanel
    object Inherits: TLabel
      Caption = 'x'
    end
    object Own: TLabel
      Caption = 'x'
      Font.Height = -13
      ParentFont = False
    end
    object Cell: TLabel
      Caption = 'x'
      Font.Height = 16
      ParentFont = False
    end
  end
end
)");
  struct Row {
    const char* name;
    int height;
    bool parentFont;
  };
  // The factor is 192 / 96 = 2. Inherits ends at -22; scaling it again on top of its parent's font
  // would give -44. Cell has a positive height, and scaling keeps the sign.
  const Row rows[] = {
      {"Panel1", -22, true}, {"Inherits", -22, true}, {"Own", -26, false}, {"Cell", 32, false}};
  for (const Row& r : rows) {
    // Looked up as the common base class, so one loop covers the panel and the labels.
    auto& c = loaded.get<TControl>(r.name);
    EXPECT_EQ(c.Font().Height(), r.height) << r.name;
    EXPECT_EQ(c.ParentFont(), r.parentFont) << r.name;
  }
}

TEST(Scaling, ALabelThatSizesItselfMeasuresItsTextInItsScaledBox) {
  // The headless measure: a line is the height plus a quarter, characters half the height.
  const char* text = R"(object Form1: TForm
  PixelsPerInch = 96
  Font.Height = -12
  object Wrapped: TLabel
    Left = 10
    Width = 60
    Caption = 'aaaaaaaaaa bbbbbbbbbb'
    WordWrap = True
  end
  object Line: TLabel
    Left = 10
    Top = 50
    Caption = 'aaaa'
  end
end
)";
  // Both densities use one resource: the first shows the layout as designed, the second that it
  // breaks into the same lines after scaling.
  for (int dpi : {96, 144}) {
    platform_test::DesktopScope desktop;
    desktop->SetPixelsPerInch(dpi);
    Loaded loaded(text);
    auto& wrapped = loaded.get<TLabel>("Wrapped");
    auto& line = loaded.get<TLabel>("Line");
    int h = dpi == 96 ? 12 : 18;
    // Rounds the quarter up: 12 + 15 / 4 gives 15, and 18 + 21 / 4 gives 23.
    int lineHeight = h + (h + 3) / 4;
    std::string at = " at " + std::to_string(dpi) + " dpi";
    EXPECT_EQ(wrapped.Width(), dpi == 96 ? 60 : 90) << at;
    // Each word has ten characters, 6 wide at 96 and 9 at 144, so it fills the box of 60 or 90
    // exactly. Measuring the larger text in the old box of 60 would not fit a word on its line.
    EXPECT_EQ(wrapped.Height(), 2 * lineHeight) << "two lines, as designed" << at;
    // Half the height for each of four characters: 24 at 96 and 36 at 144.
    EXPECT_EQ(line.Width(), 4 * ((h * 5 + 5) / 10)) << at;
    EXPECT_EQ(line.Height(), lineHeight) << at;
    EXPECT_EQ(line.Top(), dpi == 96 ? 50 : 75) << at;
  }
}

TEST(Scaling, AClientAlignedChildFillsTheScaledClientArea) {
  platform_test::DesktopScope desktop;
  desktop->SetPixelsPerInch(120);
  Loaded loaded(R"(object Form1: TForm
  PixelsPerInch = 96
  BorderStyle = bsDialog
  ClientWidth = 534
  ClientHeight = 335
  object Fill: TPanel
    Align = alClient
  end
end
)");
  // The client size is scaled by 120 / 96 = 1.25: 534 gives 667.5, rounded to 668, and 335 gives
  // 418.75, rounded to 419.
  EXPECT_EQ(loaded.form->ClientRect(), Rect(0, 0, 668, 419));
  // Alignment decides the panel's bounds, so they must equal the form's rounded client area with
  // no pixel left over at the edges.
  EXPECT_EQ(loaded.get<TPanel>("Fill").BoundsRect(), loaded.form->ClientRect());
}

TEST(Scaling, ThePictureRatioCombinesAndReduces) {
  TScaleRatio ratio;
  EXPECT_EQ(ratio.Apply(32), 32) << "a new ratio is one";
  // Multiplies the ratio by 144 / 96, which is 3 / 2, so 5 becomes 7.5 and is rounded to 8.
  ratio.Combine(144, 96);
  EXPECT_EQ(ratio.Apply(32), 48);
  EXPECT_EQ(ratio.Apply(5), 8) << "halves go up";
  // The factors are combined before anything is rounded. Going there and back therefore gives
  // exactly 1 / 1 after reduction, and repeated changes of density do not add up errors.
  ratio.Combine(96, 144);
  EXPECT_EQ(ratio.Apply(31), 31) << "scaled there and back is one again";
  EXPECT_EQ(ratio.Multiplier(), 1);
  EXPECT_EQ(ratio.Divider(), 1);
  // A zero multiplier would make every picture vanish, so the ratio keeps its previous value.
  ratio.Combine(0, 96);
  EXPECT_EQ(ratio.Apply(32), 32) << "a ratio of nothing is ignored";
}
