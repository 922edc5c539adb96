/*
 * Holds the drawing state of controls (font, brush, pen, pictures) and the canvas that carries it
 * to a backend's surface. Changing a font, brush or pen fires its OnChange, by which the canvas
 * marks that part stale; the next drawing call that needs the part applies it through a Require
 * method, shifts the coordinates by the origin and forwards to the surface. Drawing works between
 * Attach and Detach and throws otherwise. Pictures keep their file bytes plus a few header fields,
 * and the last functions convert colours and pictures to and from form resource values.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/resources.h"

namespace sd {

TRect Intersection(const TRect& a, const TRect& b) {
  // Rectangles that do not overlap give an inverted result rather than a zero one: spans 0..10 and
  // 20..30 yield Left 20 and Right 10, which IsEmpty reports as empty.
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

TColor ColorToRGB(TColor color) {
  // System colours have the top bit set and so are negative here; the low byte is the index, 15
  // for clBtnFace. clNone is positive and comes back unchanged.
  if (color < 0) return static_cast<TColor>(GetWindowSystem().SysColor(color & 0xFF));
  return color;
}

namespace {
const EnumInfo& fontStyleEnum() {
  static const EnumInfo e{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
  return e;
}
const EnumInfo& fontPitchEnum() {
  static const EnumInfo e{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};
  return e;
}
}  // namespace

const ClassInfo& TFont::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TFont>("TFont", &TPersistent::StaticClass())
          // As the platform writes fonts: every part always, only the pitch when it is not
          // the default.
          .Integer("Charset", &TFont::Charset, &TFont::SetCharset)
          .Color("Color", &TFont::Color, &TFont::SetColor)
          .Integer("Height", &TFont::Height, &TFont::SetHeight)
          .String("Name", &TFont::Name, &TFont::SetName)
          .NoDefault()
          .Enumeration<TFontPitch>("Pitch", &TFont::Pitch, &TFont::SetPitch, fontPitchEnum(),
                                   fpDefault)
          .Integer("Size", &TFont::Size, &TFont::SetSize)
          .Stored([](const TFont&) { return false; })
          .Set<TFontStyle>("Style", &TFont::Style, &TFont::SetStyle, fontStyleEnum())
          .Register();
  return info;
}

TFont::TFont() = default;

TFont::~TFont() {
  DropHandle();
}

void TFont::SetName(const std::string& value) {
  if (value == name_) return;
  name_ = value;
  Changed();
}

void TFont::SetHeight(int value) {
  if (value == height_) return;
  height_ = value;
  Changed();
}

int TFont::Size() const {
  // Negative heights correspond to positive point sizes. The default -11 at 96 per inch gives
  // 8.25, rounded to 8, and SetSize(8) gives 10.67, rounded back to -11.
  return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points) {
  SetHeight(-MulDiv(points, pixelsPerInch_, 72));
}

void TFont::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  // The colour is not part of the logical font: the handle stays.
  if (OnChange) OnChange();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == style_) return;
  style_ = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == pitch_) return;
  pitch_ = value;
  Changed();
}

void TFont::SetCharset(int value) {
  if (value == charset_) return;
  charset_ = value;
  Changed();
}

void TFont::Assign(const TFont& s) {
  if (SameAs(s)) return;
  // Has to be worked out before the copy, after which both fonts are equal. When just the colour
  // differs, the existing handle is kept.
  bool sameLogical = name_ == s.name_ && height_ == s.height_ && style_ == s.style_ &&
                     pitch_ == s.pitch_ && charset_ == s.charset_;
  name_ = s.name_;
  height_ = s.height_;
  color_ = s.color_;
  style_ = s.style_;
  pitch_ = s.pitch_;
  charset_ = s.charset_;
  // Listeners are told once, after all the fields are copied, so they do not see a half-assigned
  // font.
  if (sameLogical) {
    if (OnChange) OnChange();
  } else {
    Changed();
  }
}

bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
         pitch_ == o.pitch_ && charset_ == o.charset_;
}

LOGFONT TFont::LogFont() const {
  LOGFONT lf;
  lf.lfHeight = height_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = static_cast<std::uint8_t>(charset_);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfPitchAndFamily = pitch_ == fpFixed ? 1 : pitch_ == fpVariable ? 2 : 0;
  std::strncpy(lf.lfFaceName, name_.c_str(), sizeof lf.lfFaceName - 1);
  return lf;
}

HFONT TFont::Handle() const {
  // Made at the first request and cached, which is why handle_ is mutable. The font owns the
  // handle and deletes it on a change or on destruction, so callers must neither delete it nor
  // keep it across a change.
  if (!handle_) {
    LOGFONT lf = LogFont();
    handle_ = CreateFontIndirect(&lf);
  }
  return handle_;
}

void TFont::Changed() {
  // A listener that measures text (a label that sizes itself) gets a handle made afresh for the
  // new description; the old one is deleted only once listeners (a canvas) have deselected it.
  HFONT old = std::exchange(handle_, 0);
  if (OnChange) OnChange();
  if (old) DeleteObject(old);
}

void TFont::DropHandle() const {
  if (handle_) DeleteObject(handle_);
  handle_ = 0;
}

void TBrush::SetColor(TColor value) {
  // Giving a clear brush a colour makes it solid, even when the colour is the same. Code that
  // wants a clear brush must therefore set the style after the colour.
  if (value == color_ && style_ != bsClear) return;
  color_ = value;
  if (style_ == bsClear) style_ = bsSolid;
  if (OnChange) OnChange();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == style_) return;
  style_ = value;
  if (OnChange) OnChange();
}

void TPen::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  if (OnChange) OnChange();
}

void TPen::SetWidth(int value) {
  if (value == width_) return;
  width_ = value;
  if (OnChange) OnChange();
}

void TPen::SetStyle(TPenStyle value) {
  if (value == style_) return;
  style_ = value;
  if (OnChange) OnChange();
}

namespace {
// Bytes are read low end first with no size check of their own; the TGraphic constructor tests the
// length before calling.
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
std::int32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to unsigned before the shift, since it may reach the sign bit; the
  // final cast then gives negative values back.
  return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                   (static_cast<std::uint32_t>(b[at + 3]) << 24));
}
}  // namespace

TGraphic::TGraphic(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  const auto& b = bytes_;
  // 54 bytes are the 14-byte file header and the 40-byte info header, so the fields read below, up
  // to offset 33, are present.
  if (b.size() >= 54 && b[0] == 'B' && b[1] == 'M') {
    format_ = Format::Bitmap;
    width_ = le32(b, 18);
    int h = le32(b, 22);
    // A negative height marks a bitmap stored top row first; -32 is reported as 32.
    height_ = h < 0 ? -h : h;
    bitsPerPixel_ = static_cast<int>(le16(b, 28));
    compression_ = le32(b, 30);
  } else if (b.size() >= 22 && le16(b, 0) == 0 && le16(b, 2) == 1 && le16(b, 4) >= 1) {
    format_ = Format::Icon;
    // The size is that of the first directory entry, which follows the 6-byte header. A dimension
    // has one byte, and 0 in it stands for 256.
    width_ = b[6] ? b[6] : 256;
    height_ = b[7] ? b[7] : 256;
    bitsPerPixel_ = static_cast<int>(le16(b, 12));
    // When the entry gives no depth, it is derived from the colour count: 2 colours give 1 bit, 16
    // give 4, more give 8. A count of 0 leaves the depth at 0.
    if (bitsPerPixel_ == 0 && b[8]) bitsPerPixel_ = b[8] <= 2 ? 1 : b[8] <= 16 ? 4 : 8;
  } else {
    throw EReadError("Picture data is neither a bitmap nor an icon");
  }
}

void TPicture::LoadFromResource(const std::string& name) {
  const EmbeddedResource* r = FindResource(name);
  if (!r) throw EReadError("The program holds no picture named '" + name + "'");
  // The bytes are copied out of the resource. A missing name or unusable data throws before any
  // member changes, so the previous picture stays.
  graphic_ = std::make_shared<TGraphic>(std::vector<std::uint8_t>(r->data, r->data + r->size));
  resourceName_ = name;
  if (OnChange) OnChange();
}

void TPicture::Assign(std::shared_ptr<const TGraphic> graphic, const std::string& name) {
  graphic_ = std::move(graphic);
  resourceName_ = name;
  if (OnChange) OnChange();
}

TCanvas::TCanvas() {
  // The listeners capture this canvas, which is one reason it must not be copied.
  font_.OnChange = [this] {
    // Put back what the context had, so that the font's old handle is not selected when it is
    // deleted; the next drawing call selects the new one.
    if (surface_ && fontValid_ && oldFont_) SelectObject(surface_->Dc(), oldFont_);
    // Cleared so that RequireFont records the context's own font again at the next selection.
    if (surface_ && fontValid_) oldFont_ = 0;
    fontValid_ = false;
  };
  // The brush and pen go to the surface as plain values, with no handle to deselect, so marking
  // them stale is enough.
  brush_.OnChange = [this] { brushValid_ = false; };
  pen_.OnChange = [this] { penValid_ = false; };
}

TCanvas::~TCanvas() {
  // Runs before the members are destroyed, so the font's handle is out of the context by the time
  // font_ deletes it.
  Detach();
}

void TCanvas::Attach(CanvasSurface* surface, TPoint origin) {
  // Gives the previous surface its font back first. The new one is borrowed, not owned, and must
  // stay alive until Detach, which still uses its context.
  Detach();
  surface_ = surface;
  origin_ = origin;
  fontValid_ = brushValid_ = penValid_ = false;
}

void TCanvas::Detach() {
  // Must come before surface_ is cleared, as the context is reached through it. A second Detach
  // finds no surface and does nothing more.
  if (surface_ && oldFont_) SelectObject(surface_->Dc(), oldFont_);
  oldFont_ = 0;
  surface_ = nullptr;
  fontValid_ = brushValid_ = penValid_ = false;
}

void TCanvas::Refresh() {
  // The same restoring as in Detach, but the surface and origin stay, so drawing can go on.
  if (surface_ && oldFont_) SelectObject(surface_->Dc(), oldFont_);
  oldFont_ = 0;
  fontValid_ = brushValid_ = penValid_ = false;
}

CanvasSurface& TCanvas::surface() {
  if (!surface_) throw EInvalidOperation("Canvas does not allow drawing");
  return *surface_;
}

void TCanvas::RequireFont() {
  if (fontValid_) return;
  HGDIOBJ previous = SelectObject(surface().Dc(), font_.Handle());
  // Remembered so that the context can be given back its own font before the canvas's handle is
  // deleted.
  if (!oldFont_) oldFont_ = previous;
  // The text colour is applied along with the font because a change of the font's colour clears
  // fontValid_ too.
  surface().SetTextColor(ColorToRGB(font_.Color()));
  fontValid_ = true;
}

void TCanvas::RequireBrush() {
  if (brushValid_) return;
  surface().SetBrush(ColorToRGB(brush_.Color()), brush_.Style());
  brushValid_ = true;
}

void TCanvas::RequirePen() {
  if (penValid_) return;
  surface().SetPen(ColorToRGB(pen_.Color()), pen_.Width(), pen_.Style());
  penValid_ = true;
}

HDC TCanvas::Handle() {
  RequireFont();
  RequireBrush();
  RequirePen();
  return surface().Dc();
}

// Turns the control's coordinates into the window's: with origin (20, 30), the rectangle (0, 0,
// 10, 10) becomes (20, 30, 30, 40).
TRect TCanvas::offset(const TRect& r) const {
  return {r.Left + origin_.X, r.Top + origin_.Y, r.Right + origin_.X, r.Bottom + origin_.Y};
}

void TCanvas::FillRect(const TRect& rect) {
  RequireBrush();
  surface().FillRect(offset(rect));
}

void TCanvas::FrameRect(const TRect& rect) {
  // As in the platform's own FrameRect, the brush and not the pen colours the frame.
  RequireBrush();
  surface().FrameRect(offset(rect));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequireBrush();
  RequirePen();
  surface().Rectangle(offset(Rect(x1, y1, x2, y2)));
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  RequireBrush();
  RequirePen();
  // The caller's points are a read-only view, so the shifted ones go into a copy.
  std::vector<TPoint> moved;
  moved.reserve(points.size());
  for (const TPoint& p : points) moved.push_back(offset(p.X, p.Y));
  surface().Polygon(moved);
}

void TCanvas::MoveTo(int x, int y) {
  TPoint p = offset(x, y);
  surface().MoveTo(p.X, p.Y);
}

void TCanvas::LineTo(int x, int y) {
  RequirePen();
  TPoint p = offset(x, y);
  surface().LineTo(p.X, p.Y);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  RequireFont();
  RequireBrush();
  TPoint p = offset(x, y);
  surface().TextOut(p.X, p.Y, text);
}

void TCanvas::TextRect(const TRect& rect, const std::string& text, unsigned flags) {
  RequireFont();
  RequireBrush();
  surface().DrawText(offset(rect), text, flags);
}

TSize TCanvas::TextExtent(const std::string& text) {
  // Measuring depends on the selected font but paints nothing, so the brush is left alone. It
  // still needs an attached surface.
  RequireFont();
  return surface().TextExtent(text);
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  surface().DrawGraphic(offset(Bounds(x, y, graphic.Width(), graphic.Height())), graphic, false);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  surface().DrawGraphic(offset(rect), graphic, true);
}

// The property values of colours and pictures, which the property layer declares for its
// builders: the colour names as a form resource writes them, a picture by its resource name.
namespace {
// One table serves reading and writing, so a colour added here works in both directions.
const std::vector<std::pair<std::string, TColor>>& colorNames() {
  static const std::vector<std::pair<std::string, TColor>> names = {
      {"clBlack", clBlack},
      {"clMaroon", clMaroon},
      {"clGreen", clGreen},
      {"clOlive", clOlive},
      {"clNavy", clNavy},
      {"clPurple", clPurple},
      {"clTeal", clTeal},
      {"clGray", clGray},
      {"clSilver", clSilver},
      {"clRed", clRed},
      {"clLime", clLime},
      {"clYellow", clYellow},
      {"clBlue", clBlue},
      {"clFuchsia", clFuchsia},
      {"clAqua", clAqua},
      {"clWhite", clWhite},
      {"clScrollBar", clScrollBar},
      {"clBackground", clBackground},
      {"clActiveCaption", clActiveCaption},
      {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame},
      {"clWindowText", clWindowText},
      {"clCaptionText", clCaptionText},
      {"clHighlight", clHighlight},
      {"clHighlightText", clHighlightText},
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clGrayText", clGrayText},
      {"clBtnText", clBtnText},
      {"clBtnHighlight", clBtnHighlight},
      {"clNone", clNone},
  };
  return names;
}
}  // namespace

std::int32_t ValueToColor(const Value& v, std::string_view what) {
  // Numbers are taken as they are. A name missing from the table falls through to the same error
  // as a value of the wrong kind.
  if (v.kind == Value::Kind::Int) return static_cast<std::int32_t>(v.i);
  if (v.kind == Value::Kind::Ident)
    for (const auto& [name, color] : colorNames())
      if (Value::Ident(name) == v) return color;
  throw EPropertyError(std::string(what) + ": colour expected, not " + v.ToText());
}

#if SD_FORM_WRITING
Value ColorToValue(std::int32_t color) {
  for (const auto& [name, c] : colorNames())
    if (c == color) return Value::Ident(name);
  // A colour without a name is written as a number: 0x808080 becomes clGray, 0x123456 becomes
  // 1193046.
  return Value::Int(color);
}
#endif

void LoadPictureValue(TPicture& picture, const Value& v, std::string_view what) {
  picture.LoadFromResource(ValueToString(v, what));
}

#if SD_FORM_WRITING
std::optional<Value> PictureValue(const TPicture& picture) {
  // A picture is written by its resource name, not its contents, so one without a name has nothing
  // to write.
  if (picture.ResourceName().empty()) return std::nullopt;
  return Value::String(picture.ResourceName());
}
#endif

}  // namespace sd
