// In-memory sources and sinks whose failures a test can set up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lz/lz.h"

namespace lz::test {

using Bytes = std::vector<uint8_t>;

// Gives `data` in reads of at most `chunk` bytes; after `fail_after` bytes it returns
// `error` instead.
class MemorySource : public Source {
 public:
  explicit MemorySource(Bytes data, int32_t chunk = 1 << 30)
      : data_(std::move(data)), chunk_(chunk) {}

  void FailAfter(size_t offset, int32_t error) {
    fail_after_ = offset;
    error_ = error;
  }

  int32_t Read(uint8_t* buf, int32_t n) override {
    if (pos_ >= fail_after_) return error_;
    size_t limit = std::min(data_.size(), fail_after_);
    size_t take = std::min({size_t(n), size_t(chunk_), limit - pos_});
    if (take > 0) std::memcpy(buf, data_.data() + pos_, take);
    pos_ += take;
    return int32_t(take);
  }

 private:
  Bytes data_;
  int32_t chunk_;
  size_t pos_ = 0;
  size_t fail_after_ = SIZE_MAX;
  int32_t error_ = 0;
};

// Keeps what is written; a write that would pass `capacity` returns `error`.
class MemorySink : public Sink {
 public:
  explicit MemorySink(size_t capacity = SIZE_MAX, int32_t error = LZERROR_WRITE)
      : capacity_(capacity), error_(error) {}

  int32_t Write(const uint8_t* buf, int32_t n) override {
    if (size_t(n) > capacity_ - data.size()) return error_;
    data.insert(data.end(), buf, buf + n);
    return 0;
  }

  Bytes data;

 private:
  size_t capacity_;
  int32_t error_;
};

inline Bytes ToBytes(const char* s) {
  return Bytes(s, s + std::strlen(s));
}

}  // namespace lz::test
