// Builds SZDD files item by item, so that tests can say exactly what a stream holds, and
// knows where each item starts (to cut a file inside one).
#pragma once

#include <cstdint>
#include <vector>

#include "memory_streams.h"

namespace lz::test {

class SzddBuilder {
 public:
  SzddBuilder& Literal(uint8_t b) {
    Control(true);
    data_.push_back(b);
    return *this;
  }
  SzddBuilder& Literals(const char* s) {
    while (*s) Literal(uint8_t(*s++));
    return *this;
  }
  // A match of `len` (3 to 18) bytes from absolute window position `pos`.
  SzddBuilder& Match(int pos, int len) {
    Control(false);
    match_starts_.push_back(data_.size());
    data_.push_back(uint8_t(pos & 0xFF));
    data_.push_back(uint8_t((pos >> 4 & 0xF0) | (len - 3)));
    return *this;
  }

  // The file with a header giving `length` and `mode`.
  Bytes File(uint32_t length, uint8_t mode = 'A', uint8_t name_char = 0) const {
    Bytes f = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33, mode, name_char};
    for (int i = 0; i < 4; ++i) f.push_back(uint8_t(length >> (8 * i)));
    f.insert(f.end(), data_.begin(), data_.end());
    return f;
  }

  // Offsets in File() of the first byte of each match.
  std::vector<size_t> MatchStarts() const {
    std::vector<size_t> v;
    for (size_t s : match_starts_) v.push_back(s + kHeader);
    return v;
  }

  static constexpr size_t kHeader = 14;

 private:
  void Control(bool literal) {
    if (bit_ == 8) {
      control_at_ = data_.size();
      data_.push_back(0);
      bit_ = 0;
    }
    if (literal) data_[control_at_] |= uint8_t(1 << bit_);
    ++bit_;
  }

  Bytes data_;
  std::vector<size_t> match_starts_;
  size_t control_at_ = 0;
  int bit_ = 8;
};

}  // namespace lz::test
