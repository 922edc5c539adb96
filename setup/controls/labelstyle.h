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
  int AHShadeOffSet() const { return hOffset_; }
  int AVShadeOffSet() const { return vOffset_; }
  sd::TColor AShadeRightBottom() const { return shadeRightBottom_; }
  sd::TColor AShadeLeftTop() const { return shadeLeftTop_; }
  bool AShadeLTSet() const { return shadeLtSet_; }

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
  int hOffset_ = 5;
  int vOffset_ = -5;
  sd::TColor shadeRightBottom_ = kMidGrey;
  sd::TColor shadeLeftTop_ = kWhite;
  sd::TColor savedLeftTop_ = kWhite;
  bool shadeLtSet_ = false;
};
