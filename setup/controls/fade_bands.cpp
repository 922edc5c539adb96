/*
 * Splits a control's area into 256 coloured bands that together fade between black and one palette
 * colour. PlanFade turns the direction into a shape, picks the two ends of the ramp, then pairs a
 * span of pixels with a ramp step for each band. Nothing is painted or kept here.
 */
#include "setup/controls/fade_bands.h"

#include "platform/winapi.h"

namespace {

struct FadeShape {
  bool columns;    // bands run left to right instead of top to bottom
  bool mirrored;   // edges to centre line instead of edge to edge
  bool fromBlack;  // the ramp starts at black and ends at the fade colour
};

FadeShape shapeOf(TDirection direction) {
  switch (direction) {
    case TDirection::bdUp:
      return {false, false, false};
    case TDirection::bdDown:
      return {false, false, true};
    case TDirection::bdLeft:
      return {true, false, false};
    case TDirection::bdRight:
      return {true, false, true};
    case TDirection::bdHorzIn:
      return {false, true, true};
    case TDirection::bdHorzOut:
      return {false, true, false};
    case TDirection::bdVertIn:
      return {true, true, true};
    case TDirection::bdVertOut:
      return {true, true, false};
  }
  return {false, false, false};
}

}  // namespace

sd::TColor FadePaletteColor(TBackClrs colour) {
  switch (colour) {
    case TBackClrs::clRed:
      return sd::clRed;
    case TBackClrs::clLime:
      return sd::clLime;
    case TBackClrs::clYellow:
      return sd::clYellow;
    case TBackClrs::clBlue:
      return sd::clBlue;
    case TBackClrs::clFuchsia:
      return sd::clFuchsia;
    case TBackClrs::clAqua:
      return sd::clAqua;
    case TBackClrs::clWhite:
      return sd::clWhite;
  }
  return sd::clBlue;
}

// Dividing by 255 makes step 0 exactly the start and step 255 exactly the end. A falling channel
// has a negative difference: from 255 to 0, step 100 gives 255 - 100 = 155.
sd::TColor RampColor(sd::TColor start, sd::TColor end, int step) {
  auto channel = [step](int s, int e) { return s + sd::MulDiv(step, e - s, 255); };
  return sd::RGB(channel(sd::GetRValue(start), sd::GetRValue(end)),
                 channel(sd::GetGValue(start), sd::GetGValue(end)),
                 channel(sd::GetBValue(start), sd::GetBValue(end)));
}

// Each band ends where the next begins, since both round the same product, so there are no gaps or
// overlaps. Below 256 pixels some bands are empty: for a length of 100, band 0 is 0 to 0 and band
// 1 is 0 to 1.
BandSpan FadeBandSpan(int band, int length) {
  return {sd::MulDiv(band, length, kFadeBandCount), sd::MulDiv(band + 1, length, kFadeBandCount)};
}

FadePlan PlanFade(TDirection direction, TBackClrs colour, int width, int height) {
  const FadeShape shape = shapeOf(direction);
  const sd::TColor c = FadePaletteColor(colour);
  const sd::TColor start = shape.fromBlack ? sd::clBlack : c;
  const sd::TColor end = shape.fromBlack ? c : sd::clBlack;
  const int length = shape.columns ? width : height;

  auto band = [&](int i, int step) {
    const BandSpan span = FadeBandSpan(i, length);
    const sd::TColor colourValue = RampColor(start, end, step);
    if (shape.columns) return FadeBand{sd::Rect(span.first, 0, span.last, height), colourValue};
    return FadeBand{sd::Rect(0, span.first, width, span.last), colourValue};
  };

  FadePlan plan{};
  if (!shape.mirrored) {
    for (int i = 0; i < kFadeBandCount; ++i) plan[i] = band(i, i);
    return plan;
  }
  // Each half runs from its edge to the centre in steps of two, so both stop at 254 and bands 127
  // and 128 meet in the same colour.
  constexpr int half = kFadeBandCount / 2;
  for (int i = 0; i < half; ++i) plan[i] = band(i, 2 * i);
  for (int k = 0; k < half; ++k) plan[half + k] = band(kFadeBandCount - 1 - k, 2 * k);
  return plan;
}
