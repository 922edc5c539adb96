// Generated test data of the kinds an installer carries.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "memory_streams.h"

namespace lz::test {

// Produces repeatable test bytes: the generator is seeded from the argument, so the same kind,
// size and seed give the same data again. Generate picks the filling by Kind and takes its text
// from TextData; KindName gives the label for failure messages.
enum class Kind { kOneByte, kRandom, kText, kMixed };

inline const char* KindName(Kind k) {
  switch (k) {
    case Kind::kOneByte:
      return "all one byte";
    case Kind::kRandom:
      return "random";
    case Kind::kText:
      return "text";
    case Kind::kMixed:
      return "mixed";
  }
  return "?";
}

// Text from a small vocabulary, with line breaks, so that matches of every length and
// distance occur.
inline Bytes TextData(std::size_t size, std::uint32_t seed) {
  static const char* const kWords[] = {"the",   "star",   "drift", "ship",    "engine", "of",
                                       "orbit", "Setup",  "files", "install", "game",   "3D",
                                       "to",    "sector", "and",   "wave",    "bitmap", "help"};
  std::mt19937 rng(seed);
  Bytes out;
  while (out.size() < size) {
    std::string w = kWords[rng() % std::size(kWords)];
    out.insert(out.end(), w.begin(), w.end());
    out.push_back(rng() % 9 == 0 ? '\n' : ' ');
  }
  // The last word usually runs past the end and is cut here: size 4 with "star " keeps "star".
  // Size 0 skips the loop and gives no bytes.
  out.resize(size);
  return out;
}

inline Bytes Generate(Kind kind, std::size_t size, std::uint32_t seed = 7) {
  std::mt19937 rng(seed);
  Bytes out(size);
  switch (kind) {
    case Kind::kOneByte:
      for (auto& b : out) b = 0xA5;
      break;
    case Kind::kRandom:
      for (auto& b : out) b = static_cast<std::uint8_t>(rng());
      break;
    case Kind::kText:
      out = TextData(size, seed);
      break;
    case Kind::kMixed: {
      Bytes text = TextData(size, seed);
      // Stretches of 3000 bytes alternate: 0 to 2999 are text, 3000 to 5999 random, 6000 to 8999
      // text again.
      for (std::size_t i = 0; i < size; ++i)
        out[i] = (i / 3000) % 2 ? static_cast<std::uint8_t>(rng()) : text[i];
      break;
    }
  }
  return out;
}

}  // namespace lz::test
