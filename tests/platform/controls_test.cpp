// Controls: alignment, tab order from a form resource, radio groups, fonts from parents,
// labels that size themselves, and where an image draws its picture.
#include <gtest/gtest.h>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "platform/stream.h"
#include "tests/platform/desktop_scope.h"

using namespace sd;

namespace {
// The desktop comes before the form because members are built in declaration order and the form
// needs the session's Application as its owner. Nothing here deletes the form; its owner frees it
// when the desktop scope ends.
struct Controls : ::testing::Test {
  platform_test::DesktopScope desktop;
  TForm* form = new TForm(Application);
  // The form owns whatever this creates, even when the parent is a panel inside it. The parent
  // alone decides where the control sits, which radio group it joins and whose font it takes.
  template <class T>
  T* make(const char* name, TWinControl* parent) {
    T* c = new T(form);
    c->SetName(name);
    c->SetParent(parent);
    return c;
  }
};
}  // namespace

TEST_F(Controls, ClientAlignedControlFollowsItsParent) {
  TPanel* panel = make<TPanel>("Panel", form);
  panel->SetBounds(10, 10, 200, 100);
  TLabel* fill = make<TLabel>("Fill", panel);
  fill->SetAlign(alClient);
  // The bounds are relative to the panel, so the panel's own offset of 10, 10 does not show in
  // them.
  EXPECT_EQ(fill->BoundsRect(), Rect(0, 0, 200, 100));
  panel->SetBounds(0, 0, 640, 480);
  EXPECT_EQ(fill->BoundsRect(), Rect(0, 0, 640, 480));
  fill->SetBounds(5, 5, 1, 1);
  EXPECT_EQ(fill->BoundsRect(), Rect(0, 0, 640, 480)) << "moving it by hand snaps back";
}

// The buttons are listed out of order on purpose: when Third is read it is the only child, so
// position 2 does not exist yet. The numbers can only be honoured once all four children are
// there.
TEST_F(Controls, TabOrderFromAFormResourceIsAppliedAfterLoading) {
  ReadComponentResource(*form, R"(object Form1: TForm
  object Third: TButton
    TabOrder = 2
  end
  object Second: TButton
    TabOrder = 1
  end
  object First: TPanel
    TabOrder = 0
  end
  object Fourth: TButton
    TabOrder = 3
  end
end
)");
  std::vector<std::string> order;
  for (TWinControl* w : form->TabList()) order.push_back(w->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
  EXPECT_EQ(dynamic_cast<TWinControl*>(form->FindComponent("Third"))->TabOrder(), 2);
}

TEST_F(Controls, RadioButtonsInOneParentExcludeEachOther) {
  TRadioButton* a = make<TRadioButton>("A", form);
  TRadioButton* b = make<TRadioButton>("B", form);
  TPanel* other = make<TPanel>("Other", form);
  TRadioButton* c = make<TRadioButton>("C", other);
  int clicksA = 0, clicksB = 0;
  a->OnClick = [&](TObject*) { ++clicksA; };
  b->OnClick = [&](TObject*) { ++clicksB; };
  a->SetChecked(true);
  c->SetChecked(true);
  b->Click();
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked()) << "another parent is another group";
  b->Click();
  // Checking A from code and then losing the mark to B run A's OnClick just once between them.
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1) << "clicking a checked button does not run OnClick again";
}

TEST_F(Controls, FontsComeFromTheParentUntilSetThemselves) {
  form->Font().SetHeight(-11);
  TLabel* plain = make<TLabel>("Plain", form);
  TLabel* own = make<TLabel>("Own", form);
  // Changing one attribute detaches the whole font, not only its height: the later change of name
  // on the form does not reach this label until ParentFont is turned on again.
  own->Font().SetHeight(-13);
  EXPECT_FALSE(own->ParentFont());
  form->Font().SetName("Arial");
  EXPECT_EQ(plain->Font().Name(), "Arial");
  EXPECT_EQ(plain->Font().Height(), -11);
  EXPECT_TRUE(plain->ParentFont());
  EXPECT_EQ(own->Font().Name(), "MS Sans Serif");
  own->SetParentFont(true);
  EXPECT_EQ(own->Font().Name(), "Arial");
}

TEST_F(Controls, LabelsSizeThemselvesOnlyWithAutoSize) {
  TLabel* wrap = make<TLabel>("Wrap", form);
  wrap->SetWordWrap(true);
  // The width of 60 has to be in place before the caption, since it is the width the text is
  // wrapped to; only the height then grows.
  wrap->SetBounds(0, 0, 60, 10);
  wrap->SetCaption("a caption long enough to need several lines");
  EXPECT_EQ(wrap->Width(), 60) << "a wrapped label keeps its width";
  EXPECT_GT(wrap->Height(), 10);
  TLabel* line = make<TLabel>("Line", form);
  line->SetCaption("&One line");
  // The ampersand marks the accelerator and takes no room, so the expected width is that of the
  // text without it.
  EXPECT_EQ(line->Width(), GetBackend().MeasureText(line->Font(), "One line", 0, false).cx);
  TLabel* fixed = make<TLabel>("Fixed", form);
  fixed->SetAutoSize(false);
  fixed->SetBounds(1, 2, 30, 40);
  fixed->SetCaption("a caption long enough to need several lines");
  EXPECT_EQ(fixed->BoundsRect(), Bounds(1, 2, 30, 40));
}

TEST_F(Controls, ImagesStretchBitmapsAndDrawIconsAtTheirSize) {
  // A minimal 148 x 317 bitmap header and a 32 x 32 icon directory: enough to place them.
  std::vector<std::uint8_t> bmp(54, 0);
  // The sizes are little-endian: 317 is stored as 61 in byte 22 and 1 in byte 23, as 61 + 256 =
  // 317.
  bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 148, bmp[22] = 317 & 0xFF, bmp[23] = 317 >> 8;
  bmp[28] = 4, bmp[30] = 2;
  std::vector<std::uint8_t> ico(22, 0);
  // The single directory entry starts at byte 6, with the width and height in one byte each.
  ico[2] = 1, ico[4] = 1, ico[6] = 32, ico[7] = 32, ico[12] = 4;
  auto side = std::make_shared<TGraphic>(bmp);
  auto icon = std::make_shared<TGraphic>(ico);
  EXPECT_EQ(side->Compression(), 2) << "run-length, 4 bits";
  TImage* image = make<TImage>("Image", form);
  image->SetBounds(18, 12, 119, 259);
  image->SetStretch(true);
  image->Picture().Assign(side);
  EXPECT_EQ(image->DestRect(), Rect(0, 0, 119, 259));
  image->SetStretch(false);
  // Without stretching the picture keeps its own size, even where that is larger than the 119 x
  // 259 control.
  EXPECT_EQ(image->DestRect(), Rect(0, 0, 148, 317));
  image->SetBounds(158, 14, 37, 39);
  image->Picture().Assign(icon);
  EXPECT_EQ(image->DestRect(), Rect(0, 0, 32, 32));
  image->SetStretch(true);
  EXPECT_EQ(image->DestRect(), Rect(0, 0, 32, 32)) << "an icon is never stretched";
  // Sixty zero bytes are long enough for either header but carry neither the BM mark nor an icon's
  // type, so the content is what gets refused.
  EXPECT_THROW(TGraphic(std::vector<std::uint8_t>(60, 0)), EReadError);
}
