#pragma once
// Panels and images.
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/scaling.h"

namespace sd {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
const EnumInfo& PanelBevelEnum();

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel value);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

  // Bevels, then the caption in the middle of what is left.
  void PaintSelf(TCanvas& canvas) override;

 protected:
  void CaptionChanged() override;

 private:
  TPanelBevel bevelInner_ = bvNone;
  TPanelBevel bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
};

// A picture: a bitmap stretched to the box when Stretch is set; otherwise (and always for an
// icon) at its natural size in the top-left corner, or centred with Center. On a form scaled to
// the screen's density the natural size scales with it.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) { autoSize_ = value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }

  // The picture's size as drawn when it is not stretched.
  TSize PictureSize() const;
  // Where the picture goes, in the control's coordinates.
  TRect DestRect() const;
  void Paint() override;
  void ChangeScale(int multiplier, int divider) override;

 private:
  TPicture picture_;
  TScaleRatio pictureScale_;
  bool stretch_ = false;
  bool center_ = false;
  bool autoSize_ = false;
  bool transparent_ = false;
};

}  // namespace sd
