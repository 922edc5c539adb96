/*
 * Answers colour, frame and text-size questions from fixed tables and integer arithmetic, with no
 * state, so equal arguments give equal results on any host.
 */
#include "platform/headless/estimates.h"

#include <algorithm>

namespace sd::headless {

TColor ClassicSysColor(int index) {
  switch (index) {
    case 5:  // window
      return clWhite;
    case 8:   // window text
    case 9:   // caption text
    case 18:  // button text
      return clBlack;
    case 1:  // desktop
      return clTeal;
    case 2:   // active caption
    case 13:  // highlight
      return clNavy;
    case 14:  // highlight text
    case 20:  // button highlight
      return clWhite;
    case 16:  // button shadow
    case 17:  // grey text
      return clGray;
    case 15:  // button face
    default:
      return clSilver;
  }
}

TRect EstimatedFrameInsets(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return {0, 0, 0, 0};
    case bsSingle:
    case bsDialog:
      return {3, 22, 3, 3};
    case bsToolWindow:
      return {3, 18, 3, 3};
    case bsSizeable:
    case bsSizeToolWin:
    default:
      return {4, 23, 4, 4};
  }
}

TSize EstimatedTextSize(const TFont& font, const std::string& text, int maxWidth, bool wrap) {
  int h = font.Height() < 0 ? -font.Height() : font.Height();
  // For height -11, h is 11: a character is (55 + 5) / 10 = 6 wide, 7 in bold, and a line is 11 +
  // 14 / 4 = 14 high.
  int charWidth = std::max(1, (h * 5 + 5) / 10 + (font.Style().Contains(fsBold) ? 1 : 0));
  int lineHeight = h + (h + 3) / 4;
  if (!wrap || maxWidth <= 0) return {static_cast<int>(text.size()) * charWidth, lineHeight};
  int perLine = std::max(1, maxWidth / charWidth);
  int lines = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = std::min(text.size(), pos + perLine);
    if (end < text.size()) {
      // Breaks after the last space that fits, even one just past the limit: at 5 per line "hello
      // world" splits after index 5 into two lines. Requiring space > pos makes each pass advance;
      // a longer word is cut at perLine.
      std::size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > pos) end = space + 1;
    }
    pos = end;
    ++lines;
  }
  // Empty text still takes one line's height.
  return {maxWidth, std::max(1, lines) * lineHeight};
}

}  // namespace sd::headless
