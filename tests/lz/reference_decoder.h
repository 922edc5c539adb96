// The decoding rules written as plainly as possible: a ring of 4096 bytes, one byte at a
// time. The library's decoder is measured against it.
#pragma once

#include <cstdint>
#include <optional>

#include "memory_streams.h"

namespace lz::test {

// The expanded data of a well-formed SZDD file, or nothing when the data ends inside a
// match. The header's length is not looked at.
inline std::optional<Bytes> ReferenceExpand(const Bytes& file) {
  std::uint8_t ring[4096];
  for (std::uint8_t& b : ring) b = ' ';
  unsigned w = 0xFF0;
  Bytes out;
  std::size_t i = 14;
  while (i < file.size()) {
    unsigned ctl = file[i++];
    for (int k = 0; k < 8 && i < file.size(); ++k, ctl >>= 1) {
      if (ctl & 1) {
        out.push_back(ring[w] = file[i++]);
        w = (w + 1) & 0xFFF;
        continue;
      }
      if (i + 1 >= file.size()) return std::nullopt;
      unsigned pos = file[i] | (file[i + 1] & 0xF0) << 4;
      int len = (file[i + 1] & 0x0F) + 3;
      i += 2;
      for (int n = 0; n < len; ++n) {
        std::uint8_t b = ring[(pos + n) & 0xFFF];
        out.push_back(ring[w] = b);
        w = (w + 1) & 0xFFF;
      }
    }
  }
  return out;
}

}  // namespace lz::test
