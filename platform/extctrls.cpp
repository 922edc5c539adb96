/*
 * Implements panels, which draw bevels and a caption inside their own window, and images, which
 * draw a picture on their parent's surface. Setters that change the look store the value and call
 * Invalidate, so drawing happens later, in PaintSelf or Paint, from the state held then. The class
 * descriptions built in the StaticClass functions tie published property names to these same
 * setters.
 */
#include "platform/extctrls.h"

#include "platform/backend.h"

namespace sd {

const EnumInfo& PanelBevelEnum() {
  static const EnumInfo e{"TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
  return e;
}

const ClassInfo& TCustomPanel::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TCustomPanel>("TCustomPanel", &TCustomControl::StaticClass()).Register();
  return info;
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Size and colour a panel has before a form resource sets anything. Its own button-face colour
  // replaces the parent's, which agrees with the defaults TPanel publishes for Color and
  // ParentColor.
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TCustomPanel::SetBevelInner(TPanelBevel value) {
  // Setting the same value again costs no repaint; the other setters here check likewise.
  if (value == bevelInner_) return;
  bevelInner_ = value;
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value) {
  if (value == bevelOuter_) return;
  bevelOuter_ = value;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int value) {
  if (value == bevelWidth_) return;
  bevelWidth_ = value;
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int value) {
  if (value == borderWidth_) return;
  borderWidth_ = value;
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // The border belongs to the window rather than to what PaintSelf draws, so the peer is told
  // instead of repainting. Before the peer exists nothing is needed, since it reads the state when
  // it is made.
  if (Peer()) Peer()->StateChanged();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TCustomPanel::CaptionChanged() {
  // PaintSelf draws the caption, so a new text shows only after a repaint.
  Invalidate();
}

namespace {
// Light on the top and left edges, dark on the bottom and right (the other way for lowered).
void frame3D(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight, int width) {
  // Each round draws a frame one pixel wide and then shrinks r by one on every side, so the caller
  // gets back the area inside the frame. A width of 2 turns 0, 0, 185, 41 into 2, 2, 183, 39; a
  // width of 0 leaves r as it is.
  for (int i = 0; i < width; ++i) {
    canvas.Pen().SetColor(topLeft);
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.Pen().SetColor(bottomRight);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    // Goes one pixel past the left edge because LineTo leaves out its end point; the corner would
    // otherwise keep the light colour.
    canvas.LineTo(r.Left - 1, r.Bottom - 1);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
}
}  // namespace

// Works from the outside in, each step narrowing r for the next: outer bevel, border, inner bevel,
// then the caption in what is left. With a bevel width of 2, a border width of 3 and both bevels
// on, the caption's area starts 2 + 3 + 2 = 7 pixels from each edge.
void TCustomPanel::PaintSelf(TCanvas& canvas) {
  TRect r = ClientRect();
  auto bevel = [&](TPanelBevel b) {
    if (b == bvNone) return;
    // Takes up the same room as a drawn bevel but leaves the background showing.
    if (b == bvSpace) {
      r = Rect(r.Left + bevelWidth_, r.Top + bevelWidth_, r.Right - bevelWidth_,
               r.Bottom - bevelWidth_);
      return;
    }
    bool raised = b == bvRaised;
    frame3D(canvas, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
            bevelWidth_);
  };
  bevel(bevelOuter_);
  r = Rect(r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_,
           r.Bottom - borderWidth_);
  bevel(bevelInner_);
  if (Caption().empty()) return;
  // Keeps the text from filling its own background over what is already painted.
  canvas.Brush().SetStyle(bsClear);
  // Neither horizontal flag is set for taLeftJustify, as left is what the text drawing does by
  // default.
  unsigned flags = DT_SINGLELINE | DT_VCENTER;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  canvas.TextRect(r, Caption(), flags);
}

const ClassInfo& TPanel::StaticClass() {
  // The lambda runs once, at the first call, so the class is described and registered a single
  // time.
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TPanel> b("TPanel", &TCustomPanel::StaticClass());
    b.Creatable();
    auto pub = [&](const char* name) { b.Publish(TControl::PublishedProperty(name)); };
    pub("Align");
    b.Enumeration<TAlignment>("Alignment", &TPanel::Alignment, &TPanel::SetAlignment,
                              AlignmentEnum(), taCenter);
    b.Enumeration<TPanelBevel>("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner,
                               PanelBevelEnum(), bvNone);
    b.Enumeration<TPanelBevel>("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter,
                               PanelBevelEnum(), bvRaised);
    b.Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
    b.Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0);
    b.Enumeration<TBorderStyle>("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle,
                                BorderStyleEnum(), bsNone);
    pub("Caption");
    b.Color("Color", &TPanel::Color, &TPanel::SetColor, clBtnFace);
    // A colour taken from the parent is not stored as the panel's own.
    b.Stored([](const TPanel& p) { return !p.ParentColor(); });
    for (const char* name : {"Enabled", "Font"}) pub(name);
    b.Boolean("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor, false);
    for (const char* name : {"ParentFont", "ParentShowHint", "ShowHint"}) pub(name);
    b.Boolean("TabStop", &TPanel::TabStop, &TPanel::SetTabStop, false);
    for (const char* name : {"Visible", "OnClick", "OnDblClick"}) pub(name);
    return b.Register();
  }();
  return info;
}

TPanel::TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

const ClassInfo& TImage::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<TImage> b("TImage", &TGraphicControl::StaticClass());
    b.Creatable();
    b.Publish(TControl::PublishedProperty("Align"));
    b.Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false);
    b.Boolean("Center", &TImage::Center, &TImage::SetCenter, false);
    b.Picture("Picture", [](TImage& i) -> TPicture& { return i.Picture(); });
    b.Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
    b.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
    for (const char* name : {"Visible", "OnClick", "OnDblClick"})
      b.Publish(TControl::PublishedProperty(name));
    return b.Register();
  }();
  return info;
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
  // The handler may capture this because picture_ is a member and holds it no longer than the
  // image lives. With AutoSize the control takes the picture's scaled size and keeps its corner;
  // when the picture is emptied, the last size stays.
  picture_.OnChange = [this] {
    if (autoSize_ && picture_.Graphic()) {
      TSize size = PictureSize();
      SetBounds(Left(), Top(), size.cx, size.cy);
    }
    Invalidate();
  };
}

void TImage::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  Invalidate();
}

TSize TImage::PictureSize() const {
  // The picture's own size in pixels, adjusted by the scaling that ChangeScale has gathered, so
  // that it keeps pace with the control's bounds.
  return pictureScale_.Apply(TSize{picture_.Width(), picture_.Height()});
}

// Where the picture goes, relative to the control's corner; an empty rectangle without a picture.
TRect TImage::DestRect() const {
  const TGraphic* g = picture_.Graphic();
  if (!g) return {};
  // Icons are drawn at their own size whatever Stretch says.
  if (stretch_ && g->Kind() == TGraphic::Format::Bitmap) return ClientRect();
  TSize size = PictureSize();
  // A picture larger than the control gets a negative corner and loses both sides evenly: 205
  // pixels in a width of 105 start at -50.
  if (center_) return Bounds((Width() - size.cx) / 2, (Height() - size.cy) / 2, size.cx, size.cy);
  return Bounds(0, 0, size.cx, size.cy);
}

void TImage::Paint() {
  const TGraphic* g = picture_.Graphic();
  if (!g) return;
  TRect dest = DestRect();
  // Compares with the unscaled size, so a picture is stretched only when it must be. A 32 by 32
  // icon scaled by 120 / 96 has a 40 by 40 target and goes through StretchDraw even though Stretch
  // does not apply to icons.
  if (dest.Width() == g->Width() && dest.Height() == g->Height())
    Canvas().Draw(dest.Left, dest.Top, *g);
  else
    Canvas().StretchDraw(dest, *g);
}

void TImage::ChangeScale(int multiplier, int divider) {
  TGraphicControl::ChangeScale(multiplier, divider);
  // The base class scales the bounds but knows nothing of the picture; without this step an
  // unstretched picture would stay small in a larger control.
  pictureScale_.Combine(multiplier, divider);
  Invalidate();
}

}  // namespace sd
