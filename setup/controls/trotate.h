#pragma once
// TRotateLabel: a label that draws its caption turned by whole degrees about its centre, with
// a raised, sunken or shadowed look held in its TLabelStyle, optionally on a turned box.

#include <memory>

#include "platform/stdctrls.h"
#include "setup/controls/labelstyle.h"

class TRotateLabel : public sd::TCustomLabel {
 public:
  explicit TRotateLabel(sd::TComponent* AOwner);
  ~TRotateLabel() override;
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  // The label keeps its own style object: writing copies the values into it.
  TLabelStyle& LabelStyle() { return *style_; }
  const TLabelStyle& LabelStyle() const { return *style_; }
  void SetLabelStyle(const TLabelStyle& value);

  // False: the caption is drawn on a filled box turned with it, and without 3-D effect.
  bool MyTransparent() const { return myTransparent_; }
  void SetMyTransparent(bool value);

  void Paint() override;
  // The shadow's offsets are lengths on the screen too: they keep their proportion to the text.
  void ChangeScale(int multiplier, int divider) override;

 private:
  void StyleChanged(sd::TObject* Sender);

  const double degToRad_;
  double cos_;
  double sin_;
  std::unique_ptr<TLabelStyle> style_;
  bool myTransparent_;
};
