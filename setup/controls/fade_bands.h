#pragma once
// The colour fade's geometry and colours, apart from any canvas: which rectangle each of the
// 256 bands covers and which colour it is filled with, in painting order.

#include <array>
#include <cstdint>

#include "platform/graphics.h"

enum class TDirection : std::uint8_t {
  bdUp,
  bdDown,
  bdLeft,
  bdRight,
  bdHorzIn,
  bdHorzOut,
  bdVertIn,
  bdVertOut,
};

// Names of fade colours only, not colour values: FadePaletteColor turns them into colours.
enum class TBackClrs : std::uint8_t {
  clRed,
  clLime,
  clYellow,
  clBlue,
  clFuchsia,
  clAqua,
  clWhite,
};

inline constexpr int kFadeBandCount = 256;

sd::TColor FadePaletteColor(TBackClrs colour);

// Step `step` (0 to 255) of the ramp from `start` to `end`, channel by channel.
sd::TColor RampColor(sd::TColor start, sd::TColor end, int step);

// Band `band` of `length` runs from first (included) to last (excluded).
struct BandSpan {
  int first;
  int last;
};
BandSpan FadeBandSpan(int band, int length);

struct FadeBand {
  sd::TRect rect;
  sd::TColor color;
};
using FadePlan = std::array<FadeBand, kFadeBandCount>;

// Every band, empty ones included, in the order the control paints them.
FadePlan PlanFade(TDirection direction, TBackClrs colour, int width, int height);
