// The layout of an SZDD file, shared by the expander and the compressor.
#pragma once

#include <cstdint>

namespace lz::szdd {

constexpr std::uint8_t kMagic[8] = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
constexpr int kMagicSize = 8;
constexpr int kModeOffset = 8;
constexpr int kNameCharOffset = 9;
constexpr int kLengthOffset = 10;
constexpr int kHeaderSize = 14;
constexpr std::uint8_t kModeA = 'A';

// The window is a ring of 4096 bytes, filled with spaces, written from position 0xFF0.
constexpr int kWindowSize = 4096;
constexpr int kWindowMask = kWindowSize - 1;
constexpr int kWindowStart = 0xFF0;
constexpr std::uint8_t kWindowFill = ' ';

// A match names an absolute window position in 12 bits and a length of 3 to 18.
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;

// Control bits come lowest first; a set bit is a literal, a clear one a match.
constexpr int kItemsPerControl = 8;

inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void WriteLe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace lz::szdd
