/*
 * Checks the geometry of a turned caption as plain calculation: where the text output has to
 * start, which four-cornered box lies behind it, and which copies make up each 3D effect. The
 * first two take the control size, the text size and a turn made from an angle. The exact points
 * pin down how fractions are cut, since one pixel of difference fails a case.
 */
#include "setup/controls/label_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The title's box on the backdrop: 469 x 57, so its centre is (234, 28).
constexpr int kW = 469;
constexpr int kH = 57;

TEST(TextReferencePoint, CentresTheTurnedTextCell) {
  struct Case {
    int angle, tw, th;
    sd::TPoint expected;
    const char* why;
  };
  // At 40 degrees the half sizes 50 and 18.5 give x = 234 - 38 - 11 = 185; cutting the sum 50.19
  // just once would give 184. Likewise y = 28 + 32 - 14 = 46.
  const Case cases[] = {
      {0, 401, 55, {34, 1}, "0: cx - tw/2, cy - th/2"},
      {90, 401, 55, {207, 228}, "90: reads upwards, cos is not exactly 0"},
      {180, 401, 55, {434, 55}, "180: upside down"},
      {270, 401, 55, {261, -172}, "270: a tiny negative cos truncates to 0, not -1"},
      {40, 100, 37, {185, 46}, "40: each product truncated by itself, not the sum"},
      {135, 100, 37, {256, 76}, "135: negative products truncate toward zero"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextReferencePoint(kW, kH, c.tw, c.th, TurnOf(c.angle)), c.expected) << c.why;
  }
}

TEST(TextReferencePoint, HalvesTheControlByIntegerDivision) {
  // The centre is (7 / 2, 5 / 2) = (3, 2), and half the text size takes 1 from each.
  EXPECT_EQ(TextReferencePoint(7, 5, 2, 2, TurnOf(0)), (sd::TPoint{2, 1}));
}

TEST(BackgroundBox, EnlargesTheTextCellAndTurnsWithIt) {
  struct Case {
    int angle, tw, th;
    std::array<sd::TPoint, 4> expected;
    const char* why;
  };
  // At 40 degrees the half sides 55 and 22 put the first corner at x = 234 - 42 - 14 = 178 and y =
  // 28 + 35 - 16 = 47. The corners start at the text's own top left, so at 180 degrees the list
  // begins at the lower right.
  const Case cases[] = {
      {0, 100, 37, {{{179, 6}, {289, 6}, {289, 50}, {179, 50}}}, "0: 110 x 44 about the centre"},
      {0, 101, 38, {{{179, 6}, {289, 6}, {289, 50}, {179, 50}}}, "0: odd sizes give half pixels"},
      {40, 100, 37, {{{178, 47}, {262, -23}, {290, 9}, {206, 79}}}, "40: each product by itself"},
      {135, 100, 37, {{{257, 81}, {181, 5}, {211, -25}, {287, 51}}}, "135: toward zero"},
      {180, 100, 37, {{{289, 50}, {179, 50}, {179, 6}, {289, 6}}}, "180: the corners swap round"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackgroundBox(kW, kH, c.tw, c.th, TurnOf(c.angle)), c.expected) << c.why;
  }
}

TEST(CaptionDraws, EachEffectDrawsItsCopiesInOrder) {
  constexpr sd::TColor kFace = 0xFFFFFF, kLight = 0x00FF00, kDark = 0x800000;
  const sd::TPoint at{40, 20};
  struct Case {
    T3DEffectShort effect;
    int dx, dy;
    std::vector<CaptionDraw> expected;
    const char* why;
  };
  // The list is in painting order, and the face comes last so that it covers the copies. Sunken
  // and raised shift their copies by one pixel although the offsets given are 5 and -5; only the
  // shadowed effect uses those.
  const Case cases[] = {
      {T3DEffectShort::A3dNormal, 5, -5, {{kFace, {40, 20}}}, "normal: the face only"},
      {T3DEffectShort::A3dResit,
       5,
       -5,
       {{kLight, {41, 21}}, {kDark, {39, 19}}, {kFace, {40, 20}}},
       "sunken: light below-right, dark above-left"},
      {T3DEffectShort::A3dRaised,
       5,
       -5,
       {{kLight, {39, 19}}, {kDark, {41, 21}}, {kFace, {40, 20}}},
       "raised: light above-left, dark below-right"},
      {T3DEffectShort::A3dShadowed,
       5,
       -5,
       {{kDark, {45, 15}}, {kFace, {40, 20}}},
       "shadowed: dark 5 right and 5 up, no light copy"},
      {T3DEffectShort::A3dShadowed,
       -3,
       7,
       {{kDark, {37, 27}}, {kFace, {40, 20}}},
       "shadowed: the offsets are screen offsets"},
  };
  for (const Case& c : cases) {
    const CaptionLook look{c.effect, kFace, kLight, kDark, c.dx, c.dy};
    EXPECT_EQ(CaptionDraws(look, at), c.expected) << c.why;
  }
}

}  // namespace
