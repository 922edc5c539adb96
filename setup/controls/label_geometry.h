#pragma once
// Where the rotated label puts its text and its background box, apart from any canvas.
// Every product is truncated toward zero by itself before it is added, so the results match
// the label's painting to the pixel at every angle.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

enum class T3DEffectShort : std::uint8_t {
  A3dNormal,
  A3dResit,
  A3dRaised,
  A3dShadowed,
};

// The turn of the text as it is worked out once per paint.
struct TextTurn {
  double cos;
  double sin;
};
TextTurn TurnOf(int angleDegrees);

// The top-left corner of the unturned text cell of tw x th pixels that puts the turned text's
// centre on the centre of a w x h control.
sd::TPoint TextReferencePoint(int w, int h, int tw, int th, TextTurn turn);

// The background box: the text cell enlarged by 10 x 7 pixels, turned with the text. Corners in
// drawing order: top-left, top-right, bottom-right, bottom-left of the text.
std::array<sd::TPoint, 4> BackgroundBox(int w, int h, int tw, int th, TextTurn turn);

// Offsets of the light and dark copies of a raised or sunken caption.
struct EdgeOffsets {
  int light;
  int dark;
};
EdgeOffsets EdgeOffsetsOf(T3DEffectShort effect);

// One drawing of the caption: its colour and the top-left corner of its text cell.
struct CaptionDraw {
  sd::TColor color;
  sd::TPoint at;
  bool operator==(const CaptionDraw&) const = default;
};

struct CaptionLook {
  T3DEffectShort effect;
  sd::TColor face;
  sd::TColor light;  // left-top shade
  sd::TColor dark;   // right-bottom shade, also the shadow
  int shadowDx;
  int shadowDy;
};

// The caption's drawings in order, last on top, for a reference point `at`.
std::vector<CaptionDraw> CaptionDraws(const CaptionLook& look, sd::TPoint at);
