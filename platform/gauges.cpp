/*
 * Builds the published description of a progress gauge, keeps its range and position consistent,
 * and paints it. Setters ignore a value equal to the current one; otherwise they store it and call
 * Invalidate. Nothing derived is kept, so Paint and PercentDone work the proportion out afresh
 * from the minimum, maximum and progress. Both rely on the range setters and SetProgress keeping
 * the progress between the two limits.
 */
#include "platform/gauges.h"

#include <algorithm>
#include <string>

#include "platform/backend.h"

namespace sd {

const EnumInfo& GaugeKindEnum() {
  static const EnumInfo e{"TGaugeKind",
                          {"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle"}};
  return e;
}

const ClassInfo& TGauge::StaticClass() {
  // Built on the first call and kept. The defaults passed below equal the initial values of the
  // fields in the class, so change the two together.
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TGauge> b("TGauge", &TGraphicControl::StaticClass());
    b.Creatable();
    auto pub = [&](const char* name) { b.Publish(TControl::PublishedProperty(name)); };
    pub("Align");
    b.Color("BackColor", &TGauge::BackColor, &TGauge::SetBackColor, clWhite);
    b.Enumeration<TBorderStyle>("BorderStyle", &TGauge::BorderStyle, &TGauge::SetBorderStyle,
                                BorderStyleEnum(), bsSingle);
    pub("Color");
    pub("Enabled");
    pub("Font");
    b.Color("ForeColor", &TGauge::ForeColor, &TGauge::SetForeColor, clBlack);
    b.Enumeration<TGaugeKind>("Kind", &TGauge::Kind, &TGauge::SetKind, GaugeKindEnum(),
                              gkHorizontalBar);
    b.Integer("MaxValue", &TGauge::MaxValue, &TGauge::SetMaxValue, 100);
    b.Integer("MinValue", &TGauge::MinValue, &TGauge::SetMinValue, 0);
    pub("ParentColor");
    pub("ParentFont");
    pub("ParentShowHint");
    b.Integer("Progress", &TGauge::Progress, &TGauge::SetProgress);
    b.Boolean("ShowText", &TGauge::ShowText, &TGauge::SetShowText, true);
    pub("ShowHint");
    pub("Visible");
    return b.Register();
  }();
  return info;
}

TGauge::TGauge(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 100, 100);
}

void TGauge::SetKind(TGaugeKind value) {
  if (value == kind_) return;
  kind_ = value;
  Invalidate();
}

void TGauge::SetMinValue(int value) {
  if (value == minValue_) return;
  minValue_ = value;
  // The maximum moves up first because std::clamp needs its lower bound not above its upper one.
  // With 0..100 and progress 40, a minimum of 150 leaves all three at 150.
  if (maxValue_ < minValue_) maxValue_ = minValue_;
  progress_ = std::clamp(progress_, minValue_, maxValue_);
  Invalidate();
}

void TGauge::SetMaxValue(int value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  if (minValue_ > maxValue_) minValue_ = maxValue_;
  progress_ = std::clamp(progress_, minValue_, maxValue_);
  Invalidate();
}

void TGauge::SetProgress(int value) {
  // Clamped before the comparison, so asking for 250 on a 0..100 gauge that stands at 100 causes
  // no repaint.
  value = std::clamp(value, minValue_, maxValue_);
  if (value == progress_) return;
  progress_ = value;
  Invalidate();
}

int TGauge::PercentDone() const {
  // Widened before subtracting: a range from -2000000000 to 2000000000 spans 4000000000, more than
  // an int holds.
  long long range = static_cast<long long>(maxValue_) - minValue_;
  if (range <= 0) return 0;
  return static_cast<int>((static_cast<long long>(progress_) - minValue_) * 100 / range);
}

void TGauge::SetForeColor(TColor value) {
  if (value == foreColor_) return;
  foreColor_ = value;
  Invalidate();
}

void TGauge::SetBackColor(TColor value) {
  if (value == backColor_) return;
  backColor_ = value;
  Invalidate();
}

void TGauge::SetShowText(bool value) {
  if (value == showText_) return;
  showText_ = value;
  Invalidate();
}

void TGauge::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
}

void TGauge::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  if (borderStyle_ == bsSingle) {
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(r);
    // Moves in by the one-pixel frame, so that the fills below do not paint over it.
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  long long range = static_cast<long long>(maxValue_) - minValue_;
  long long done = range > 0 ? static_cast<long long>(progress_) - minValue_ : 0;
  // The two parts share one moving edge and together cover r. A framed gauge 100 wide has r from 1
  // to 99; at 40 of 0..100 the filled width is 98 * 40 / 100 = 39, so filled ends and empty starts
  // at 40.
  TRect filled = r;
  TRect empty = r;
  if (kind_ == gkVerticalBar) {
    int h = range > 0 ? static_cast<int>(r.Height() * done / range) : 0;
    // Measured up from the bottom, so a vertical bar grows upwards.
    filled.Top = r.Bottom - h;
    empty.Bottom = filled.Top;
  } else {
    int w = range > 0 ? static_cast<int>(r.Width() * done / range) : 0;
    filled.Right = r.Left + w;
    empty.Left = filled.Right;
  }
  if (kind_ != gkText) {
    canvas.Brush().SetColor(backColor_);
    canvas.FillRect(empty);
    canvas.Brush().SetColor(foreColor_);
    canvas.FillRect(filled);
  } else {
    canvas.Brush().SetColor(backColor_);
    canvas.FillRect(r);
  }
  if (showText_) {
    // Set after the fills, because giving a clear brush a colour makes it solid again. A clear
    // brush leaves the bar visible behind the digits.
    canvas.Brush().SetStyle(bsClear);
    canvas.TextRect(r, std::to_string(PercentDone()) + "%", DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
}

}  // namespace sd
