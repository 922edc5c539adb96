#pragma once
// Pictures held as file bytes (TGraphic), drawn with GDI: bitmaps through StretchDIBits, icons
// through DrawIconEx.
#include "platform/win32/system_headers.h"

#include "platform/graphics.h"

namespace sd::win32 {

// Draws the bitmap into dest (stretched), or at its natural size at dest's top-left corner.
void DrawBitmap(::HDC dc, const TRect& dest, const TGraphic& bitmap, bool stretch);
// Draws part of a bitmap into dest (stretched when the sizes differ), with the colour of its
// bottom-left pixel left out (the convention of button glyphs).
void DrawGlyph(::HDC dc, const TRect& dest, const TGraphic& bitmap, const TRect& source);
// Draws the icon's image of dest's width (or its first one, scaled to it) into dest.
void DrawIcon(::HDC dc, const TRect& dest, const TGraphic& icon);
// An icon handle for a window's caption and task-bar entry; nullptr for a picture that is not
// an icon. Cached for the life of the process, like the pictures themselves.
::HICON IconHandle(const TGraphic& icon, int size);

}  // namespace sd::win32
