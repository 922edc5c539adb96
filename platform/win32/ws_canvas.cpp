/*
 * Implements drawing on a GDI device context that the caller supplies and keeps. The setters
 * choose a brush, pen or text colour, and the drawing calls then use whatever is selected in the
 * context. The brush also governs text, because its colour becomes the text background and a clear
 * brush makes that background transparent. The constructor saves the context's state and the
 * destructor restores it, so the context must outlive the surface.
 */
#include "platform/win32/ws_canvas.h"

#include <vector>

#include "platform/win32/wide.h"
#include "platform/win32/ws_graphics.h"

namespace sd::win32 {

// A negative value has its top bit set and carries a system colour index in its low byte:
// 0x80000005 gives GetSysColor(5), the window background. Other values are cut to their 24 colour
// bits.
COLORREF ToColorRef(TColor color) {
  if (color < 0) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

namespace {

int penStyle(TPenStyle style) {
  switch (style) {
    case psDash:
      return PS_DASH;
    case psDot:
      return PS_DOT;
    case psDashDot:
      return PS_DASHDOT;
    case psDashDotDot:
      return PS_DASHDOTDOT;
    case psClear:
      return PS_NULL;
    case psInsideFrame:
      return PS_INSIDEFRAME;
    case psSolid:
      break;
  }
  return PS_SOLID;
}

int hatchStyle(TBrushStyle style) {
  switch (style) {
    case bsHorizontal:
      return HS_HORIZONTAL;
    case bsVertical:
      return HS_VERTICAL;
    case bsFDiagonal:
      return HS_FDIAGONAL;
    case bsBDiagonal:
      return HS_BDIAGONAL;
    case bsCross:
      return HS_CROSS;
    default:
      return HS_DIAGCROSS;
  }
}

}  // namespace

GdiSurface::GdiSurface(::HDC dc, const RECT& paint)
    : dc_(dc), saved_(SaveDC(dc)), paint_{paint.left, paint.top, paint.right, paint.bottom} {}

GdiSurface::~GdiSurface() {
  // Restoring first puts the context's original brush and pen back. GDI does not delete an object
  // that is still selected, so ours must be out of the context before they are deleted.
  RestoreDC(dc_, saved_);
  if (brush_) ::DeleteObject(brush_);
  if (pen_) ::DeleteObject(pen_);
}

void GdiSurface::SetBrush(TColor color, TBrushStyle style) {
  ::HBRUSH next;
  clearBrush_ = style == bsClear;
  brushColor_ = ToColorRef(color);
  if (clearBrush_)
    next = static_cast<::HBRUSH>(GetStockObject(NULL_BRUSH));
  else if (style == bsSolid)
    next = CreateSolidBrush(brushColor_);
  else
    next = CreateHatchBrush(hatchStyle(style), brushColor_);
  ::SelectObject(dc_, next);
  // The old brush goes only after its successor is selected. The stock NULL_BRUSH is not ours, so
  // brush_ stays null for it and nothing is deleted later.
  if (brush_) ::DeleteObject(brush_);
  brush_ = clearBrush_ ? nullptr : next;
}

void GdiSurface::SetPen(TColor color, int width, TPenStyle style) {
  ::HPEN next = CreatePen(penStyle(style), width, ToColorRef(color));
  ::SelectObject(dc_, next);
  if (pen_) ::DeleteObject(pen_);
  pen_ = next;
}

void GdiSurface::SetTextColor(TColor color) {
  ::SetTextColor(dc_, ToColorRef(color));
}

void GdiSurface::FillRect(const TRect& r) {
  // With a clear brush the area keeps its pixels.
  if (clearBrush_) return;
  RECT rect{r.Left, r.Top, r.Right, r.Bottom};
  ::HBRUSH brush = static_cast<::HBRUSH>(GetCurrentObject(dc_, OBJ_BRUSH));
  ::FillRect(dc_, &rect, brush);
}

void GdiSurface::FrameRect(const TRect& r) {
  RECT rect{r.Left, r.Top, r.Right, r.Bottom};
  ::HBRUSH brush = static_cast<::HBRUSH>(GetCurrentObject(dc_, OBJ_BRUSH));
  ::FrameRect(dc_, &rect, brush);
}

void GdiSurface::Rectangle(const TRect& r) {
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void GdiSurface::Polygon(std::span<const TPoint> points) {
  std::vector<POINT> pts;
  pts.reserve(points.size());
  for (const TPoint& p : points) pts.push_back({p.X, p.Y});
  ::Polygon(dc_, pts.data(), static_cast<int>(pts.size()));
}

void GdiSurface::MoveTo(int x, int y) {
  MoveToEx(dc_, x, y, nullptr);
}

void GdiSurface::LineTo(int x, int y) {
  ::LineTo(dc_, x, y);
}

// Called before each text output, since the brush may have changed since the last one.
void GdiSurface::prepareText() {
  if (clearBrush_) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, brushColor_);
  }
}

void GdiSurface::TextOut(int x, int y, const std::string& text) {
  prepareText();
  std::wstring w = Widen(text);
  TextOutW(dc_, x, y, w.c_str(), static_cast<int>(w.size()));
}

void GdiSurface::DrawText(const TRect& r, const std::string& text, unsigned flags) {
  prepareText();
  std::wstring w = Widen(text);
  RECT rect{r.Left, r.Top, r.Right, r.Bottom};
  DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &rect, flags);
}

// Measures with the font currently selected in the context; if the call fails the size stays 0 by
// 0.
TSize GdiSurface::TextExtent(const std::string& text) {
  std::wstring w = Widen(text);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
  return {size.cx, size.cy};
}

void GdiSurface::DrawGraphic(const TRect& dest, const TGraphic& graphic, bool stretch) {
  if (graphic.Kind() == TGraphic::Format::Icon) {
    DrawIcon(dc_, dest, graphic);
  } else if (graphic.Kind() == TGraphic::Format::Bitmap) {
    DrawBitmap(dc_, dest, graphic, stretch);
  }
}

void GdiSurface::SetClip(const TRect* r) {
  if (!r) {
    SelectClipRgn(dc_, nullptr);
    return;
  }
  ::HRGN region = CreateRectRgn(r->Left, r->Top, r->Right, r->Bottom);
  // SelectClipRgn works on a copy of the region, so ours can be deleted at once.
  SelectClipRgn(dc_, region);
  ::DeleteObject(region);
}

}  // namespace sd::win32
