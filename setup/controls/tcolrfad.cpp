/*
 * Paints a control as solid bands. Paint passes the stored direction, colour and current size to
 * PlanFade and fills the rectangles it returns, in order. The class description publishes both
 * settings as properties through the same setters that code calls, and each setter stores its
 * value before repainting, so Paint reads the new one.
 */
#include "setup/controls/tcolrfad.h"

const sd::EnumInfo& DirectionEnum() {
  static const sd::EnumInfo info{
      "TDirection",
      {"bdUp", "bdDown", "bdLeft", "bdRight", "bdHorzIn", "bdHorzOut", "bdVertIn", "bdVertOut"}};
  return info;
}

const sd::EnumInfo& BackClrsEnum() {
  static const sd::EnumInfo info{
      "TBackClrs", {"clRed", "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite"}};
  return info;
}

const sd::ClassInfo& TColorFade::StaticClass() {
  // The bdUp and clBlue given as defaults are the values the constructor sets; change the two
  // places together.
  static const sd::ClassInfo& info =
      sd::ClassBuilder<TColorFade>("TColorFade", &sd::TGraphicControl::StaticClass())
          .Creatable()
          .Enumeration<TDirection>("Direction", &TColorFade::Direction, &TColorFade::SetDirection,
                                   DirectionEnum(), TDirection::bdUp)
          .Enumeration<TBackClrs>("Color", &TColorFade::Color, &TColorFade::SetColor,
                                  BackClrsEnum(), TBackClrs::clBlue)
          .Register();
  return info;
}

TColorFade::TColorFade(sd::TComponent* AOwner)
    : sd::TGraphicControl(AOwner), direction_(TDirection::bdUp), color_(TBackClrs::clBlue) {
  SetAlign(sd::alClient);
}

// No test for an unchanged value: writing the current one repaints as well.
void TColorFade::SetDirection(TDirection value) {
  direction_ = value;
  Repaint();
}

void TColorFade::SetColor(TBackClrs value) {
  color_ = value;
  Repaint();
}

// The whole fade on every call, straight onto the parent's surface: nothing is cached.
void TColorFade::Paint() {
  sd::TCanvas& canvas = Canvas();
  for (const FadeBand& band : PlanFade(direction_, color_, Width(), Height())) {
    canvas.Brush().SetColor(band.color);
    // FillRect paints with the current brush, so it must be solid for the band to cover its area.
    canvas.Brush().SetStyle(sd::bsSolid);
    canvas.FillRect(band.rect);
  }
}
