#pragma once
// The recording canvas of the headless backend: every drawing call becomes a DrawOp with the
// state it was drawn in, and GDI objects are ids in a table that tests can inspect.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace sd::headless {

// The pen, the brush and the text colour a surface draws with.
struct DrawState {
  TColor brushColor = clWhite;
  TBrushStyle brushStyle = bsSolid;
  TColor penColor = clBlack;
  int penWidth = 1;
  TPenStyle penStyle = psSolid;
  TColor textColor = clBlack;
};

// One drawing call, with the state it was drawn in.
struct DrawOp : DrawState {
  enum class Kind {
    FillRect,
    FrameRect,
    Rectangle,
    Polygon,
    LineTo,
    TextOut,
    DrawText,
    DrawGraphic
  };
  Kind kind = Kind::FillRect;
  TRect rect;                  // FillRect, FrameRect, Rectangle, DrawText, DrawGraphic
  std::vector<TPoint> points;  // Polygon; LineTo: from and to
  TPoint at;                   // TextOut
  std::string text;
  unsigned flags = 0;  // DrawText
  HFONT font = 0;      // selected into the context when drawn
  LOGFONT logFont;     // that font's description
  const TGraphic* graphic = nullptr;
  bool stretch = false;
  std::optional<TRect> clip;
};

// The fonts that exist: made by CreateFontIndirect, gone with DeleteObject.
class GdiObjects {
 public:
  GdiObjects();
  HFONT CreateFont(const LOGFONT& lf);
  bool Delete(HGDIOBJ object);
  const LOGFONT* Find(HGDIOBJ object) const;
  HFONT StockFont() const { return stockFont_; }
  int Created() const { return created_; }
  // Fonts made and not yet deleted, the stock font left out.
  int Live() const { return static_cast<int>(fonts_.size()) - 1; }
  // Deleting a font still selected into a context is a fault; each one is noted here.
  std::vector<std::string> Faults;

  // Contexts register themselves so that SelectObject and DeleteObject can find them.
  class Context* FindContext(HDC dc) const;
  HDC AddContext(class Context* context);
  void RemoveContext(HDC dc);

 private:
  std::map<HGDIOBJ, LOGFONT> fonts_;
  std::map<HDC, class Context*> contexts_;
  HGDIOBJ next_ = 0x1000;
  HFONT stockFont_ = 0;
  int created_ = 0;
};

class Context {
 public:
  HFONT font = 0;
};

// A surface that records what is drawn on it.
class RecordingSurface : public CanvasSurface {
 public:
  explicit RecordingSurface(GdiObjects& objects);
  ~RecordingSurface() override;
  RecordingSurface(const RecordingSurface&) = delete;
  RecordingSurface& operator=(const RecordingSurface&) = delete;

  std::vector<DrawOp> Ops;
  // What the paint was asked to cover, as a window's update region would; none for all of it.
  std::optional<TRect> PaintArea;

  HDC Dc() override { return dc_; }
  void SetBrush(TColor color, TBrushStyle style) override;
  void SetPen(TColor color, int width, TPenStyle style) override;
  void SetTextColor(TColor color) override { state_.textColor = color; }
  void FillRect(const TRect& rect) override;
  void FrameRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void Polygon(std::span<const TPoint> points) override;
  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  void DrawText(const TRect& rect, const std::string& text, unsigned flags) override;
  TSize TextExtent(const std::string& text) override;
  void DrawGraphic(const TRect& dest, const TGraphic& graphic, bool stretch) override;
  void SetClip(const TRect* rect) override;
  std::optional<TRect> PaintBounds() override { return PaintArea; }

 private:
  DrawOp op(DrawOp::Kind kind) const;

  GdiObjects& objects_;
  Context context_;
  HDC dc_ = 0;
  DrawState state_;
  TPoint pos_;
  std::optional<TRect> clip_;
};

// The size of text in the headless metrics: fixed pitch from the font's height.
TSize MeasureHeadless(const LOGFONT& font, const std::string& text);

}  // namespace sd::headless
