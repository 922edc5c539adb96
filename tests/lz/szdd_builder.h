// Builds SZDD files item by item, so that tests can say exactly what a stream holds, and
// knows where each item starts (to cut a file inside one).
#pragma once

#include <cstdint>
#include <vector>

#include "memory_streams.h"

namespace lz::test {

class SzddBuilder {
 public:
  SzddBuilder& Literal(std::uint8_t b) {
    Control(true);
    data_.push_back(b);
    return *this;
  }
  SzddBuilder& Literals(const char* s) {
    while (*s) Literal(static_cast<std::uint8_t>(*s++));
    return *this;
  }
  // A match of `len` (3 to 18) bytes from absolute window position `pos`.
  SzddBuilder& Match(int pos, int len) {
    Control(false);
    matchStarts_.push_back(data_.size());
    data_.push_back(static_cast<std::uint8_t>(pos & 0xFF));
    data_.push_back(static_cast<std::uint8_t>((pos >> 4 & 0xF0) | (len - 3)));
    return *this;
  }

  // The file with a header giving `length` and `mode`.
  Bytes File(std::uint32_t length, std::uint8_t mode = 'A', std::uint8_t nameChar = 0) const {
    Bytes f = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33, mode, nameChar};
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    f.insert(f.end(), data_.begin(), data_.end());
    return f;
  }

  // Offsets in File() of the first byte of each match.
  std::vector<std::size_t> MatchStarts() const {
    std::vector<std::size_t> v;
    for (std::size_t s : matchStarts_) v.push_back(s + kHeader);
    return v;
  }

  static constexpr std::size_t kHeader = 14;

 private:
  void Control(bool literal) {
    if (bit_ == 8) {
      controlAt_ = data_.size();
      data_.push_back(0);
      bit_ = 0;
    }
    if (literal) data_[controlAt_] |= static_cast<std::uint8_t>(1 << bit_);
    ++bit_;
  }

  Bytes data_;
  std::vector<std::size_t> matchStarts_;
  std::size_t controlAt_ = 0;
  int bit_ = 8;
};

}  // namespace lz::test
