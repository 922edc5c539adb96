#include "platform/headless/recording.h"

#include <algorithm>
#include <cstring>

namespace sd::headless {

GdiObjects::GdiObjects() {
  LOGFONT system;
  system.lfHeight = -13;
  system.lfWeight = FW_BOLD;
  std::strcpy(system.lfFaceName, "System");
  // Fonts and contexts draw their ids from one counter, so an id never names both. The stock font
  // is not counted in created_.
  stockFont_ = next_++;
  fonts_[stockFont_] = system;
}

HFONT GdiObjects::CreateFont(const LOGFONT& lf) {
  HFONT h = next_++;
  fonts_[h] = lf;
  ++created_;
  return h;
}

bool GdiObjects::Delete(HGDIOBJ object) {
  // Deleting the stock font reports success but leaves it in the table, which Live() relies on
  // when it subtracts one.
  if (object == stockFont_) return true;
  auto it = fonts_.find(object);
  if (it == fonts_.end()) return false;
  for (const auto& [dc, context] : contexts_)
    if (context->font == object)
      Faults.push_back(std::string("font ") + it->second.lfFaceName +
                       " deleted while selected into a device context");
  // The font goes even when a fault was noted. A context that still has it selected then measures
  // text as zero size, because Find returns null.
  fonts_.erase(it);
  return true;
}

const LOGFONT* GdiObjects::Find(HGDIOBJ object) const {
  auto it = fonts_.find(object);
  return it == fonts_.end() ? nullptr : &it->second;
}

Context* GdiObjects::FindContext(HDC dc) const {
  auto it = contexts_.find(dc);
  return it == contexts_.end() ? nullptr : it->second;
}

HDC GdiObjects::AddContext(Context* context) {
  HDC dc = next_++;
  contexts_[dc] = context;
  return dc;
}

void GdiObjects::RemoveContext(HDC dc) {
  contexts_.erase(dc);
}

TSize MeasureHeadless(const LOGFONT& font, const std::string& text) {
  int h = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  // Half the height, rounded, plus one for bold. The bold system font of height 13 gives (65 + 5)
  // / 10 + 1 = 8 per character and a line height of 13 + 16 / 4 = 17, so "abc" measures 24 by 17.
  int charWidth = std::max(1, (h * 5 + 5) / 10 + (font.lfWeight >= FW_BOLD ? 1 : 0));
  return {static_cast<int>(text.size()) * charWidth, h + (h + 3) / 4};
}

RecordingSurface::RecordingSurface(GdiObjects& objects) : objects_(objects) {
  context_.font = objects.StockFont();
  dc_ = objects.AddContext(&context_);
}

RecordingSurface::~RecordingSurface() {
  objects_.RemoveContext(dc_);
}

void RecordingSurface::SetBrush(TColor color, TBrushStyle style) {
  state_.brushColor = color;
  state_.brushStyle = style;
}

void RecordingSurface::SetPen(TColor color, int width, TPenStyle style) {
  state_.penColor = color;
  state_.penWidth = width;
  state_.penStyle = style;
}

DrawOp RecordingSurface::op(DrawOp::Kind kind) const {
  DrawOp d;
  static_cast<DrawState&>(d) = state_;
  d.kind = kind;
  d.font = context_.font;
  if (const LOGFONT* lf = objects_.Find(context_.font)) d.logFont = *lf;
  d.clip = clip_;
  return d;
}

void RecordingSurface::FillRect(const TRect& rect) {
  DrawOp d = op(DrawOp::Kind::FillRect);
  d.rect = rect;
  Ops.push_back(d);
}

void RecordingSurface::FrameRect(const TRect& rect) {
  DrawOp d = op(DrawOp::Kind::FrameRect);
  d.rect = rect;
  Ops.push_back(d);
}

void RecordingSurface::Rectangle(const TRect& rect) {
  DrawOp d = op(DrawOp::Kind::Rectangle);
  d.rect = rect;
  Ops.push_back(d);
}

void RecordingSurface::Polygon(std::span<const TPoint> points) {
  DrawOp d = op(DrawOp::Kind::Polygon);
  d.points.assign(points.begin(), points.end());
  Ops.push_back(d);
}

void RecordingSurface::LineTo(int x, int y) {
  DrawOp d = op(DrawOp::Kind::LineTo);
  d.points = {pos_, {x, y}};
  Ops.push_back(d);
  // The end point becomes the next start, so successive LineTo calls form a connected path.
  pos_ = {x, y};
}

void RecordingSurface::TextOut(int x, int y, const std::string& text) {
  DrawOp d = op(DrawOp::Kind::TextOut);
  d.at = {x, y};
  d.text = text;
  Ops.push_back(d);
}

void RecordingSurface::DrawText(const TRect& rect, const std::string& text, unsigned flags) {
  DrawOp d = op(DrawOp::Kind::DrawText);
  d.rect = rect;
  d.text = text;
  d.flags = flags;
  Ops.push_back(d);
}

TSize RecordingSurface::TextExtent(const std::string& text) {
  const LOGFONT* lf = objects_.Find(context_.font);
  return lf ? MeasureHeadless(*lf, text) : TSize{};
}

void RecordingSurface::DrawGraphic(const TRect& dest, const TGraphic& graphic, bool stretch) {
  DrawOp d = op(DrawOp::Kind::DrawGraphic);
  d.rect = dest;
  // Only the address is kept, so the graphic must still exist when a reader follows it.
  d.graphic = &graphic;
  d.stretch = stretch;
  Ops.push_back(d);
}

void RecordingSurface::SetClip(const TRect* rect) {
  if (rect)
    clip_ = *rect;
  else
    clip_.reset();
}

}  // namespace sd::headless
