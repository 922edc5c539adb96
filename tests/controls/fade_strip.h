#pragma once
// What a person would see of a fade: the colour of every pixel row (or column) after the fills
// are painted in order, and how many non-empty fills touched it.
#include <vector>

#include "platform/graphics.h"

struct FadeStrip {
  std::vector<sd::TColor> colour;
  std::vector<int> fills;

  FadeStrip(int length) : colour(length, sd::clNone), fills(length, 0) {}
  void Fill(const sd::TRect& rect, sd::TColor c, bool columns) {
    const int first = columns ? rect.Left : rect.Top;
    const int last = columns ? rect.Right : rect.Bottom;
    for (int p = first; p < last; ++p) {
      colour.at(p) = c;
      ++fills.at(p);
    }
  }
};
