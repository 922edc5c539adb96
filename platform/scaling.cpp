// How a form and each control family scale to the screen's density.
#include "platform/scaling.h"

#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/backend.h"
#include "platform/buttons.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "platform/winapi.h"

namespace sd {

int TScaleRatio::Apply(int value) const {
  return MulDiv(value, multiplier_, divider_);
}

void TScaleRatio::Combine(int multiplier, int divider) {
  if (multiplier <= 0 || divider <= 0) return;
  std::int64_t m = static_cast<std::int64_t>(multiplier_) * multiplier;
  std::int64_t d = static_cast<std::int64_t>(divider_) * divider;
  std::int64_t common = std::gcd(m, d);
  multiplier_ = static_cast<int>(m / common);
  divider_ = static_cast<int>(d / common);
}

TRect ScaleEdges(const TRect& r, int multiplier, int divider) {
  return {MulDiv(r.Left, multiplier, divider), MulDiv(r.Top, multiplier, divider),
          MulDiv(r.Right, multiplier, divider), MulDiv(r.Bottom, multiplier, divider)};
}

void ScaleFormToScreen(TCustomForm& form) {
  int screen = GetBackend().ScreenPixelsPerInch();
  int designed = form.PixelsPerInch();
  if (!form.Scaled() || screen <= 0 || designed <= 0 || screen == designed) return;
  form.ChangeScale(screen, designed);
  form.SetTextHeight(MulDiv(form.TextHeight(), screen, designed));
  form.SetPixelsPerInch(screen);
}

void TControl::ChangeScale(int multiplier, int divider) {
  TRect r = ScaleEdges(BoundsRect(), multiplier, divider);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  ScaleFont(multiplier, divider);
}

void TControl::ScaleFont(int multiplier, int divider) {
  // Heights are negative (the character height without the leading) or positive (the cell);
  // MulDiv keeps the sign.
  if (!parentFont_) font_.SetHeight(MulDiv(font_.Height(), multiplier, divider));
}

void TWinControl::ScaleControls(int multiplier, int divider) {
  for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(multiplier, divider);
}

void TWinControl::ChangeScale(int multiplier, int divider) {
  ScaleControls(multiplier, divider);
  TControl::ChangeScale(multiplier, divider);
}

void TCustomForm::ChangeScale(int multiplier, int divider) {
  ScaleControls(multiplier, divider);
  ScaleFont(multiplier, divider);
  int clientWidth = MulDiv(ClientWidth(), multiplier, divider);
  int clientHeight = MulDiv(ClientHeight(), multiplier, divider);
  SetBounds(MulDiv(Left(), multiplier, divider), MulDiv(Top(), multiplier, divider), Width(),
            Height());
  SetClientWidth(clientWidth);
  SetClientHeight(clientHeight);
}

void TCustomLabel::ChangeScale(int multiplier, int divider) {
  TGraphicControl::ChangeScale(multiplier, divider);
  AdjustBounds();
}

void TCustomComboBox::ChangeScale(int multiplier, int divider) {
  TWinControl::ChangeScale(multiplier, divider);
  itemHeight_ = MulDiv(itemHeight_, multiplier, divider);
  if (Peer()) Peer()->StateChanged();
}

void TImage::ChangeScale(int multiplier, int divider) {
  TGraphicControl::ChangeScale(multiplier, divider);
  pictureScale_.Combine(multiplier, divider);
  Invalidate();
}

void TBitBtn::ChangeScale(int multiplier, int divider) {
  TButton::ChangeScale(multiplier, divider);
  glyphScale_.Combine(multiplier, divider);
  spacing_ = MulDiv(spacing_, multiplier, divider);
  // -1 centres the glyph and the caption together.
  if (margin_ > 0) margin_ = MulDiv(margin_, multiplier, divider);
  if (Peer()) Peer()->StateChanged();
}

}  // namespace sd
