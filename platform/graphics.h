#pragma once
// Colours, fonts, brushes, pens, pictures and the canvas that controls paint on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/classes.h"
#include "platform/properties.h"
#include "platform/winapi.h"

namespace sd {

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) {
  return {left, top, right, bottom};
}
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}
// The part both cover; IsEmpty when they do not overlap.
TRect Intersection(const TRect& a, const TRect& b);

// $00BBGGRR; values with the top bit set name system colours (clBtnFace...).
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
  return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
  return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index));
}
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor clNone = 0x1FFFFFFF;

// Resolves system colours through the window system; plain colours come back unchanged.
TColor ColorToRGB(TColor color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A font description; its GDI handle is made on demand and dropped on every change.
class TFont : public TPersistent {
 public:
  TFont();
  ~TFont() override;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& value);
  int Height() const { return height_; }
  void SetHeight(int value);
  // Points at the font's PixelsPerInch (96).
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles value);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch value);
  int Charset() const { return charset_; }
  void SetCharset(int value);
  int PixelsPerInch() const { return pixelsPerInch_; }

  void Assign(const TFont& source);
  bool SameAs(const TFont& other) const;
  // The logical font this description makes.
  LOGFONT LogFont() const;
  HFONT Handle() const;

  // Told after every change (the owning control repaints or tells its children).
  std::function<void()> OnChange;

 private:
  void Changed();
  void DropHandle() const;

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  int charset_ = DEFAULT_CHARSET;
  int pixelsPerInch_ = 96;
  mutable HFONT handle_ = 0;
};

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle value);
  std::function<void()> OnChange;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  int Width() const { return width_; }
  void SetWidth(int value);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle value);
  std::function<void()> OnChange;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

// A picture file held as its bytes (BMP or ICO); backends decode it to draw it.
class TGraphic {
 public:
  enum class Format { None, Bitmap, Icon };
  TGraphic() = default;
  // Throws EReadError when the bytes are neither a BMP nor an ICO file.
  explicit TGraphic(std::vector<std::uint8_t> bytes);
  Format Kind() const { return format_; }
  bool Empty() const { return format_ == Format::None; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int Compression() const { return compression_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  Format format_ = Format::None;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  int compression_ = 0;
};

// A picture loaded from one of the program's embedded resources, named in the form resource.
class TPicture {
 public:
  const std::string& ResourceName() const { return resourceName_; }
  // Throws EReadError for a resource the program does not hold.
  void LoadFromResource(const std::string& name);
  void Assign(std::shared_ptr<const TGraphic> graphic, const std::string& name = "");
  const TGraphic* Graphic() const { return graphic_.get(); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  std::function<void()> OnChange;

 private:
  std::string resourceName_;
  std::shared_ptr<const TGraphic> graphic_;
};

// What a canvas draws on (a backend's): a device context and the drawing calls on it.
// Coordinates are the window's client coordinates.
class CanvasSurface {
 public:
  virtual ~CanvasSurface() = default;
  // The context that SelectObject and the text calls work on.
  virtual HDC Dc() = 0;
  virtual void SetBrush(TColor color, TBrushStyle style) { (void)color, (void)style; }
  virtual void SetPen(TColor color, int width, TPenStyle style) {
    (void)color, (void)width, (void)style;
  }
  virtual void SetTextColor(TColor color) { (void)color; }
  virtual void FillRect(const TRect& rect) { (void)rect; }
  virtual void FrameRect(const TRect& rect) { (void)rect; }
  virtual void Rectangle(const TRect& rect) { (void)rect; }
  virtual void Polygon(std::span<const TPoint> points) { (void)points; }
  virtual void MoveTo(int x, int y) { (void)x, (void)y; }
  virtual void LineTo(int x, int y) { (void)x, (void)y; }
  // With the font selected into Dc, the text colour, and the brush as the background
  // (none when the brush is clear).
  virtual void TextOut(int x, int y, const std::string& text) { (void)x, (void)y, (void)text; }
  virtual void DrawText(const TRect& rect, const std::string& text, unsigned flags) {
    (void)rect, (void)text, (void)flags;
  }
  virtual TSize TextExtent(const std::string& text) {
    (void)text;
    return {};
  }
  // Stretched to dest, or at its natural size in dest's top-left corner.
  virtual void DrawGraphic(const TRect& dest, const TGraphic& graphic, bool stretch) {
    (void)dest, (void)graphic, (void)stretch;
  }
  // Clip rectangle in client coordinates; nullptr for none.
  virtual void SetClip(const TRect* rect) { (void)rect; }
  // The bounds of what the system asked to be painted, in client coordinates; whatever is
  // drawn outside them is clipped away. None when the whole window is painted.
  virtual std::optional<TRect> PaintBounds() { return std::nullopt; }
};

// The surface a control paints on. State (font, brush, pen) lives here and is brought into the
// device context lazily, as the platform's own canvas does: Handle and every drawing call make
// the context current first, so a font selected into Handle by the caller stays in effect for
// the next TextOut as long as Font itself is not changed in between.
class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont& Font() { return font_; }
  TBrush& Brush() { return brush_; }
  TPen& Pen() { return pen_; }

  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Polygon(std::span<const TPoint> points);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::string& text);
  // Word-wrapped or single-line text inside rect; flags are DT_* values of winapi.h.
  void TextRect(const TRect& rect, const std::string& text, unsigned flags);
  TSize TextExtent(const std::string& text);
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const TRect& rect, const TGraphic& graphic);

  // The device context, brought up to date with Font, Brush and Pen.
  HDC Handle();
  // Forgets what is selected, so that the next call selects Font, Brush and Pen again.
  void Refresh();

  // Used by the painting code of controls and backends.
  void Attach(CanvasSurface* surface, TPoint origin);
  void Detach();

 private:
  void RequireFont();
  void RequireBrush();
  void RequirePen();
  CanvasSurface& surface();
  TPoint offset(int x, int y) const { return {x + origin_.X, y + origin_.Y}; }
  TRect offset(const TRect& r) const;

  TFont font_;
  TBrush brush_;
  TPen pen_;
  CanvasSurface* surface_ = nullptr;
  TPoint origin_;
  HGDIOBJ oldFont_ = 0;  // what the context had before the canvas selected its font
  bool fontValid_ = false;
  bool brushValid_ = false;
  bool penValid_ = false;
};

}  // namespace sd
