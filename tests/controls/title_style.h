#pragma once
// The style the backdrop's title is given in its form resource: a navy drop shadow at the
// default offsets, the left-top shade stored as black with AShadeLTSet off.
#include <gtest/gtest.h>

#include "setup/controls/trotate.h"

inline void ExpectBackdropTitleStyle(const TLabelStyle& style) {
  EXPECT_EQ(style.AStyle3D(), T3DEffectShort::A3dShadowed);
  EXPECT_EQ(style.AShadeRightBottom(), sd::clNavy);
  EXPECT_EQ(style.AShadeLeftTop(), sd::clBlack);
  EXPECT_FALSE(style.AShadeLTSet());
  EXPECT_EQ(style.Angle(), 0);
  EXPECT_EQ(style.AHShadeOffSet(), 5);
  EXPECT_EQ(style.AVShadeOffSet(), -5);
}
