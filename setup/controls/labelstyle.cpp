/*
 * Holds the angle, 3-D effect, shades and shadow offsets of a label, publishes them as properties
 * and reports changes through OnChange. The left-top shade is tied to the AShadeLTSet flag:
 * switching it on puts white in its place and sets the former colour aside, and switching it off
 * brings that colour back.
 */
#include "setup/controls/labelstyle.h"

const sd::EnumInfo& Effect3DEnum() {
  static const sd::EnumInfo info{"T3DEffectShort",
                                 {"A3dNormal", "A3dResit", "A3dRaised", "A3dShadowed"}};
  return info;
}

// Stored order matters: AShadeLeftTop is read back before AShadeLTSet, so a stored shade takes
// effect in a new style. AShadeLTSet is declared True but starts False, so a form always
// carries it when it is False.
const sd::ClassInfo& TLabelStyle::StaticClass() {
  // The static makes this chain run once, at the first call; later calls return the same
  // reference. The defaults given here repeat the field initialisers in labelstyle.h, except for
  // AShadeLTSet, so a change to one belongs in the other too.
  static const sd::ClassInfo& info =
      sd::ClassBuilder<TLabelStyle>("TLabelStyle", &sd::TPersistent::StaticClass())
          .Event("OnChange", &TLabelStyle::OnChange)
          .Integer("Angle", &TLabelStyle::Angle, &TLabelStyle::SetAngle, 0)
          .Enumeration<T3DEffectShort>("AStyle3D", &TLabelStyle::AStyle3D,
                                       &TLabelStyle::SetAStyle3D, Effect3DEnum(),
                                       T3DEffectShort::A3dRaised)
          .Color("AShadeRightBottom", &TLabelStyle::AShadeRightBottom,
                 &TLabelStyle::SetAShadeRightBottom, kMidGrey)
          .Color("AShadeLeftTop", &TLabelStyle::AShadeLeftTop, &TLabelStyle::SetAShadeLeftTop,
                 kWhite)
          .Boolean("AShadeLTSet", &TLabelStyle::AShadeLTSet, &TLabelStyle::SetAShadeLTSet, true)
          .NewValueDiffers()
          .Integer("AHShadeOffSet", &TLabelStyle::AHShadeOffSet, &TLabelStyle::SetAHShadeOffSet, 5)
          .Integer("AVShadeOffSet", &TLabelStyle::AVShadeOffSet, &TLabelStyle::SetAVShadeOffSet, -5)
          .Register();
  return info;
}

void TLabelStyle::Changed() {
  if (OnChange) OnChange(this);
}

void TLabelStyle::SetAngle(int value) {
  if (value == angle_) return;
  angle_ = value;
  // An angle outside 0 to 359 becomes 0 and is not wrapped: both 360 and -90 give 0.
  if (angle_ < 0 || angle_ > 359) angle_ = 0;
  Changed();
}

void TLabelStyle::SetAStyle3D(T3DEffectShort value) {
  if (value == style3d_) return;
  style3d_ = value;
  Changed();
}

void TLabelStyle::SetAHShadeOffSet(int value) {
  if (value == hOffset_) return;
  hOffset_ = value;
  // The offsets place only the shadow copy, so under another effect the value is stored without a
  // notification.
  if (style3d_ == T3DEffectShort::A3dShadowed) Changed();
}

void TLabelStyle::SetAVShadeOffSet(int value) {
  if (value == vOffset_) return;
  vOffset_ = value;
  if (style3d_ == T3DEffectShort::A3dShadowed) Changed();
}

void TLabelStyle::SetAShadeRightBottom(sd::TColor value) {
  if (value == shadeRightBottom_) return;
  shadeRightBottom_ = value;
  Changed();
}

void TLabelStyle::SetAShadeLeftTop(sd::TColor value) {
  // While the flag holds the shade at white, a new colour is dropped, not kept for later.
  if (value == shadeLeftTop_ || shadeLtSet_) return;
  shadeLeftTop_ = value;
  Changed();
}

void TLabelStyle::SetAShadeLTSet(bool value) {
  if (value != shadeLtSet_) {
    shadeLtSet_ = value;
    if (value) {
      // The colour is saved only when the flag goes from off to on; saving again on a repeated
      // true would overwrite it with white.
      savedLeftTop_ = shadeLeftTop_;
      shadeLeftTop_ = kWhite;
    } else {
      shadeLeftTop_ = savedLeftTop_;
    }
  }
  // Only an edge effect draws the left-top shade, and only a real colour held back is news.
  const bool edge = style3d_ == T3DEffectShort::A3dResit || style3d_ == T3DEffectShort::A3dRaised;
  if (shadeLtSet_ && edge && savedLeftTop_ != kWhite) Changed();
}

void TLabelStyle::CopyFrom(const TLabelStyle& source) {
  SetAngle(source.Angle());
  SetAStyle3D(source.AStyle3D());
  SetAShadeRightBottom(source.AShadeRightBottom());
  // The shade goes before AShadeLTSet, since a flag switched on first would make this setter
  // refuse it.
  SetAShadeLeftTop(source.AShadeLeftTop());
  SetAShadeLTSet(source.AShadeLTSet());
  SetAHShadeOffSet(source.AHShadeOffSet());
  SetAVShadeOffSet(source.AVShadeOffSet());
  Changed();
}
