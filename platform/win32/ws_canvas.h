#pragma once
// The GDI side of TCanvas: a CanvasSurface on a device context, as a window's paint handling
// hands it to the core.
#include "platform/win32/system_headers.h"

#include "platform/backend.h"

namespace sd::win32 {

class GdiSurface : public CanvasSurface {
 public:
  // `paint` is the rectangle the system asked to be painted (BeginPaint's rcPaint).
  GdiSurface(::HDC dc, const RECT& paint);
  ~GdiSurface() override;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;

  HDC Dc() override { return reinterpret_cast<HDC>(dc_); }
  void SetBrush(TColor color, TBrushStyle style) override;
  void SetPen(TColor color, int width, TPenStyle style) override;
  void SetTextColor(TColor color) override;
  void FillRect(const TRect& rect) override;
  void FrameRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void Polygon(std::span<const TPoint> points) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  void DrawText(const TRect& rect, const std::string& text, unsigned flags) override;
  TSize TextExtent(const std::string& text) override;
  void DrawGraphic(const TRect& dest, const TGraphic& graphic, bool stretch) override;
  void SetClip(const TRect* rect) override;
  std::optional<TRect> PaintBounds() override { return paint_; }

 private:
  void prepareText();

  ::HDC dc_;
  int saved_;
  TRect paint_;
  ::HBRUSH brush_ = nullptr;
  ::HPEN pen_ = nullptr;
  bool clearBrush_ = false;
  COLORREF brushColor_ = 0;
};

// A system colour or a plain one, as GDI takes it.
COLORREF ToColorRef(TColor color);

}  // namespace sd::win32
