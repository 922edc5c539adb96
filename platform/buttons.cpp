/*
 * Publishes the bitmap button's properties and holds the values its window draws from. A setter
 * that alters the drawing stores the new value and then sends StateChanged to the peer, when there
 * is one; a repeated value sends nothing. GlyphSourceRect cuts one image out of the strip, and
 * GlyphSize applies the collected scale to that image's size.
 */
#include "platform/buttons.h"

#include "platform/backend.h"

namespace sd {

const EnumInfo& ButtonLayoutEnum() {
  static const EnumInfo e{"TButtonLayout",
                          {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}};
  return e;
}

const EnumInfo& BitBtnKindEnum() {
  static const EnumInfo e{"TBitBtnKind",
                          {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
                           "bkAbort", "bkRetry", "bkIgnore", "bkAll"}};
  return e;
}

const ClassInfo& TBitBtn::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TBitBtn> b("TBitBtn", &TButton::StaticClass());
    b.Creatable();
    b.Picture("Glyph", [](TBitBtn& btn) -> TPicture& { return btn.Glyph(); });
    b.Enumeration<TBitBtnKind>("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindEnum(),
                               bkCustom);
    b.Enumeration<TButtonLayout>("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout,
                                 ButtonLayoutEnum(), blGlyphLeft);
    // The defaults here equal the member initialisers in the header; change both together.
    b.Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1);
    b.Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1);
    b.Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
    return b.Register();
  }();
  return info;
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
  // Glyph() hands out a reference, so edits to the picture pass no setter; this callback is how
  // the peer hears of them.
  glyph_.OnChange = [this] {
    if (Peer()) Peer()->StateChanged();
  };
}

void TBitBtn::SetNumGlyphs(int value) {
  // Kept within 1 to 4, as GlyphSourceRect divides by it.
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (value == numGlyphs_) return;
  numGlyphs_ = value;
  if (Peer()) Peer()->StateChanged();
}

void TBitBtn::SetLayout(TButtonLayout value) {
  if (value == layout_) return;
  layout_ = value;
  if (Peer()) Peer()->StateChanged();
}

void TBitBtn::SetMargin(int value) {
  if (value == margin_) return;
  margin_ = value;
  if (Peer()) Peer()->StateChanged();
}

void TBitBtn::SetSpacing(int value) {
  if (value == spacing_) return;
  spacing_ = value;
  if (Peer()) Peer()->StateChanged();
}

TSize TBitBtn::GlyphSize() const {
  TRect source = GlyphSourceRect();
  return glyphScale_.Apply(TSize{source.Width(), source.Height()});
}

TRect TBitBtn::GlyphSourceRect() const {
  if (!glyph_.Graphic()) return {};
  // A strip 64 wide with two glyphs gives w = 32: enabled takes 0 to 32, disabled 32 to 64.
  int w = glyph_.Width() / numGlyphs_;
  int index = (!Enabled() && numGlyphs_ >= 2) ? 1 : 0;
  return Bounds(index * w, 0, w, glyph_.Height());
}

void TBitBtn::ChangeScale(int multiplier, int divider) {
  TButton::ChangeScale(multiplier, divider);
  glyphScale_.Combine(multiplier, divider);
  // By 120/96 a spacing of 4 becomes 5. By 2/1 a margin of -1 would become -2, hence the test
  // below.
  spacing_ = MulDiv(spacing_, multiplier, divider);
  // -1 centres the glyph and the caption together.
  if (margin_ > 0) margin_ = MulDiv(margin_, multiplier, divider);
  if (Peer()) Peer()->StateChanged();
}

}  // namespace sd
