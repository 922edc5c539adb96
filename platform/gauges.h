#pragma once
// The progress gauge: a windowless control that shows Progress between MinValue and MaxValue.
#include "platform/controls.h"
#include "platform/forms.h"

namespace sd {

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
const EnumInfo& GaugeKindEnum();

class TGauge : public TGraphicControl {
 public:
  explicit TGauge(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TGaugeKind Kind() const { return kind_; }
  void SetKind(TGaugeKind value);
  int MinValue() const { return minValue_; }
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value);
  int Progress() const { return progress_; }
  // Kept within MinValue..MaxValue.
  void SetProgress(int value);
  // Whole percent, truncated; 0 when the range is empty.
  int PercentDone() const;
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor value);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);
  bool ShowText() const { return showText_; }
  void SetShowText(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  // The bar (filled part in ForeColor, the rest in BackColor) and the percentage as text.
  void Paint() override;

 private:
  TGaugeKind kind_ = gkHorizontalBar;
  int minValue_ = 0;
  int maxValue_ = 100;
  int progress_ = 0;
  TColor foreColor_ = clBlack;
  TColor backColor_ = clWhite;
  bool showText_ = true;
  TBorderStyle borderStyle_ = bsSingle;
};

}  // namespace sd
