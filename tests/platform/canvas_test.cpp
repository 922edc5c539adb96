// The canvas on the recording surface: what labels and panels draw, how fonts are selected
// into the device context, and what a paint of part of a window covers.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "tests/platform/desktop_scope.h"

using namespace sd;
using headless::DrawOp;

namespace sd {
// Failures show a rectangle as its edges rather than its bytes.
static void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << " - " << r.Right << "," << r.Bottom << ")";
}
}  // namespace sd

namespace {
// Each test gets a fresh desktop and a form on it. Members are built in the order they are
// declared, so desktop has to stay above form, which needs a screen to be created on. The form is
// owned by Application, hence no delete here.
struct Canvas : ::testing::Test {
  platform_test::DesktopScope desktop;
  TForm* form = new TForm(Application);
};

// Draws on a graphic control's canvas as its paint would, on a fresh recording surface.
class TScribble : public TGraphicControl {
 public:
  explicit TScribble(TComponent* owner) : TGraphicControl(owner) {}
  std::function<void(TCanvas&)> draw;
  // draw must be set before the form is painted: calling an empty std::function throws.
  void Paint() override { draw(Canvas()); }
};
}  // namespace

TEST_F(Canvas, LabelDrawsItsCaptionInItsFontClippedToItsBox) {
  form->SetColor(clBtnFace);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(10, 20, 100, 30);
  // With automatic sizing on, the caption set further down could change the box that the expected
  // rectangles rely on.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetAlignment(taCenter);
  label->Font().SetStyle({fsBold});
  label->Font().SetHeight(-13);
  label->SetCaption("Hello");
  std::vector<DrawOp> ops = desktop->Paint(*form);
  // At least the form's background, the label's fill and its text, in that order.
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, DrawOp::Kind::FillRect) << "the form's background first";
  const DrawOp& text = ops.back();
  ASSERT_EQ(text.kind, DrawOp::Kind::DrawText);
  EXPECT_EQ(text.text, "Hello");
  // The surface records form coordinates: left 10 plus width 100 gives 110, top 20 plus height 30
  // gives 50.
  EXPECT_EQ(text.rect, Rect(10, 20, 110, 50));
  // Masked, so that further flags on the call do not matter.
  EXPECT_EQ(text.flags & (DT_WORDBREAK | DT_CENTER), DT_WORDBREAK | DT_CENTER);
  EXPECT_EQ(text.logFont.lfWeight, FW_BOLD);
  EXPECT_EQ(text.logFont.lfHeight, -13);
  EXPECT_EQ(text.brushStyle, bsClear);
  ASSERT_TRUE(text.clip.has_value());
  EXPECT_EQ(*text.clip, Rect(10, 20, 110, 50));
  const DrawOp& fill = ops[ops.size() - 2];
  EXPECT_EQ(fill.kind, DrawOp::Kind::FillRect) << "an opaque label fills its box";
  EXPECT_EQ(fill.brushColor, ColorToRGB(clBtnFace));
  label->SetTransparent(true);
  ops = desktop->Paint(*form);
  // Without the label's own fill, the operation before the text is the form's background,
  // recognised by its rectangle.
  EXPECT_EQ(ops[ops.size() - 2].kind, DrawOp::Kind::FillRect);
  EXPECT_EQ(ops[ops.size() - 2].rect, form->ClientRect()) << "a transparent one does not";
}

TEST_F(Canvas, AFontSelectedIntoTheHandleStaysForTheNextTextOut) {
  auto* s = new TScribble(form);
  s->SetParent(form);
  s->SetBounds(5, 5, 50, 50);
  // Declared outside the lambda so that the handle can be compared once painting is over. By then
  // the font is deleted and the value serves as a mere number.
  HFONT turned = 0;
  s->draw = [&](TCanvas& c) {
    c.Font().SetName("Arial");
    LOGFONT lf;
    // Inside the lambda this assertion leaves just the lambda, so the checks after the paint still
    // run.
    ASSERT_EQ(GetObject(c.Font().Handle(), sizeof lf, &lf), static_cast<int>(sizeof lf));
    // Escapement is in tenths of a degree, so 900 turns the text by 90 degrees.
    lf.lfEscapement = 900;
    turned = CreateFontIndirect(&lf);
    // The colour is changed on the canvas's font object, and the text drawn with the foreign font
    // must still take it.
    c.Font().SetColor(clRed);
    HGDIOBJ own = SelectObject(c.Handle(), turned);
    c.TextOut(1, 2, "up");
    // The canvas's font goes back in first, because a font must not be deleted while a device
    // context has it selected.
    SelectObject(c.Handle(), own);
    DeleteObject(turned);
    c.TextOut(3, 4, "flat");
  };
  int liveBefore = desktop->Gdi().Live();
  std::vector<DrawOp> ops = desktop->Paint(*form);
  ASSERT_GE(ops.size(), 2u);
  // The two TextOut calls come last in the paint, so "up" is the last but one.
  const DrawOp& up = ops[ops.size() - 2];
  EXPECT_EQ(up.text, "up");
  EXPECT_EQ(up.font, turned);
  EXPECT_EQ(up.logFont.lfEscapement, 900);
  EXPECT_EQ(up.textColor, clRed);
  // The control sits at 5,5, so 1,2 on its canvas is 6,7 on the form.
  EXPECT_EQ(up.at, (TPoint{6, 7})) << "canvas coordinates start at the control";
  EXPECT_EQ(std::string(ops.back().logFont.lfFaceName), "Arial");
  EXPECT_EQ(ops.back().logFont.lfEscapement, 0);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(desktop->Gdi().Faults.empty()) << desktop->Gdi().Faults.front();
  EXPECT_LE(desktop->Gdi().Live(), liveBefore + 1) << "only the canvas font stays alive";
}

// Each TextOut selects the current font, so both changes replace a font that is in use at that
// moment. Deleting it before the device context lets go of it would be recorded in Faults.
TEST_F(Canvas, ChangingTheFontNeverDeletesAFontStillSelected) {
  auto* s = new TScribble(form);
  s->SetParent(form);
  s->SetBounds(0, 0, 10, 10);
  s->draw = [](TCanvas& c) {
    c.TextOut(0, 0, "a");
    c.Font().SetHeight(-20);
    c.TextOut(0, 0, "b");
    c.Font().SetStyle({fsBold});
    c.TextOut(0, 0, "c");
  };
  std::vector<DrawOp> ops = desktop->Paint(*form);
  EXPECT_TRUE(desktop->Gdi().Faults.empty()) << desktop->Gdi().Faults.front();
  EXPECT_EQ(ops.back().logFont.lfHeight, -20);
  // The height set earlier is still -20 here, so a style change keeps the other attributes.
  EXPECT_EQ(ops.back().logFont.lfWeight, FW_BOLD);
}

TEST_F(Canvas, AFontsListenerMeasuresWithTheNewFont) {
  // A label that sizes itself measures its text through the font's handle while the font
  // changes (a form scaled to the screen passes its new font on to its labels).
  TFont font;
  int seen = 0;
  // The listener asks for the handle in the middle of the change, just as a label measuring itself
  // does. A stale handle would show the old height, a deleted one would leave seen at 0.
  font.OnChange = [&] {
    const LOGFONT* lf = desktop->Gdi().Find(font.Handle());
    seen = lf ? lf->lfHeight : 0;
  };
  (void)font.Handle();
  // Taken after the first handle exists, so that replacing it must leave the number of live
  // objects unchanged.
  int liveBefore = desktop->Gdi().Live();
  font.SetHeight(-22);
  EXPECT_EQ(seen, -22) << "the handle is made afresh for the listener";
  EXPECT_EQ(desktop->Gdi().Live(), liveBefore) << "the old handle is deleted after the change";
  font.SetStyle({fsBold});
  EXPECT_EQ(seen, -22);
  EXPECT_EQ(desktop->Gdi().Find(font.Handle())->lfWeight, FW_BOLD);
}

TEST_F(Canvas, RaisedPanelIsLightAboveLeftAndDarkBelowRight) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(18, 290, 499, 2);
  // Paints the panel alone, so the lines found below are its own and not the form's.
  std::vector<DrawOp> ops = desktop->Paint(*panel);
  std::vector<TColor> lines;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Kind::LineTo) lines.push_back(op.penColor);
  const TColor light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
  // Order counts: the two light edges are drawn before the two dark ones. At a height of 2 the
  // bevel takes up the whole panel.
  EXPECT_EQ(lines, (std::vector<TColor>{light, light, dark, dark}));
}

TEST_F(Canvas, APartialPaintDrawsOnlyWhatTheAreaReaches) {
  // The client size fixes the fill of the row without an area, 0,0 - 400,300, and the limit to
  // which larger areas are cut.
  form->SetClientWidth(400);
  form->SetClientHeight(300);
  form->SetColor(clBtnFace);
  auto label = [&](const char* caption, TRect box) {
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetAutoSize(false);
    l->SetBounds(box.Left, box.Top, box.Width(), box.Height());
    l->SetCaption(caption);
  };
  label("near", Bounds(10, 10, 100, 20));   // 10,10 - 110,30
  label("far", Bounds(200, 250, 100, 20));  // 200,250 - 300,270
  // An empty area calls the Paint overload without a rectangle. fill is the expected background,
  // which is the area cut to the client rectangle: -20,-20 - 50,15 becomes 0,0 - 50,15.
  struct Case {
    const char* what;
    std::optional<TRect> area;
    TRect fill;
    std::vector<std::string> drawn;
  };
  // Right and bottom edges lie outside a rectangle. The area 110,30 - 200,250 begins where "near"
  // ends and ends where "far" begins, so it reaches neither, while 290,260 - 400,300 shares 10 by
  // 10 pixels with "far".
  const Case cases[] = {
      {"no area paints everything", std::nullopt, Rect(0, 0, 400, 300), {"near", "far"}},
      {"an area around the first label", Rect(0, 0, 150, 50), Rect(0, 0, 150, 50), {"near"}},
      {"an area clipping a corner of the second",
       Rect(290, 260, 400, 300),
       Rect(290, 260, 400, 300),
       {"far"}},
      {"an area only touching both labels' edges",
       Rect(110, 30, 200, 250),
       Rect(110, 30, 200, 250),
       {}},
      {"an area reaching past the client edge",
       Rect(-20, -20, 50, 15),
       Rect(0, 0, 50, 15),
       {"near"}},
  };
  for (const Case& c : cases) {
    // Adds the row's description to each failure below, which would otherwise not say which area
    // was painted.
    SCOPED_TRACE(c.what);
    std::vector<DrawOp> ops = c.area ? desktop->Paint(*form, *c.area) : desktop->Paint(*form);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::FillRect) << "the form's background first";
    EXPECT_EQ(ops[0].brushColor, ColorToRGB(clBtnFace));
    EXPECT_EQ(ops[0].rect, c.fill) << "the background is filled only where it was asked for";
    std::vector<std::string> drawn;
    for (const DrawOp& op : ops)
      if (op.kind == DrawOp::Kind::DrawText) drawn.push_back(op.text);
    // The captions are compared in drawing order, which is the order in which the labels were
    // created.
    EXPECT_EQ(drawn, c.drawn) << "only the labels the area reaches are painted";
  }
}
