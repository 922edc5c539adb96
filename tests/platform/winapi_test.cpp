/*
 * Runs sd::MulDiv, a * b / c rounded to nearest, over one table of signs, halves and extremes.
 */
#include <gtest/gtest.h>

#include "platform/winapi.h"

TEST(MulDiv, RoundsHalvesAwayFromZeroWithA64BitIntermediate) {
  struct Case {
    int a, b, c, expected;
    const char* what;
  };
  // A half leaves zero: 1 * 128 / 256 is 0.5 and gives 1. The -1 returned for a zero divisor or a
  // result beyond int looks the same as a true -1.
  const Case cases[] = {
      {0, 768, 256, 0, "zero"},
      {1, 768, 256, 3, "exact"},
      {1, 100, 256, 0, "0.39 rounds down"},
      {2, 100, 256, 1, "0.78 rounds up"},
      {1, 128, 256, 1, "a half goes up"},
      {-1, 128, 256, -1, "a negative half goes down"},
      {1, -128, 256, -1, "a negative factor"},
      {1, 128, -256, -1, "a negative divisor"},
      {-1, -128, -256, -1, "three negatives"},
      {3, 255, 255, 3, "n * 255 / 255 is n"},
      {200, -255, 255, -200, "n * -255 / 255 is -n"},
      {65536, 65536, 65536, 65536, "the product does not fit 32 bits"},
      {2000000000, 2, 4, 1000000000, "a large product comes back in range"},
      {2000000000, 2, 1, -1, "a result beyond 32 bits"},
      {5, 5, 0, -1, "division by zero"},
  };
  for (const Case& k : cases) EXPECT_EQ(sd::MulDiv(k.a, k.b, k.c), k.expected) << k.what;
}
