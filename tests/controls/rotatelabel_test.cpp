#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "platform/stream.h"
#include "platform/stream_writer.h"
#include "setup/controls/trotate.h"
#include "tests/controls/paint_host.h"
#include "tests/controls/title_style.h"

namespace {

using sd::TPoint;
using sd::headless::DrawOp;

// Each line stands in the text, after the one before it.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& inOrder) {
  std::size_t at = 0;
  for (const std::string& line : inOrder) {
    const std::size_t found = text.find(line, at);
    EXPECT_NE(found, std::string::npos) << "'" << line << "' in order in\n" << text;
    if (found != std::string::npos) at = found;
  }
}

constexpr sd::TColor kFace = sd::clWhite;
constexpr sd::TColor kRed = sd::clRed;

// A label of 100 x 50 at (10, 20) in its parent, captioned "ABCD" in 20-pixel bold: 44 x 25 in
// the headless metrics, so the text cell's centre is 22, 12.5 from its corner.
constexpr int kLeft = 10, kTop = 20, kW = 100, kH = 50;
constexpr int kTw = 44, kTh = 25;

// Keeps the entries in drawing order, so the last TextOut left is the one painted on top.
std::vector<DrawOp> only(const std::vector<DrawOp>& ops, DrawOp::Kind kind) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

// Recorded positions are in the host's coordinates: the label's (28, 13) appears as (38, 33).
TPoint onParent(int x, int y) {
  return {x + kLeft, y + kTop};
}

// The order of the members matters: host_ takes the desktop from scope_, and on the way down host_
// is destroyed before the desktop is swapped out.
class RotateLabelTest : public ::testing::Test {
 protected:
  RotateLabelTest() : host_(scope_.Desktop(), 640, 480) {
    label_ = new TRotateLabel(&host_);
    label_->SetParent(&host_);
    label_->SetBounds(kLeft, kTop, kW, kH);
    label_->SetCaption("ABCD");
    label_->Font().SetHeight(-20);
    label_->Font().SetColor(kFace);
    host_.Forget();
  }

  // Paints the whole host whether or not anything is invalid, so the drawing tests do not depend
  // on the label's invalidation working.
  std::vector<DrawOp> Paint() { return host_.PaintNow(); }
  sd::headless::GdiObjects& Gdi() { return scope_.Desktop().Gdi(); }

  DesktopScope scope_;
  PaintHost host_;
  TRotateLabel* label_;
};

TEST_F(RotateLabelTest, NewLabel) {
  TRotateLabel label(nullptr);
  EXPECT_TRUE(label.Transparent());
  EXPECT_FALSE(label.AutoSize());
  EXPECT_EQ(label.Font().Name(), "Arial");
  EXPECT_EQ(label.Font().Style(), sd::TFontStyles{sd::fsBold});
  EXPECT_TRUE(label.MyTransparent());
  EXPECT_EQ(label.LabelStyle().AStyle3D(), T3DEffectShort::A3dRaised);
  EXPECT_EQ(label.LabelStyle().Angle(), 0);
  EXPECT_FALSE(label.ParentFont());
  label.SetParent(&host_);
  EXPECT_EQ(label.Font().Name(), "Arial") << "the parent's font does not replace its own";
  label.SetParent(nullptr);
}

TEST_F(RotateLabelTest, MeasuresTheCaptionAsTheTestAssumes) {
  // The default raised style draws three copies in one font; the last is the face. If the headless
  // metrics changed, this test would point to kTw and kTh as the cause of other position failures.
  const std::vector<DrawOp> texts = only(Paint(), DrawOp::Kind::TextOut);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(sd::headless::MeasureHeadless(texts.back().logFont, "ABCD"), (sd::TSize{kTw, kTh}));
}

// The face text's corner for each angle, and the turned font it is drawn in.
TEST_F(RotateLabelTest, TurnsTheTextAboutTheCentre) {
  struct Case {
    int angle;
    TPoint at;  // in the label
    const char* why;
  };
  // The centre is (50, 25) and the half sizes are 22 and 12.5. At 40 degrees 22 cos = 16.85 and
  // 12.5 sin = 8.03 are cut to 16 and 8, so x = 50 - 16 - 8 = 26. For y, 22 sin = 14.14 and 12.5
  // cos = 9.58 give 25 + 14 - 9 = 30; truncating the difference 4.57 as a whole would give 29.
  const Case cases[] = {
      {0, {28, 13}, "0: cx - tw/2, cy - th/2"},
      {90, {38, 47}, "90: reads upwards, cx - th/2, cy + tw/2"},
      {180, {72, 37}, "180: upside down, cx + tw/2, cy + th/2"},
      {270, {62, 3}, "270: reads downwards, cx + th/2, cy - tw/2"},
      {40, {26, 30}, "40: each product truncated by itself"},
  };
  for (const Case& c : cases) {
    label_->LabelStyle().SetAStyle3D(T3DEffectShort::A3dNormal);
    label_->LabelStyle().SetAngle(c.angle);
    const std::vector<DrawOp> texts = only(Paint(), DrawOp::Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u) << c.why;
    const DrawOp& face = texts[0];
    EXPECT_EQ(face.at, onParent(c.at.X, c.at.Y)) << c.why;
    EXPECT_EQ(face.text, "ABCD") << c.why;
    EXPECT_EQ(face.textColor, kFace) << c.why;
    EXPECT_EQ(face.brushStyle, sd::bsClear) << c.why << ": no cell background";

    // The label's own font stays unturned, so it serves as the reference: escapement, in tenths of
    // a degree (40 becomes 400), and precision are checked against fixed values, and the other
    // fields compared here must come through unchanged.
    sd::LOGFONT want = label_->Font().LogFont();
    EXPECT_EQ(face.logFont.lfEscapement, c.angle * 10) << c.why;
    EXPECT_EQ(face.logFont.lfOutPrecision, 7) << c.why << ": TrueType only";
    EXPECT_EQ(face.logFont.lfOrientation, want.lfOrientation) << c.why;
    EXPECT_EQ(face.logFont.lfHeight, want.lfHeight) << c.why;
    EXPECT_EQ(face.logFont.lfWeight, want.lfWeight) << c.why;
    EXPECT_EQ(face.logFont.lfCharSet, want.lfCharSet) << c.why;
    EXPECT_STREQ(face.logFont.lfFaceName, want.lfFaceName) << c.why;
  }
}

TEST_F(RotateLabelTest, DrawsEachEffectInOrder) {
  constexpr sd::TColor kLight = sd::clYellow, kDark = sd::clNavy;
  constexpr int X = 28, Y = 13;  // angle 0
  struct Case {
    T3DEffectShort effect;
    std::vector<std::pair<sd::TColor, TPoint>> draws;  // in the label
    const char* why;
  };
  // Only the shadowed case uses the offsets: its dark copy lands at (28 + 7, 13 - 3) = (35, 10).
  // The raised and sunken copies stay one pixel away although the loop sets 7 and -3 for them too.
  const Case cases[] = {
      {T3DEffectShort::A3dNormal, {{kFace, {X, Y}}}, "normal: the face only"},
      {T3DEffectShort::A3dResit,
       {{kLight, {X + 1, Y + 1}}, {kDark, {X - 1, Y - 1}}, {kFace, {X, Y}}},
       "sunken"},
      {T3DEffectShort::A3dRaised,
       {{kLight, {X - 1, Y - 1}}, {kDark, {X + 1, Y + 1}}, {kFace, {X, Y}}},
       "raised"},
      {T3DEffectShort::A3dShadowed,
       {{kDark, {X + 7, Y - 3}}, {kFace, {X, Y}}},
       "shadowed: the offsets, no light copy"},
  };
  for (const Case& c : cases) {
    TLabelStyle& style = label_->LabelStyle();
    style.SetAStyle3D(c.effect);
    style.SetAShadeLeftTop(kLight);
    style.SetAShadeRightBottom(kDark);
    style.SetAHShadeOffSet(7);
    style.SetAVShadeOffSet(-3);
    const std::vector<DrawOp> texts = only(Paint(), DrawOp::Kind::TextOut);
    ASSERT_EQ(texts.size(), c.draws.size()) << c.why;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].textColor, c.draws[i].first) << c.why << ", drawing " << i;
      const TPoint at = c.draws[i].second;
      EXPECT_EQ(texts[i].at, onParent(at.X, at.Y)) << c.why << ", drawing " << i;
    }
  }
}

TEST_F(RotateLabelTest, NewStyleIsRaisedWhiteAndGrey) {
  // The fixture's white face would match the white left-top shade; black keeps the three drawings
  // distinct.
  label_->Font().SetColor(sd::clBlack);
  const std::vector<DrawOp> texts = only(Paint(), DrawOp::Kind::TextOut);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].textColor, sd::clWhite);
  EXPECT_EQ(texts[0].at, onParent(27, 12));
  EXPECT_EQ(texts[1].textColor, sd::clGray);
  EXPECT_EQ(texts[1].at, onParent(29, 14));
  EXPECT_EQ(texts[2].textColor, sd::clBlack);
}

TEST_F(RotateLabelTest, OpaqueLabelDrawsATurnedBoxAndDropsTheEffectForGood) {
  label_->SetColor(sd::clYellow);
  label_->SetMyTransparent(false);
  const std::vector<DrawOp> ops = Paint();
  ASSERT_GE(ops.size(), 2u);
  const DrawOp& box = ops[0];
  ASSERT_EQ(box.kind, DrawOp::Kind::Polygon) << "the box comes first";
  // Angle 0: the 44 x 25 cell enlarged to 54 x 32 about (50, 25).
  const std::vector<TPoint> corners = {onParent(23, 9), onParent(77, 9), onParent(77, 41),
                                       onParent(23, 41)};
  EXPECT_EQ(box.points, corners);
  EXPECT_EQ(box.brushColor, sd::clYellow);
  EXPECT_EQ(box.brushStyle, sd::bsSolid);
  EXPECT_EQ(box.penColor, sd::clBlack);
  EXPECT_EQ(box.penWidth, 1);
  EXPECT_EQ(box.penStyle, sd::psSolid);

  const std::vector<DrawOp> texts = only(ops, DrawOp::Kind::TextOut);
  ASSERT_EQ(texts.size(), 1u) << "face only, though the style was raised";
  EXPECT_EQ(texts[0].textColor, kFace);
  EXPECT_EQ(texts[0].brushStyle, sd::bsSolid) << "character cells filled with Color";
  EXPECT_EQ(texts[0].brushColor, sd::clYellow);

  // Going opaque rewrites the stored effect instead of just skipping it while painting, so turning
  // transparency back on leaves a single TextOut, not three.
  EXPECT_EQ(label_->LabelStyle().AStyle3D(), T3DEffectShort::A3dNormal);
  label_->SetMyTransparent(true);
  EXPECT_EQ(label_->LabelStyle().AStyle3D(), T3DEffectShort::A3dNormal);
  EXPECT_EQ(only(Paint(), DrawOp::Kind::TextOut).size(), 1u);
}

TEST_F(RotateLabelTest, OpaqueBoxTurnsWithTheText) {
  label_->SetMyTransparent(false);
  label_->LabelStyle().SetAngle(90);
  const std::vector<DrawOp> polygons = only(Paint(), DrawOp::Kind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  // a = 27, b = 16: at 90 degrees the box stands upright about (50, 25).
  const std::vector<TPoint> corners = {onParent(34, 52), onParent(34, -2), onParent(66, -2),
                                       onParent(66, 52)};
  // The order shows the turn: the corner that was top left at angle 0, (23, 9), is now bottom left
  // at (34, 52). The box is 54 high here, so it passes the 50-pixel label at both ends, -2 and 52.
  EXPECT_EQ(polygons[0].points, corners);
}

TEST_F(RotateLabelTest, GoingOpaqueKeepsTheLabelsColour) {
  host_.SetColor(sd::clGreen);
  label_->SetColor(kRed);
  label_->SetMyTransparent(false);
  EXPECT_EQ(label_->Color(), kRed);
  EXPECT_FALSE(label_->ParentColor());
}

TEST_F(RotateLabelTest, TurnedFontLivesForOnePaint) {
  Paint();  // the canvas makes its own font once and keeps it
  // The baseline is taken after the first paint; taken before it, the canvas's kept font would
  // look like a leak.
  const int live = Gdi().Live();
  for (int paint = 0; paint < 3; ++paint) {
    const int created = Gdi().Created();
    const std::vector<DrawOp> texts = only(Paint(), DrawOp::Kind::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_GT(Gdi().Created(), created) << "paint " << paint << " makes its turned font";
    // Handles are looked up after the paint has returned, so a turned font deleted only at the
    // next paint would still be found.
    for (const DrawOp& t : texts) {
      EXPECT_EQ(t.font, texts[0].font) << "one turned font per paint";
      EXPECT_EQ(Gdi().Find(t.font), nullptr) << "paint " << paint << ": deleted afterwards";
    }
    EXPECT_EQ(Gdi().Live(), live) << "paint " << paint;
  }
  EXPECT_TRUE(Gdi().Faults.empty()) << Gdi().Faults.front();
}

// What makes the label ask for a paint later: never a paint at once.
TEST_F(RotateLabelTest, ChangesInvalidateTheLabel) {
  struct Case {
    std::function<void(TRotateLabel&)> change;
    bool invalidates;
    const char* what;
  };
  // An offset has no part in the raised drawing, so changing it there asks for nothing, while
  // assigning a whole style notifies even when no value differs.
  const Case cases[] = {
      {[](TRotateLabel& l) { l.LabelStyle().SetAngle(90); }, true, "a style change that notifies"},
      {[](TRotateLabel& l) { l.LabelStyle().SetAngle(0); }, false, "an unchanged angle"},
      {[](TRotateLabel& l) { l.LabelStyle().SetAHShadeOffSet(1); }, false,
       "an offset while raised"},
      {[](TRotateLabel& l) { l.SetLabelStyle(TLabelStyle()); }, true,
       "writing LabelStyle with equal values"},
      {[](TRotateLabel& l) { l.SetMyTransparent(false); }, true, "MyTransparent changed"},
      {[](TRotateLabel& l) { l.SetMyTransparent(true); }, false, "MyTransparent unchanged"},
  };
  for (const Case& c : cases) {
    // Each case needs a label with default values, or an earlier change would turn "unchanged"
    // into "changed".
    TRotateLabel* label = new TRotateLabel(&host_);
    label->SetParent(&host_);
    host_.Forget();
    c.change(*label);
    EXPECT_EQ(host_.Invalidations() > 0, c.invalidates) << c.what;
    // Paints() grows only in the peer's Update, so an entry here would mean the setter forced a
    // repaint at once.
    EXPECT_TRUE(host_.Paints().empty()) << c.what;
    delete label;
  }
}

TEST_F(RotateLabelTest, WritingLabelStyleCopiesIntoTheLabelsOwnStyle) {
  TLabelStyle& own = label_->LabelStyle();
  // Red has to be set before the flag goes on, since a write made while the shade is held does not
  // land.
  own.SetAShadeLeftTop(kRed);
  own.SetAShadeLTSet(true);
  TLabelStyle given;
  given.SetAShadeLeftTop(sd::clBlack);
  given.SetAStyle3D(T3DEffectShort::A3dShadowed);
  label_->SetLabelStyle(given);
  EXPECT_EQ(&label_->LabelStyle(), &own);
  EXPECT_EQ(own.AStyle3D(), T3DEffectShort::A3dShadowed);
  // The black of given arrives while own's flag is still True; were the flag copied first, its
  // False would let black in.
  EXPECT_EQ(own.AShadeLeftTop(), kRed) << "black is written while the shade is held";
  EXPECT_FALSE(own.AShadeLTSet());
}

class RotateLabelStreamTest : public ::testing::Test {
 protected:
  RotateLabelStreamTest() : form_(nullptr) {
    TRotateLabel::StaticClass();
    form_.SetName("Form1");
  }
  TRotateLabel& Read(const std::string& labelProperties) {
    sd::ReadComponentResource(form_, "object Form1: TForm\n  object Title: TRotateLabel\n" +
                                         labelProperties + "  end\nend\n");
    auto* label = dynamic_cast<TRotateLabel*>(form_.FindComponent("Title"));
    if (!label) throw std::runtime_error("no label read");
    return *label;
  }
  std::string Written() {
    const std::string all = sd::WriteComponentResource(form_);
    // Starting at the title leaves out the form's own properties, which could otherwise satisfy a
    // search. If no title was written, substr gets npos and throws, which fails the test.
    return all.substr(all.find("object Title"));
  }

  DesktopScope scope_;
  sd::TForm form_;
};

TEST_F(RotateLabelStreamTest, TheInstallersTitleReadsAndWritesBack) {
  TRotateLabel& title = Read(
      "    Left = 6\n    Top = 8\n    Width = 469\n    Height = 57\n"
      "    LabelStyle.AStyle3D = A3dShadowed\n"
      "    LabelStyle.AShadeRightBottom = clNavy\n"
      "    LabelStyle.AShadeLeftTop = clBlack\n"
      "    LabelStyle.AShadeLTSet = False\n"
      "    Caption = 'Stardrift 3D Setup!'\n"
      "    Font.Color = clWhite\n    Font.Height = -48\n    Font.Name = 'Britannic Bold'\n"
      "    Font.Style = [fsBold]\n    ParentFont = False\n");
  ExpectBackdropTitleStyle(title.LabelStyle());
  EXPECT_TRUE(title.MyTransparent());
  EXPECT_EQ(title.Font().Name(), "Britannic Bold");

  const std::string text = Written();
  const std::vector<std::string> inOrder = {
      "LabelStyle.AStyle3D = A3dShadowed", "LabelStyle.AShadeRightBottom = clNavy",
      "LabelStyle.AShadeLeftTop = clBlack", "LabelStyle.AShadeLTSet = False",
      "Caption = 'Stardrift 3D Setup!'"};
  ExpectInOrder(text, inOrder);
  for (const char* absent : {"LabelStyle.Angle", "OffSet", "MyTransparent", "LabelStyle.OnChange",
                             "Transparent =", "AutoSize"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
  }
}

// AShadeLTSet is declared True but starts False: True is never stored, so it reads back False.
TEST_F(RotateLabelStreamTest, AShadeLTSetTrueIsLostOnTheWayBack) {
  TRotateLabel& label = Read("");
  label.LabelStyle().SetAShadeLeftTop(kRed);
  label.LabelStyle().SetAShadeLTSet(true);
  const std::string text = Written();
  EXPECT_EQ(text.find("AShadeLTSet"), std::string::npos) << text;
  EXPECT_EQ(text.find("AShadeLeftTop"), std::string::npos) << "white is the default: " << text;

  sd::TForm again(nullptr);
  again.SetName("Form1");
  sd::ReadComponentResource(again, sd::WriteComponentResource(form_));
  auto* back = dynamic_cast<TRotateLabel*>(again.FindComponent("Title"));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->LabelStyle().AShadeLTSet());
  EXPECT_EQ(back->LabelStyle().AShadeLeftTop(), sd::clWhite) << "the held red is not stored";
}

TEST_F(RotateLabelStreamTest, StoredLeftTopShadeTakesEffectBeforeAShadeLTSet) {
  // No AShadeLTSet line is given, so the flag keeps its starting False and the red is accepted.
  TRotateLabel& label = Read("    LabelStyle.AShadeLeftTop = clRed\n");
  EXPECT_EQ(label.LabelStyle().AShadeLeftTop(), kRed);
  EXPECT_NE(Written().find("LabelStyle.AShadeLeftTop = clRed"), std::string::npos);
  EXPECT_NE(Written().find("LabelStyle.AShadeLTSet = False"), std::string::npos)
      << "False differs from the declared True";
}

}  // namespace

namespace {

using Action = sd::TWinControl::MouseAction;

// A form with a handler for each of the label's mouse and drag events, which records what
// reached it.
class TLabelHostForm : public sd::TForm {
 public:
  explicit TLabelHostForm(sd::TComponent* owner) : sd::TForm(owner) {}
  static const sd::ClassInfo& StaticClass() {
    static const sd::ClassInfo& info =
        sd::ClassBuilder<TLabelHostForm>("TLabelHostForm", &sd::TForm::StaticClass())
            .Method("TitleMouseDown", &TLabelHostForm::TitleMouseDown)
            .Method("TitleMouseMove", &TLabelHostForm::TitleMouseMove)
            .Method("TitleMouseUp", &TLabelHostForm::TitleMouseUp)
            .Method("TitleDragOver", &TLabelHostForm::TitleDragOver)
            .Method("TitleDragDrop", &TLabelHostForm::TitleDragDrop)
            .Method("TitleEndDrag", &TLabelHostForm::TitleEndDrag)
            .Register();
    return info;
  }
  const sd::ClassInfo& ClassType() const override { return StaticClass(); }

  void TitleMouseDown(sd::TObject*, sd::TMouseButton b, sd::TShiftStates, int x, int y) {
    seen.push_back("down " + std::to_string(b) + " " + at(x, y));
  }
  void TitleMouseMove(sd::TObject*, sd::TShiftStates, int x, int y) {
    seen.push_back("move " + at(x, y));
  }
  void TitleMouseUp(sd::TObject*, sd::TMouseButton b, sd::TShiftStates, int x, int y) {
    seen.push_back("up " + std::to_string(b) + " " + at(x, y));
  }
  void TitleDragOver(sd::TObject*, sd::TObject* source, int x, int y, sd::TDragState state,
                     bool& accept) {
    seen.push_back("over " + name(source) + " " + std::to_string(state) + " " + at(x, y));
    accept = accepts;
  }
  void TitleDragDrop(sd::TObject*, sd::TObject* source, int x, int y) {
    seen.push_back("drop " + name(source) + " " + at(x, y));
  }
  void TitleEndDrag(sd::TObject*, sd::TObject* target, int x, int y) {
    seen.push_back("end " + name(target) + " " + at(x, y));
  }

  std::vector<std::string> seen;
  bool accepts = true;

 private:
  static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  static std::string name(sd::TObject* o) {
    auto* c = dynamic_cast<sd::TComponent*>(o);
    return c ? c->Name() : "nothing";
  }
};

const char* const kMouseLabels =
    "object Form1: TLabelHostForm\n"
    "  object Menu1: TPopupMenu\n"
    "  end\n"
    "  object Title: TRotateLabel\n"
    "    Left = 10\n    Top = 20\n    Width = 100\n    Height = 50\n"
    "    DragCursor = crCross\n"
    "    DragMode = dmAutomatic\n"
    "    PopupMenu = Menu1\n"
    "    OnEndDrag = TitleEndDrag\n"
    "    OnMouseDown = TitleMouseDown\n"
    "    OnMouseMove = TitleMouseMove\n"
    "    OnMouseUp = TitleMouseUp\n"
    "  end\n"
    "  object Target: TRotateLabel\n"
    "    Left = 200\n    Top = 20\n    Width = 100\n    Height = 50\n"
    "    OnDragDrop = TitleDragDrop\n"
    "    OnDragOver = TitleDragOver\n"
    "  end\n"
    "end\n";

class RotateLabelMouseTest : public ::testing::Test {
 protected:
  RotateLabelMouseTest() : form_(nullptr) {
    TRotateLabel::StaticClass();
    form_.SetName("Form1");
    sd::ReadComponentResource(form_, kMouseLabels);
    title_ = dynamic_cast<TRotateLabel*>(form_.FindComponent("Title"));
    menu_ = dynamic_cast<sd::TPopupMenu*>(form_.FindComponent("Menu1"));
  }

  DesktopScope scope_;
  TLabelHostForm form_;
  TRotateLabel* title_ = nullptr;
  sd::TPopupMenu* menu_ = nullptr;
};

TEST_F(RotateLabelMouseTest, TheMouseDragAndMenuPropertiesReadAndWriteBack) {
  ASSERT_NE(title_, nullptr);
  EXPECT_EQ(title_->DragCursor(), sd::crCross);
  EXPECT_EQ(title_->DragMode(), sd::dmAutomatic);
  EXPECT_EQ(title_->PopupMenu(), menu_);
  EXPECT_TRUE(title_->OnMouseDown && title_->OnMouseMove && title_->OnMouseUp && title_->OnEndDrag);
  const std::string all = sd::WriteComponentResource(form_);
  const std::string text = all.substr(all.find("object Title"), all.find("object Target"));
  const std::vector<std::string> inOrder = {
      "DragCursor = crCross",     "DragMode = dmAutomatic",       "PopupMenu = Menu1",
      "OnEndDrag = TitleEndDrag", "OnMouseDown = TitleMouseDown", "OnMouseMove = TitleMouseMove",
      "OnMouseUp = TitleMouseUp"};
  ExpectInOrder(text, inOrder);
  // A new label stores none of them: each is at its default.
  TRotateLabel fresh(&form_);
  fresh.SetName("Fresh");
  fresh.SetParent(&form_);
  const std::string written = sd::WriteComponentResource(form_);
  const std::string freshText = written.substr(written.find("object Fresh"));
  for (const char* absent : {"Drag", "PopupMenu", "OnMouse", "OnEndDrag"})
    EXPECT_EQ(freshText.find(absent), std::string::npos) << absent << " in\n" << freshText;
}

TEST_F(RotateLabelMouseTest, AHandlerMustTakeTheEventsParameters) {
  TLabelHostForm other(nullptr);
  other.SetName("Form1");
  try {
    sd::ReadComponentResource(other,
                              "object Form1: TLabelHostForm\n  object Title: TRotateLabel\n"
                              "    OnMouseDown = TitleEndDrag\n  end\nend\n");
    ADD_FAILURE() << "a drag handler was taken for a mouse event";
  } catch (const sd::EReadError& e) {
    EXPECT_NE(std::string(e.what()).find("TitleEndDrag"), std::string::npos) << e.what();
  }
}

// The form's window routes the mouse to the label under it, in the label's coordinates, and
// keeps it there from a press to the release; the right button's release shows the menu.
TEST_F(RotateLabelMouseTest, TheMouseReachesTheLabelUnderIt) {
  title_->SetDragMode(sd::dmManual);
  std::vector<std::string> popups;
  menu_->OnPopup = [&](sd::TObject*) {
    popups.push_back(menu_->PopupComponent()->Name() + " at " +
                     std::to_string(menu_->PopupPoint().X - form_.ClientToScreen({0, 0}).X) + "," +
                     std::to_string(menu_->PopupPoint().Y - form_.ClientToScreen({0, 0}).Y));
  };
  form_.PeerMouse(Action::Move, sd::mbLeft, {}, 15, 25);
  form_.PeerMouse(Action::Move, sd::mbLeft, {}, 150, 25);  // beside the labels: the form's
  form_.PeerMouse(Action::Down, sd::mbLeft, {}, 30, 40);
  form_.PeerMouse(Action::Move, sd::mbLeft, {}, 400, 300);  // held: still the label's
  form_.PeerMouse(Action::Up, sd::mbLeft, {}, 400, 300);
  form_.PeerMouse(Action::Down, sd::mbRight, {}, 12, 22);
  form_.PeerMouse(Action::Up, sd::mbRight, {}, 12, 22);
  EXPECT_EQ(form_.seen, (std::vector<std::string>{"move 5,5", "down 0 20,20", "move 390,280",
                                                  "up 0 390,280", "down 1 2,2", "up 1 2,2"}));
  EXPECT_EQ(popups, std::vector<std::string>{"Title at 12,22"}) << "on the screen, for the label";
  EXPECT_EQ(menu_->PopupComponent(), nullptr) << "only while OnPopup runs";
  title_->SetEnabled(false);
  form_.seen.clear();
  form_.PeerMouse(Action::Down, sd::mbLeft, {}, 30, 40);
  EXPECT_TRUE(form_.seen.empty()) << "a disabled label takes no mouse";
}

// dmAutomatic drags the label from the press: the control under the mouse is asked as the
// drag enters, moves over and leaves it, the cursor says whether it accepts, and the release
// drops the source on it, or on nothing.
TEST_F(RotateLabelMouseTest, ADragFromTheLabelEndsOnWhatAcceptsIt) {
  struct Case {
    const char* what;
    bool accepts;
    std::vector<std::string> seen;
    std::vector<int> cursors;
  };
  const Case cases[] = {
      {"dropped on a label that accepts it",
       true,
       {"down 0 5,5", "move 195,5", "over Title 0 5,5", "move 196,6", "over Title 2 6,6",
        "over Title 2 6,6", "drop Title 6,6", "end Target 6,6", "up 0 196,6"},
       {sd::crCross, sd::crCross, sd::crCross, sd::crDefault}},
      {"dropped on one that refuses it",
       false,
       {"down 0 5,5", "move 195,5", "over Title 0 5,5", "move 196,6", "over Title 2 6,6",
        "over Title 2 6,6", "end nothing 0,0", "up 0 196,6"},
       {sd::crNoDrop, sd::crNoDrop, sd::crNoDrop, sd::crDefault}},
  };
  for (const Case& c : cases) {
    form_.seen.clear();
    form_.accepts = c.accepts;
    std::vector<int> before = scope_.Desktop().Cursors();
    form_.PeerMouse(Action::Down, sd::mbLeft, {}, 15, 25);
    EXPECT_TRUE(title_->Dragging()) << c.what;
    form_.PeerMouse(Action::Move, sd::mbLeft, {}, 205, 25);
    form_.PeerMouse(Action::Move, sd::mbLeft, {}, 206, 26);
    form_.PeerMouse(Action::Up, sd::mbLeft, {}, 206, 26);
    EXPECT_FALSE(title_->Dragging()) << c.what;
    EXPECT_EQ(form_.seen, c.seen) << c.what;
    std::vector<int> cursors(scope_.Desktop().Cursors().begin() + before.size(),
                             scope_.Desktop().Cursors().end());
    EXPECT_EQ(cursors, c.cursors) << c.what << ": the drag cursor, then the default again";
  }
}

}  // namespace
