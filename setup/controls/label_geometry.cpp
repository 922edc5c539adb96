/*
 * Works out where a turned caption and its background box go, and which coloured copies of the
 * caption make its 3-D effect. The cosine and sine from TurnOf feed both position functions, which
 * measure from the same centre; CaptionDraws offsets its copies from the reference point it is
 * given.
 */
#include "setup/controls/label_geometry.h"

#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

int truncated(double v) {
  return static_cast<int>(std::trunc(v));
}

}  // namespace

TextTurn TurnOf(int angleDegrees) {
  const double radians = angleDegrees * kDegreesToRadians;
  return {std::cos(radians), std::sin(radians)};
}

// With y growing downward, a positive angle turns the text anticlockwise. For a 60 x 20 text in a
// 100 x 40 control, angle 0 gives (20, 10) and angle 90 gives (40, 50).
sd::TPoint TextReferencePoint(int w, int h, int tw, int th, TextTurn turn) {
  const int cx = w / 2;
  const int cy = h / 2;
  return {cx - truncated(tw * 0.5 * turn.cos) - truncated(th * 0.5 * turn.sin),
          cy + truncated(tw * 0.5 * turn.sin) - truncated(th * 0.5 * turn.cos)};
}

std::array<sd::TPoint, 4> BackgroundBox(int w, int h, int tw, int th, TextTurn turn) {
  const int cx = w / 2;
  const int cy = h / 2;
  const double a = (tw + 10) * 0.5;
  const double b = (th + 7) * 0.5;
  // The corners share these four truncated products with only the signs changed, so opposite
  // corners stay symmetric about the centre.
  const int ac = truncated(a * turn.cos);
  const int as = truncated(a * turn.sin);
  const int bc = truncated(b * turn.cos);
  const int bs = truncated(b * turn.sin);
  return {{{cx - ac - bs, cy + as - bc},
           {cx + ac - bs, cy - as - bc},
           {cx + ac + bs, cy - as + bc},
           {cx - ac + bs, cy + as + bc}}};
}

EdgeOffsets EdgeOffsetsOf(T3DEffectShort effect) {
  switch (effect) {
    case T3DEffectShort::A3dRaised:
      return {-1, +1};
    case T3DEffectShort::A3dResit:
      return {+1, -1};
    case T3DEffectShort::A3dNormal:
    case T3DEffectShort::A3dShadowed:
      break;
  }
  return {0, 0};
}

std::vector<CaptionDraw> CaptionDraws(const CaptionLook& look, sd::TPoint at) {
  std::vector<CaptionDraw> draws;
  const EdgeOffsets edge = EdgeOffsetsOf(look.effect);
  switch (look.effect) {
    case T3DEffectShort::A3dResit:
    case T3DEffectShort::A3dRaised:
      draws.push_back({look.light, {at.X + edge.light, at.Y + edge.light}});
      draws.push_back({look.dark, {at.X + edge.dark, at.Y + edge.dark}});
      break;
    case T3DEffectShort::A3dShadowed:
      draws.push_back({look.dark, {at.X + look.shadowDx, at.Y + look.shadowDy}});
      break;
    case T3DEffectShort::A3dNormal:
      break;
  }
  // The face comes after the copies, so it covers them except where their offset lets them show.
  draws.push_back({look.face, at});
  return draws;
}
