/*
 * Checks the settings object behind the 3D label: what each setter stores, what the property reads
 * afterwards, and when the owner is told through OnChange. A table drives most of it, with a
 * prepared style, one write, and the expected value and notification. The left-top shade has the
 * most involved rule: while AShadeLTSet is on, the property reads white, the earlier colour is
 * held back, and new writes to it are dropped. The later tests follow that rule through a sequence
 * of writes and through CopyFrom, which also has to leave the target's handler in place.
 */
#include "setup/controls/labelstyle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// The lowest byte is red and the third is blue, as in a Windows COLORREF, so 0x0000FF is red and
// 0x800000 a dark blue.
constexpr sd::TColor kRed = 0x0000FF;
constexpr sd::TColor kBlack = 0x000000;
constexpr sd::TColor kNavy = 0x800000;
constexpr sd::TColor kWhite = 0xFFFFFF;

// A style that counts its notifications and checks that it names itself as the sender. The handler
// captures this, so an instance must stay where it was built; a copy would carry a handler that
// still points to the first one.
struct CountedStyle {
  TLabelStyle style;
  int notified = 0;
  CountedStyle() {
    style.OnChange = [this](sd::TObject* sender) {
      EXPECT_EQ(sender, static_cast<sd::TObject*>(&style));
      ++notified;
    };
  }
};

TEST(LabelStyle, NewStyleValues) {
  TLabelStyle s;
  EXPECT_EQ(s.Angle(), 0);
  EXPECT_EQ(s.AStyle3D(), T3DEffectShort::A3dRaised);
  EXPECT_EQ(s.AHShadeOffSet(), 5);
  EXPECT_EQ(s.AVShadeOffSet(), -5);
  // The same value as the 0x808080 that the table below writes as unchanged.
  EXPECT_EQ(s.AShadeRightBottom(), sd::clGray);
  EXPECT_EQ(s.AShadeLeftTop(), kWhite);
  EXPECT_FALSE(s.AShadeLTSet());
}

// Each case: how the style starts, the write, what the property reads afterwards, and whether
// the write told the owner.
TEST(LabelStyle, SetterRules) {
  using Prep = std::function<void(TLabelStyle&)>;
  using Write = std::function<void(TLabelStyle&)>;
  using Read = std::function<std::int64_t(const TLabelStyle&)>;
  // For cases that start from a new style: raised, angle 0, offsets 5 and -5, white left-top
  // shade.
  const Prep none = [](TLabelStyle&) {};
  const Read angle = [](const TLabelStyle& s) { return s.Angle(); };
  const Read effect = [](const TLabelStyle& s) { return static_cast<int>(s.AStyle3D()); };
  const Read dark = [](const TLabelStyle& s) { return s.AShadeRightBottom(); };
  const Read light = [](const TLabelStyle& s) { return s.AShadeLeftTop(); };
  const Read hoff = [](const TLabelStyle& s) { return s.AHShadeOffSet(); };
  const Read voff = [](const TLabelStyle& s) { return s.AVShadeOffSet(); };
  // The shade is written before the flag, because a write while the flag is on would be dropped.
  // The returned function captures by value, since it runs after this call has ended.
  const auto with = [](T3DEffectShort e, sd::TColor lt, bool ltSet) {
    return [=](TLabelStyle& s) {
      s.SetAStyle3D(e);
      s.SetAShadeLeftTop(lt);
      s.SetAShadeLTSet(ltSet);
    };
  };
  // Raised and sunken draw a light copy of the caption and shadowed does not, so a change of the
  // light shade matters to the first two.
  const auto raised = T3DEffectShort::A3dRaised, sunken = T3DEffectShort::A3dResit,
             shadowed = T3DEffectShort::A3dShadowed;
  struct Case {
    const char* why;
    Prep prep;
    Write write;
    Read read;
    // Wide enough for angles, effect ordinals, offsets and colours alike, so one table serves all
    // the properties.
    std::int64_t value;
    bool notified;
  };
  // An angle outside 0 to 359 becomes 0 and is not wrapped: 400 gives 0, not 40. Turning
  // AShadeLTSet on notifies when the held colour is not white and the effect draws the light copy,
  // even if the flag was already on. Turning it off restores the held colour without notifying.
  // Shade offsets are stored under each effect tested but notify only while shadowed.
  const Case cases[] = {
      {"Angle 90", none, [](auto& s) { s.SetAngle(90); }, angle, 90, true},
      {"Angle 359 is in range", none, [](auto& s) { s.SetAngle(359); }, angle, 359, true},
      {"Angle 360 becomes 0", none, [](auto& s) { s.SetAngle(360); }, angle, 0, true},
      {"Angle 400 becomes 0", none, [](auto& s) { s.SetAngle(400); }, angle, 0, true},
      {"Angle -10 becomes 0", none, [](auto& s) { s.SetAngle(-10); }, angle, 0, true},
      {"Angle -10 from 90", [](auto& s) { s.SetAngle(90); }, [](auto& s) { s.SetAngle(-10); },
       angle, 0, true},
      {"Angle unchanged", [](auto& s) { s.SetAngle(45); }, [](auto& s) { s.SetAngle(45); }, angle,
       45, false},
      {"AStyle3D changed", none, [=](auto& s) { s.SetAStyle3D(shadowed); }, effect, 3, true},
      {"AStyle3D unchanged", none, [=](auto& s) { s.SetAStyle3D(raised); }, effect, 2, false},
      {"AShadeRightBottom changed", none, [](auto& s) { s.SetAShadeRightBottom(kNavy); }, dark,
       kNavy, true},
      {"AShadeRightBottom unchanged", none, [](auto& s) { s.SetAShadeRightBottom(0x808080); }, dark,
       0x808080, false},
      {"AShadeLeftTop changed", none, [](auto& s) { s.SetAShadeLeftTop(kBlack); }, light, kBlack,
       true},
      {"AShadeLeftTop unchanged", none, [](auto& s) { s.SetAShadeLeftTop(kWhite); }, light, kWhite,
       false},
      {"AShadeLeftTop held while AShadeLTSet", [](auto& s) { s.SetAShadeLTSet(true); },
       [](auto& s) { s.SetAShadeLeftTop(kRed); }, light, kWhite, false},
      {"AShadeLTSet on over red, raised", with(raised, kRed, false),
       [](auto& s) { s.SetAShadeLTSet(true); }, light, kWhite, true},
      {"AShadeLTSet on over red, sunken", with(sunken, kRed, false),
       [](auto& s) { s.SetAShadeLTSet(true); }, light, kWhite, true},
      {"AShadeLTSet on over red, shadowed: not drawn, no news", with(shadowed, kRed, false),
       [](auto& s) { s.SetAShadeLTSet(true); }, light, kWhite, false},
      {"AShadeLTSet on over white: nothing held back", with(raised, kWhite, false),
       [](auto& s) { s.SetAShadeLTSet(true); }, light, kWhite, false},
      {"AShadeLTSet on again: notifies though unchanged", with(raised, kRed, true),
       [](auto& s) { s.SetAShadeLTSet(true); }, light, kWhite, true},
      {"AShadeLTSet off brings red back silently", with(raised, kRed, true),
       [](auto& s) { s.SetAShadeLTSet(false); }, light, kRed, false},
      {"AHShadeOffSet while shadowed", with(shadowed, kWhite, false),
       [](auto& s) { s.SetAHShadeOffSet(-2); }, hoff, -2, true},
      {"AHShadeOffSet while raised: stored, silent", none, [](auto& s) { s.SetAHShadeOffSet(-2); },
       hoff, -2, false},
      {"AHShadeOffSet unchanged", with(shadowed, kWhite, false),
       [](auto& s) { s.SetAHShadeOffSet(5); }, hoff, 5, false},
      {"AVShadeOffSet while shadowed", with(shadowed, kWhite, false),
       [](auto& s) { s.SetAVShadeOffSet(9); }, voff, 9, true},
      {"AVShadeOffSet while sunken: stored, silent", with(sunken, kWhite, false),
       [](auto& s) { s.SetAVShadeOffSet(9); }, voff, 9, false},
  };
  for (const Case& c : cases) {
    CountedStyle counted;
    c.prep(counted.style);
    // The preparation uses the same setters and may notify, so counting starts after it.
    counted.notified = 0;
    c.write(counted.style);
    EXPECT_EQ(c.read(counted.style), c.value) << c.why;
    EXPECT_EQ(counted.notified > 0, c.notified) << c.why;
    // One write must not tell the owner twice, as that could cause a needless second repaint.
    EXPECT_LE(counted.notified, 1) << c.why;
  }
}

TEST(LabelStyle, HeldShadeComesBackAndOffsetsApplyOnceShadowed) {
  CountedStyle c;
  // Red is stored, then held back by the flag. Black arrives during the hold and is dropped, so
  // clearing the flag shows red again.
  c.style.SetAShadeLeftTop(kRed);
  c.style.SetAShadeLTSet(true);
  c.style.SetAShadeLeftTop(kBlack);
  c.style.SetAShadeLTSet(false);
  EXPECT_EQ(c.style.AShadeLeftTop(), kRed) << "the write while held is lost, the held red is not";

  // The style is still raised here, so both offsets are stored silently and have to be there once
  // the effect becomes shadowed.
  c.style.SetAHShadeOffSet(2);
  c.style.SetAVShadeOffSet(3);
  c.style.SetAStyle3D(T3DEffectShort::A3dShadowed);
  EXPECT_EQ(c.style.AHShadeOffSet(), 2);
  EXPECT_EQ(c.style.AVShadeOffSet(), 3);
}

TEST(LabelStyle, CopyGoesThroughTheSettersInStoredOrder) {
  // The source's left-top shade is written while the target still holds its shade, so it is
  // lost, and the target's own held shade comes back when AShadeLTSet is copied.
  TLabelStyle source;
  // Black differs from the target's red and from white, so the final colour tells which of the
  // three survived the copy.
  source.SetAShadeLeftTop(kBlack);
  source.SetAStyle3D(T3DEffectShort::A3dShadowed);
  source.SetAShadeRightBottom(kNavy);
  source.SetAngle(30);
  source.SetAHShadeOffSet(7);
  source.SetAVShadeOffSet(-8);

  CountedStyle target;
  target.style.SetAShadeLeftTop(kRed);
  target.style.SetAShadeLTSet(true);
  // Forgets the notifications from setting up the target, so what is counted below comes from the
  // copy.
  target.notified = 0;
  target.style.CopyFrom(source);

  EXPECT_EQ(target.style.Angle(), 30);
  EXPECT_EQ(target.style.AStyle3D(), T3DEffectShort::A3dShadowed);
  EXPECT_EQ(target.style.AShadeRightBottom(), kNavy);
  EXPECT_EQ(target.style.AShadeLeftTop(), kRed);
  // The source never had the flag on. Copying that false is what ends the hold and brings the red
  // back.
  EXPECT_FALSE(target.style.AShadeLTSet());
  EXPECT_EQ(target.style.AHShadeOffSet(), 7);
  EXPECT_EQ(target.style.AVShadeOffSet(), -8);
  // A lower bound only, as several setters change a value on the way and each may notify.
  EXPECT_GE(target.notified, 1);
}

TEST(LabelStyle, CopyOfEqualValuesStillNotifiesOnce) {
  TLabelStyle source;
  CountedStyle target;
  target.style.CopyFrom(source);
  // No value changes, so the setters have no reason to notify; the single call has to come from
  // CopyFrom itself.
  EXPECT_EQ(target.notified, 1);
}

TEST(LabelStyle, CopyKeepsTheTargetsOwnHandler) {
  TLabelStyle source;
  int sourceCalls = 0;
  // Set just to be noticed: if the copy took over or called this handler, the first count would
  // rise and the target's own would stay at zero.
  source.OnChange = [&](sd::TObject*) { ++sourceCalls; };
  CountedStyle target;
  target.style.CopyFrom(source);
  EXPECT_EQ(sourceCalls, 0);
  EXPECT_EQ(target.notified, 1);
}

}  // namespace
