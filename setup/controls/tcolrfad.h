#pragma once
// TColorFade: a windowless control that fills its area with a banded fade between black and
// one of seven saturated colours, as a backdrop for other controls.

#include "platform/controls.h"
#include "setup/controls/fade_bands.h"

const sd::EnumInfo& DirectionEnum();
const sd::EnumInfo& BackClrsEnum();

class TColorFade : public sd::TGraphicControl {
 public:
  explicit TColorFade(sd::TComponent* AOwner);
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  TDirection Direction() const { return direction_; }
  void SetDirection(TDirection value);
  // The fade colour; it stands in for the control colour, which the fade does not use.
  TBackClrs Color() const { return color_; }
  void SetColor(TBackClrs value);

  void Paint() override;

 private:
  TDirection direction_;
  TBackClrs color_;
};
