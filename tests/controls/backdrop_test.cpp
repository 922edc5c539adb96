// The two decorations on the installer's real backdrop form, on the headless desktop: what the
// form resource makes of them, where the creation handler puts them, and the painting order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms.h"
#include "setup/controls/tcolrfad.h"
#include "setup/controls/trotate.h"
#include "setup/pages/main.h"
#include "tests/controls/paint_host.h"
#include "tests/controls/title_style.h"

namespace sd {
void RegisterSetupResources();
}

namespace {

using sd::headless::DrawOp;

// Builds the real form anew for each test. The desktop and session members are constructed before
// the constructor body runs, so both exist when the resources are registered and the form is
// created.
class BackdropTest : public ::testing::Test {
 protected:
  BackdropTest() {
    sd::RegisterSetupResources();
    sd::Application->CreateForm(SetupForm);
  }
  // SetupForm outlives the fixture, so it is cleared here lest a later test start with a pointer
  // to this test's form.
  ~BackdropTest() override { SetupForm = nullptr; }

  DesktopScope scope_;
  sd::PlatformSession session_;
};

TEST_F(BackdropTest, DecorationsAreCreatedFirstAndPlacedInTheCorner) {
  TSetupForm& form = *SetupForm;
  ASSERT_NE(form.ColorFade1, nullptr);
  ASSERT_NE(form.TitleLabel, nullptr);
  // With the count fixed at three, the index checks below cover the complete stacking order.
  ASSERT_EQ(form.ControlCount(), 3);
  EXPECT_EQ(form.Controls(0), form.ColorFade1) << "the fade lies beneath everything";
  EXPECT_EQ(form.Controls(1), form.TitleLabel);
  EXPECT_EQ(form.Controls(2), form.LuminaryLabel) << "the maker line lies on top";

  EXPECT_EQ(form.ColorFade1->BoundsRect(), form.ClientRect()) << "the fade covers the client area";
  EXPECT_EQ(form.ColorFade1->Direction(), TDirection::bdUp);
  EXPECT_EQ(form.ColorFade1->Color(), TBackClrs::clBlue);
  // The title starts at row 0 and is 57 high, so the maker line has to start at row 57.
  EXPECT_EQ(form.TitleLabel->BoundsRect(), sd::Bounds(0, 0, 469, 57));
  EXPECT_EQ(form.LuminaryLabel->BoundsRect(), sd::Bounds(0, 57, 143, 16))
      << "directly under the title";

  const TRotateLabel& title = *form.TitleLabel;
  EXPECT_EQ(title.Caption(), "Stardrift 3D Setup!");
  EXPECT_EQ(title.Font().Name(), "Britannic Bold");
  // Negative as in a Windows LOGFONT: the 48 is the character height, without the internal
  // leading.
  EXPECT_EQ(title.Font().Height(), -48);
  EXPECT_EQ(title.Font().Color(), sd::clWhite);
  EXPECT_EQ(title.Font().Style(), sd::TFontStyles{sd::fsBold});
  EXPECT_FALSE(title.ParentFont());
  EXPECT_TRUE(title.MyTransparent());
  ExpectBackdropTitleStyle(title.LabelStyle());
}

TEST_F(BackdropTest, PaintsFadeThenShadowedTitleThenMakerLine) {
  const std::vector<DrawOp> ops = scope_.Desktop().Paint(*SetupForm);
  // These hold positions in the paint log. If the last index of one group is below the first of
  // the next, the groups cannot interleave.
  std::vector<std::size_t> fills, title, maker;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const DrawOp& op = ops[i];
    if (op.kind == DrawOp::Kind::FillRect) fills.push_back(i);
    if (op.text == "Stardrift 3D Setup!") title.push_back(i);
    if (op.text == "by LUMINARY media") maker.push_back(i);
  }
  // At least 256 and not exactly, so fills painted before those of the fade do no harm.
  ASSERT_GE(fills.size(), 256u);
  ASSERT_EQ(title.size(), 2u) << "the shadow, then the face";
  ASSERT_FALSE(maker.empty());
  EXPECT_LT(fills.back(), title.front());
  EXPECT_LT(title.back(), maker.front());

  // The last 256 fills are taken as the fade's bands: out of 257 fills, the first band would be at
  // index 1.
  EXPECT_EQ(ops[fills[fills.size() - 256]].brushColor, sd::RGB(0, 0, 255)) << "blue at the top";
  EXPECT_EQ(ops[fills.back()].brushColor, sd::clBlack) << "black at the bottom";
  const DrawOp& shadow = ops[title[0]];
  const DrawOp& face = ops[title[1]];
  EXPECT_EQ(shadow.textColor, sd::clNavy);
  EXPECT_EQ(face.textColor, sd::clWhite);
  // Y grows downwards, so the shadow lies 5 to the right of the face and 5 above it.
  EXPECT_EQ(shadow.at, (sd::TPoint{face.at.X + 5, face.at.Y - 5}));
  EXPECT_STREQ(face.logFont.lfFaceName, "Britannic Bold") << "asked for by name all the same";
  EXPECT_EQ(face.logFont.lfOutPrecision, 7);
}

}  // namespace
