#pragma once
// What the test desktop answers where only a window system could measure: the system colours
// of the classic 3-D scheme, the frame a window manager puts around each border style, and text
// as a fixed-pitch estimate wide enough for ordinary text at the font's height.
#include <string>

#include "platform/forms.h"
#include "platform/graphics.h"

namespace sd::headless {

TColor ClassicSysColor(int index);
TRect EstimatedFrameInsets(TFormBorderStyle style);
TSize EstimatedTextSize(const TFont& font, const std::string& text, int maxWidth, bool wrap);

}  // namespace sd::headless
