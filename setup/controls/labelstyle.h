#pragma once
// The look of a rotated label, kept apart from the label so that it can be streamed and copied
// as one published property. Setters that change the drawing tell the owner through OnChange.

#include "platform/classes.h"
#include "platform/graphics.h"
#include "platform/properties.h"
#include "setup/controls/label_geometry.h"

const sd::EnumInfo& Effect3DEnum();

class TLabelStyle : public sd::TPersistent {
 public:
  static const sd::ClassInfo& StaticClass();
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }
  static constexpr sd::TColor kWhite = sd::clWhite;
  static constexpr sd::TColor kMidGrey = sd::clGray;

  int Angle() const { return angle_; }
  T3DEffectShort AStyle3D() const { return style3d_; }
  int AHShadeOffSet() const { return h_offset_; }
  int AVShadeOffSet() const { return v_offset_; }
  sd::TColor AShadeRightBottom() const { return shade_right_bottom_; }
  sd::TColor AShadeLeftTop() const { return shade_left_top_; }
  bool AShadeLTSet() const { return shade_lt_set_; }

  void SetAngle(int value);
  void SetAStyle3D(T3DEffectShort value);
  void SetAHShadeOffSet(int value);
  void SetAVShadeOffSet(int value);
  void SetAShadeRightBottom(sd::TColor value);
  void SetAShadeLeftTop(sd::TColor value);
  void SetAShadeLTSet(bool value);

  // Copies every published value through the setters, in stored order, then notifies once
  // more. The saved left-top shade and OnChange stay this style's own.
  void CopyFrom(const TLabelStyle& source);

  // A label that draws its box drops the 3-D effect for good, without telling anyone.
  void DropEffectQuietly() { style3d_ = T3DEffectShort::A3dNormal; }

  sd::TNotifyEvent OnChange;

 private:
  void Changed();

  int angle_ = 0;
  T3DEffectShort style3d_ = T3DEffectShort::A3dRaised;
  int h_offset_ = 5;
  int v_offset_ = -5;
  sd::TColor shade_right_bottom_ = kMidGrey;
  sd::TColor shade_left_top_ = kWhite;
  sd::TColor saved_left_top_ = kWhite;
  bool shade_lt_set_ = false;
};
