/*
 * Checks the arithmetic behind the fade without any window: the palette, the colour ramp between
 * two ends, the span of each band, and the plan that joins them into a list of coloured
 * rectangles. The plan has a fixed number of bands whatever the size of the control, so small
 * controls get empty bands. The tiling test therefore replays whole plans into a FadeStrip over
 * many lengths and also checks the spans that divide a length.
 */
#include "setup/controls/fade_bands.h"

#include "tests/controls/fade_strip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using sd::TColor;
constexpr TColor rgb(int r, int g, int b) {
  return sd::RGB(r, g, b);
}

TEST(FadePalette, EachNameHasItsSaturatedColour) {
  struct Case {
    TBackClrs name;
    TColor value;
  };
  const Case cases[] = {
      {TBackClrs::clRed, rgb(255, 0, 0)},       {TBackClrs::clLime, rgb(0, 255, 0)},
      {TBackClrs::clYellow, rgb(255, 255, 0)},  {TBackClrs::clBlue, rgb(0, 0, 255)},
      {TBackClrs::clFuchsia, rgb(255, 0, 255)}, {TBackClrs::clAqua, rgb(0, 255, 255)},
      {TBackClrs::clWhite, rgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FadePaletteColor(c.name), c.value) << "ordinal " << static_cast<int>(c.name);
  }
}

TEST(FadeRamp, RoundsEachChannelToNearest) {
  struct Case {
    TColor start, end;
    int step;
    TColor expected;
    const char* why;
  };
  // A channel moves by (end - start) * step / 255, rounded to nearest. In the last case step 128
  // adds 10.04, -5.02 and 110.43 to (10, 20, 30), which gives (20, 15, 140).
  const Case cases[] = {
      {rgb(0, 0, 255), 0, 0, rgb(0, 0, 255), "step 0 is the start colour"},
      {rgb(0, 0, 255), 0, 255, 0, "step 255 is the end colour"},
      {rgb(0, 0, 255), 0, 100, rgb(0, 0, 155), "a full channel moves by one per step"},
      {0, rgb(200, 0, 0), 1, rgb(1, 0, 0), "0.78 rounds up, not down"},
      {rgb(200, 0, 0), 0, 1, rgb(199, 0, 0), "-0.78 rounds away from zero"},
      {rgb(10, 20, 30), rgb(30, 10, 250), 128, rgb(20, 15, 140), "channels ramp independently"},
  };
  for (const Case& c : cases) EXPECT_EQ(RampColor(c.start, c.end, c.step), c.expected) << c.why;
}

TEST(FadePlan, MirroredFadePaintsOuterHalfThenMirrorsInward) {
  const FadePlan plan = PlanFade(TDirection::bdHorzOut, TBackClrs::clRed, 10, 256);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(plan[i].rect.Top, i) << "fill " << i;
  // At height 256 each band is one row. Fills 0 to 127 go down from the top edge, then fill 128 is
  // row 255 in the colour of row 0, and fill 255 ends at row 128.
  for (int k = 0; k < 128; ++k) {
    EXPECT_EQ(plan[128 + k].rect.Top, 255 - k) << "fill " << 128 + k;
    EXPECT_EQ(plan[128 + k].color, plan[k].color) << "fill " << 128 + k;
  }
}

TEST(FadePlan, EmptyControlFillsNothing) {
  for (TDirection d :
       {TDirection::bdUp, TDirection::bdLeft, TDirection::bdHorzIn, TDirection::bdVertOut}) {
    for (auto [w, h] : {std::pair{0, 300}, std::pair{300, 0}, std::pair{0, 0}}) {
      // The plan keeps its entries even at size zero, so each rectangle itself has to be empty.
      for (const FadeBand& b : PlanFade(d, TBackClrs::clBlue, w, h)) {
        const bool empty = b.rect.Right <= b.rect.Left || b.rect.Bottom <= b.rect.Top;
        EXPECT_TRUE(empty) << "direction " << static_cast<int>(d) << ", " << w << " x " << h;
      }
    }
  }
}

// Whatever the size, each pixel row (column) is filled exactly once and the bands keep order.
TEST(FadePlan, BandsTileWithoutGapOrOverlap) {
  for (TDirection d :
       {TDirection::bdUp, TDirection::bdRight, TDirection::bdHorzIn, TDirection::bdVertOut}) {
    const bool columns = d == TDirection::bdRight || d == TDirection::bdVertOut;
    // Takes each length up to 600, which covers fewer pixels than bands, exactly 256 and the
    // uneven splits above it. Steps of 37 then sample the larger sizes up to 2080.
    for (int length = 0; length <= 2100; length += (length < 600 ? 1 : 37)) {
      const FadePlan plan = PlanFade(d, TBackClrs::clWhite, length, length);
      FadeStrip strip(length);
      // Fill indexes with at(), so a band that reaches past the control throws and fails the test.
      for (const FadeBand& band : plan) strip.Fill(band.rect, band.color, columns);
      for (int p = 0; p < length; ++p) {
        ASSERT_EQ(strip.fills[p], 1)
            << "direction " << static_cast<int>(d) << ", length " << length << ", pixel " << p;
      }
      // No span runs backwards and each ends where the next begins. With the first at 0 and the
      // last ending at the length, they divide it completely.
      for (int i = 0; i < kFadeBandCount; ++i) {
        const BandSpan span = FadeBandSpan(i, length);
        ASSERT_LE(span.first, span.last) << "length " << length << ", band " << i;
        if (i + 1 < kFadeBandCount) {
          ASSERT_EQ(span.last, FadeBandSpan(i + 1, length).first) << "length " << length;
        }
      }
      ASSERT_EQ(FadeBandSpan(0, length).first, 0) << "length " << length;
      ASSERT_EQ(FadeBandSpan(255, length).last, length) << "length " << length;
    }
  }
}

}  // namespace
