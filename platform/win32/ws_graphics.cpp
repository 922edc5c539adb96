/*
 * Turns the file bytes of bitmaps and icons into GDI handles and draws them. DrawBitmap and
 * DrawGlyph go through bitmapHandle, DrawIcon through IconHandle, which picks an image with
 * findIconImage. Both handle functions keep a map keyed by the address and length of the bytes, so
 * those bytes must neither move nor change. Failures are kept as null, and the handles are shared,
 * so callers must not destroy them.
 */
#include "platform/win32/ws_graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

namespace sd::win32 {
namespace {

// Little-endian and free of alignment needs. The top byte is cast first because shifting 128 or
// more left by 24 would not fit a signed int.
std::uint32_t read32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t read16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

using CacheKey = std::pair<const std::uint8_t*, int>;

// Decoded once: the side picture is run-length compressed, and decoding it on every paint of a
// page would be wasted work. Pictures live as long as the program.
::HBITMAP bitmapHandle(::HDC dc, const TGraphic& bitmap) {
  static std::map<CacheKey, ::HBITMAP> cache;
  const auto& bytes = bitmap.Bytes();
  CacheKey key{bytes.data(), static_cast<int>(bytes.size())};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  ::HBITMAP handle = nullptr;
  // A 14-byte file header comes first, with the offset of the pixels at byte 10, then the 40-byte
  // info header; a file of 54 bytes or fewer has no pixels.
  if (bytes.size() > 14 + sizeof(BITMAPINFOHEADER)) {
    std::uint32_t bitsOffset = read32(bytes.data() + 10);
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.data() + 14, sizeof header);
    if (bitsOffset < bytes.size()) {
      const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + 14);
      handle =
          CreateDIBitmap(dc, &header, CBM_INIT, bytes.data() + bitsOffset, info, DIB_RGB_COLORS);
    }
  }
  cache[key] = handle;
  return handle;
}

struct IconEntry {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  int width = 0;
  int height = 0;
};

// The image of that size in an .ico file, or the first one.
IconEntry findIconImage(const TGraphic& icon, int wanted) {
  const auto& bytes = icon.Bytes();
  IconEntry best;
  if (bytes.size() < 6 || read16(bytes.data() + 2) != 1) return best;
  int count = read16(bytes.data() + 4);
  for (int i = 0; i < count; ++i) {
    size_t at = 6 + 16 * static_cast<size_t>(i);
    // The count comes from the file, so a directory cut short ends the search here.
    if (at + 16 > bytes.size()) break;
    const std::uint8_t* e = bytes.data() + at;
    IconEntry entry;
    // One byte cannot hold 256, so the format writes it as 0.
    entry.width = e[0] ? e[0] : 256;
    entry.height = e[1] ? e[1] : 256;
    entry.size = read32(e + 8);
    std::uint32_t offset = read32(e + 12);
    // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids a
    // 32-bit overflow in offset plus size.
    if (offset >= bytes.size() || entry.size > bytes.size() - offset) continue;
    entry.data = bytes.data() + offset;
    if (!best.data || entry.width == wanted) best = entry;
    if (entry.width == wanted) break;
  }
  return best;
}

}  // namespace

void DrawBitmap(::HDC dc, const TRect& dest, const TGraphic& bitmap, bool stretch) {
  ::HBITMAP handle = bitmapHandle(dc, bitmap);
  if (!handle) return;
  ::HDC source = CreateCompatibleDC(dc);
  ::HGDIOBJ old = ::SelectObject(source, handle);
  int width = bitmap.Width(), height = bitmap.Height();
  if (stretch) {
    // Halftone keeps the picture's detail when it is scaled down to its box.
    int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT origin;
    // Halftone stretching needs the brush origin set after the mode; the caller's origin and mode
    // are put back below.
    SetBrushOrgEx(dc, 0, 0, &origin);
    StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), source, 0, 0, width, height,
               SRCCOPY);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    SetStretchBltMode(dc, oldMode);
  } else {
    // A picture larger than dest is cropped: 100 pixels wide in a box of 80 draws its left 80.
    BitBlt(dc, dest.Left, dest.Top, std::min(width, dest.Width()), std::min(height, dest.Height()),
           source, 0, 0, SRCCOPY);
  }
  ::SelectObject(source, old);
  DeleteDC(source);
}

void DrawGlyph(::HDC dc, const TRect& dest, const TGraphic& bitmap, const TRect& source) {
  ::HBITMAP handle = bitmapHandle(dc, bitmap);
  if (!handle || source.Width() <= 0 || source.Height() <= 0 || dest.IsEmpty()) return;
  ::HDC memory = CreateCompatibleDC(dc);
  ::HGDIOBJ old = ::SelectObject(memory, handle);
  // Bottom is exclusive, so a source of 0, 0, 16, 16 reads pixel (0, 15). The corner belongs to
  // the source part, not to the whole bitmap.
  COLORREF transparent = GetPixel(memory, source.Left, source.Bottom - 1);
  TransparentBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), memory, source.Left,
                 source.Top, source.Width(), source.Height(), transparent);
  ::SelectObject(memory, old);
  DeleteDC(memory);
}

::HICON IconHandle(const TGraphic& icon, int size) {
  static std::map<std::pair<CacheKey, int>, ::HICON> cache;
  const auto& bytes = icon.Bytes();
  // The size is part of the key, since one picture gives a separate handle for each size asked
  // for.
  auto key = std::make_pair(CacheKey{bytes.data(), static_cast<int>(bytes.size())}, size);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  ::HICON handle = nullptr;
  if (icon.Kind() == TGraphic::Format::Icon) {
    IconEntry entry = findIconImage(icon, size);
    if (entry.data)
      handle = CreateIconFromResourceEx(const_cast<PBYTE>(entry.data), entry.size, TRUE, 0x00030000,
                                        size, size, LR_DEFAULTCOLOR);
  }
  cache[key] = handle;
  return handle;
}

void DrawIcon(::HDC dc, const TRect& dest, const TGraphic& icon) {
  if (dest.IsEmpty()) return;
  if (::HICON handle = IconHandle(icon, dest.Width()))
    DrawIconEx(dc, dest.Left, dest.Top, handle, dest.Width(), dest.Height(), 0, nullptr, DI_NORMAL);
}

}  // namespace sd::win32
