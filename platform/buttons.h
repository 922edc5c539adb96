#pragma once
// The bitmap button: a push button with a glyph beside its caption.
#include "platform/scaling.h"
#include "platform/stdctrls.h"

namespace sd {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
const EnumInfo& ButtonLayoutEnum();
enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
const EnumInfo& BitBtnKindEnum();

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  // A strip of NumGlyphs images side by side: normal, disabled, pressed, down.
  TPicture& Glyph() { return glyph_; }
  const TPicture& Glyph() const { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind value) { kind_ = value; }
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  // The part of the glyph strip for the current state: image 0 enabled, image 1 disabled.
  TRect GlyphSourceRect() const;
  // The size the glyph is drawn at: its image's, scaled with the form.
  TSize GlyphSize() const;
  // The glyph, the margin and the spacing scale with the button.
  void ChangeScale(int multiplier, int divider) override;

 private:
  TPicture glyph_;
  TScaleRatio glyphScale_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  TBitBtnKind kind_ = bkCustom;
  int margin_ = -1;
  int spacing_ = 4;
};

}  // namespace sd
