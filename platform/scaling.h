#pragma once
// Forms scaled to the screen's density. A form resource says at how many pixels per inch it was
// designed (PixelsPerInch = 96); on a screen of another density every length it holds becomes
// MulDiv(length, screen, designed) as the form loads, so that a page keeps its size in inches
// and its text stays in proportion with the system's own glyphs and frames. This unit holds the
// arithmetic; each control family scales itself in its own unit (ChangeScale), and
// ScaleFormToScreen (forms.h) starts it for a form.
#include "platform/graphics.h"

namespace sd {

// The ratio at which a control draws its pictures beside their natural size.
class TScaleRatio {
 public:
  int Multiplier() const { return multiplier_; }
  int Divider() const { return divider_; }
  // MulDiv(value, multiplier, divider): rounded to the nearest, halves away from zero.
  int Apply(int value) const;
  TSize Apply(TSize size) const { return {Apply(size.cx), Apply(size.cy)}; }
  // Scaled once more by multiplier / divider.
  void Combine(int multiplier, int divider);

 private:
  int multiplier_ = 1;
  int divider_ = 1;
};

// Each edge scaled by itself, not the width and height: controls that touch still touch, one
// that ends where another begins never overlaps it, and a gap never closes.
TRect ScaleEdges(const TRect& rect, int multiplier, int divider);

}  // namespace sd
