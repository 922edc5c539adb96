/*
 * Paints a real fade control inside a host window on the headless desktop and judges it by the
 * fill operations that the paint logs. Each test gets a fade from MakeFade, changes its settings,
 * and then either asks the host for a paint or reads the paints that the setters caused by
 * themselves. The colour test replays the fills into a FadeStrip, so it checks what ends up on
 * each pixel and not how the bands were cut. The last test reads two fades from form text and
 * writes them back, to see which properties are stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/stream.h"
#include "platform/stream_writer.h"
#include "setup/controls/tcolrfad.h"
#include "tests/controls/fade_strip.h"
#include "tests/controls/paint_host.h"

namespace {

using sd::RGB;
using sd::TColor;
using sd::headless::DrawOp;

// Keeps the order of the log, so index i of the result is the i-th fill painted.
std::vector<DrawOp> fillsOf(const std::vector<DrawOp>& ops) {
  std::vector<DrawOp> fills;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Kind::FillRect) fills.push_back(op);
  return fills;
}

bool runsInColumns(TDirection d) {
  return d == TDirection::bdLeft || d == TDirection::bdRight || d == TDirection::bdVertIn ||
         d == TDirection::bdVertOut;
}

// Folds the 256 bands about the middle: 0 and 255 give 0, 127 and 128 both give 127, and 200 gives
// 55.
int mirror(int band) {
  return band < 128 ? band : 255 - band;
}

class ColorFadeTest : public ::testing::Test {
 protected:
  // A fade filling a host of w x h, with the given settings written after construction.
  TColorFade& MakeFade(int w, int h) {
    // The assignment replaces the host of an earlier call, so a fade returned by that call must
    // not be used any more.
    host_ = std::make_unique<PaintHost>(scope_.Desktop(), w, h);
    auto* fade = new TColorFade(host_.get());
    fade->SetParent(host_.get());
    // Drops whatever was painted during set-up, so that a test can count later paints from zero.
    host_->Forget();
    return *fade;
  }
  PaintHost& Host() { return *host_; }

  DesktopScope scope_;
  // Declared after the desktop so that it is destroyed first, while the desktop it was made on
  // still exists.
  std::unique_ptr<PaintHost> host_;
};

TEST_F(ColorFadeTest, NewFadeIsBlueUpwardsAndFillsItsParent) {
  TColorFade& fade = MakeFade(1024, 768);
  EXPECT_EQ(fade.Direction(), TDirection::bdUp);
  EXPECT_EQ(fade.Color(), TBackClrs::clBlue);
  EXPECT_EQ(fade.Align(), sd::alClient);
  EXPECT_EQ(fade.BoundsRect(), sd::Rect(0, 0, 1024, 768));
  // Only the host is resized here; the fade has to follow without being told.
  Host().SetBounds(0, 0, 800, 600);
  EXPECT_EQ(fade.BoundsRect(), sd::Rect(0, 0, 800, 600)) << "alClient follows the parent";
}

TEST_F(ColorFadeTest, DefaultFadePaintsBandByBandFromBlueToBlack) {
  // 768 rows over 256 bands give 3 rows each: band 100 fills rows 300 to 302 in RGB(0, 0, 155).
  MakeFade(1024, 768);
  const std::vector<DrawOp> fills = fillsOf(Host().PaintNow());
  ASSERT_EQ(fills.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(fills[i].rect, sd::Rect(0, 3 * i, 1024, 3 * i + 3)) << "band " << i;
    EXPECT_EQ(fills[i].brushColor, RGB(0, 0, 255 - i)) << "band " << i;
    EXPECT_EQ(fills[i].brushStyle, sd::bsSolid) << "band " << i;
  }
  EXPECT_EQ(fillsOf(Host().PaintNow()).size(), 256u) << "nothing is cached between paints";
}

// The examples a person would check by eye: the colour of every pixel row (or column) and
// that each is filled exactly once.
TEST_F(ColorFadeTest, PaintsEachDirectionAndColour) {
  struct Case {
    TDirection direction;
    TBackClrs colour;
    int w, h;
    // Gives the colour wanted at a pixel. clNone means that the colour there is not compared; that
    // the pixel is filled exactly once still is.
    std::function<TColor(int pixel)> expected;
    const char* what;
  };
  // A length of 512 gives each band two pixels, so pixel / 2 is the band number. Heights 100 and 1
  // have fewer rows than bands, and their results fit band edges at band * height / 256 rounded to
  // nearest. At height 100, band 1 runs from 0.39 to 0.78, which rounds to row 0 alone. At height
  // 1, band 127 runs from 0.496 to 0.5, which rounds to the single row.
  const Case cases[] = {
      {TDirection::bdUp, TBackClrs::clBlue, 300, 100,
       [](int y) { return y == 0    ? RGB(0, 0, 254)
                          : y == 99 ? RGB(0, 0, 1)
                                    : sd::clNone; },
       "height 100: top row step 1, bottom row step 254"},
      {TDirection::bdUp, TBackClrs::clBlue, 300, 1, [](int) { return RGB(0, 0, 128); },
       "height 1: one row of step 127"},
      {TDirection::bdDown, TBackClrs::clBlue, 9, 512, [](int y) { return RGB(0, 0, y / 2); },
       "bdDown: black at the top, blue at the bottom"},
      {TDirection::bdLeft, TBackClrs::clLime, 512, 9, [](int x) { return RGB(0, 255 - x / 2, 0); },
       "bdLeft: lime at the left"},
      {TDirection::bdRight, TBackClrs::clWhite, 512, 9,
       [](int x) { return RGB(x / 2, x / 2, x / 2); }, "bdRight with clWhite: grey i"},
      {TDirection::bdHorzOut, TBackClrs::clRed, 9, 512,
       [](int y) { return RGB(255 - 2 * mirror(y / 2), 0, 0); },
       "bdHorzOut with clRed: red edges, (1, 0, 0) in the centre"},
      {TDirection::bdHorzIn, TBackClrs::clYellow, 9, 512,
       [](int y) { return RGB(2 * mirror(y / 2), 2 * mirror(y / 2), 0); },
       "bdHorzIn with clYellow: black edges"},
      {TDirection::bdVertIn, TBackClrs::clAqua, 512, 9,
       [](int x) { return RGB(0, 2 * mirror(x / 2), 2 * mirror(x / 2)); },
       "bdVertIn with clAqua: black edges, (0, 254, 254) in the centre"},
      {TDirection::bdVertOut, TBackClrs::clFuchsia, 512, 9,
       [](int x) { return RGB(255 - 2 * mirror(x / 2), 0, 255 - 2 * mirror(x / 2)); },
       "bdVertOut with clFuchsia: fuchsia edges"},
  };
  for (const Case& c : cases) {
    TColorFade& fade = MakeFade(c.w, c.h);
    fade.SetDirection(c.direction);
    fade.SetColor(c.colour);
    const bool columns = runsInColumns(c.direction);
    // The length is measured along the fade: the width when bands are columns, the height when
    // they are rows.
    const int length = columns ? c.w : c.h;
    const std::vector<DrawOp> fills = fillsOf(Host().PaintNow());
    ASSERT_EQ(fills.size(), 256u) << c.what;
    FadeStrip strip(length);
    for (const DrawOp& op : fills) {
      // At height 1 just one of the 256 bands has a row. The empty ones paint nothing, so their
      // other side does not matter.
      if (op.rect.Width() <= 0 || op.rect.Height() <= 0) continue;
      EXPECT_EQ(columns ? op.rect.Height() : op.rect.Width(), columns ? c.h : c.w)
          << c.what << ": a band runs across the whole control";
      strip.Fill(op.rect, op.brushColor, columns);
    }
    for (int p = 0; p < length; ++p) {
      EXPECT_EQ(strip.fills[p], 1) << c.what << ", pixel " << p;
      const TColor want = c.expected(p);
      if (want != sd::clNone) {
        EXPECT_EQ(strip.colour[p], want) << c.what << ", pixel " << p;
      }
    }
  }
}

TEST_F(ColorFadeTest, EmptyFadeFillsNothing) {
  for (auto [w, h] : {std::pair{0, 300}, std::pair{300, 0}}) {
    TColorFade& fade = MakeFade(w, h);
    for (TDirection d : {TDirection::bdUp, TDirection::bdLeft}) {
      fade.SetDirection(d);
      // No fills at all would pass as well as empty ones; what counts is that nothing reaches the
      // screen.
      for (const DrawOp& op : fillsOf(Host().PaintNow())) {
        EXPECT_TRUE(op.rect.Width() <= 0 || op.rect.Height() <= 0)
            << w << " x " << h << ", direction " << static_cast<int>(d);
      }
    }
  }
}

// A setter repaints before it returns, and it does so for the value the fade already has.
TEST_F(ColorFadeTest, SettersRepaintAtOnceEvenForAnUnchangedValue) {
  struct Case {
    std::function<void(TColorFade&)> write;
    TColor firstBand;
    const char* what;
  };
  const Case cases[] = {
      {[](TColorFade& f) { f.SetDirection(TDirection::bdUp); }, RGB(0, 0, 255),
       "Direction unchanged"},
      {[](TColorFade& f) { f.SetDirection(TDirection::bdDown); }, RGB(0, 0, 0),
       "Direction changed"},
      {[](TColorFade& f) { f.SetColor(TBackClrs::clBlue); }, RGB(0, 0, 255), "Color unchanged"},
      {[](TColorFade& f) { f.SetColor(TBackClrs::clRed); }, RGB(255, 0, 0), "Color changed"},
  };
  for (const Case& c : cases) {
    // One row per band, so fills[0] is the top row and its colour shows whether the new value was
    // already in force during the paint.
    TColorFade& fade = MakeFade(64, 256);
    c.write(fade);
    // PaintNow is not called in this test, so the one paint in the log must come from the setter.
    // The assertion also guards the index into Paints below.
    ASSERT_EQ(Host().Paints().size(), 1u) << c.what << ": painted once, inside the setter";
    const std::vector<DrawOp> fills = fillsOf(Host().Paints()[0]);
    ASSERT_EQ(fills.size(), 256u) << c.what;
    EXPECT_EQ(fills[0].brushColor, c.firstBand) << c.what;
  }
}

TEST_F(ColorFadeTest, StoresOnlyWhatDiffersFromTheDefaults) {
  // Called before the resource is read, since reading has to create both fades from the class name
  // in the text.
  TColorFade::StaticClass();
  sd::TForm form(nullptr);
  form.SetName("Form1");
  // Fade1 leaves out Direction and Color and so must keep the values from its constructor. Fade2
  // gives both, each different from the default.
  const std::string text =
      "object Form1: TForm\n"
      "  object Fade1: TColorFade\n"
      "    Left = 0\n    Top = 0\n    Width = 619\n    Height = 447\n"
      "  end\n"
      "  object Fade2: TColorFade\n"
      "    Left = 0\n    Top = 0\n    Width = 619\n    Height = 447\n"
      "    Direction = bdHorzOut\n    Color = clRed\n"
      "  end\n"
      "end\n";
  sd::ReadComponentResource(form, text);
  auto* fade1 = dynamic_cast<TColorFade*>(form.FindComponent("Fade1"));
  auto* fade2 = dynamic_cast<TColorFade*>(form.FindComponent("Fade2"));
  ASSERT_TRUE(fade1 && fade2);
  EXPECT_EQ(fade1->Direction(), TDirection::bdUp);
  EXPECT_EQ(fade1->Color(), TBackClrs::clBlue);
  EXPECT_EQ(fade2->Direction(), TDirection::bdHorzOut);
  EXPECT_EQ(fade2->Color(), TBackClrs::clRed);

  const std::string written = sd::WriteComponentResource(form);
  const std::size_t second = written.find("object Fade2");
  ASSERT_NE(second, std::string::npos) << written;
  const std::size_t start = written.find("object Fade1");
  // Cuts out the part that belongs to Fade1, because the lines of Fade2 contain the very words
  // that must be absent here.
  const std::string first = written.substr(start, second - start);
  EXPECT_EQ(first.find("Direction ="), std::string::npos) << written;
  EXPECT_EQ(first.find("Color ="), std::string::npos) << written;
  // The search starts at Fade2, so a match cannot come from Fade1.
  EXPECT_NE(written.find("Direction = bdHorzOut", second), std::string::npos) << written;
  EXPECT_NE(written.find("Color = clRed", second), std::string::npos) << written;
  EXPECT_EQ(written.find("Align ="), std::string::npos) << "Align is not published: " << written;
}

}  // namespace
