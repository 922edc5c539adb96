// In-memory sources and sinks whose failures a test can set up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lz/lz.h"

namespace lz::test {

using Bytes = std::vector<std::uint8_t>;

// Gives `data` in reads of at most `chunk` bytes; after `fail_after` bytes it returns
// `error` instead.
class MemorySource : public Source {
 public:
  explicit MemorySource(Bytes data, std::int32_t chunk = 1 << 30)
      : data_(std::move(data)), chunk_(chunk) {}

  void FailAfter(std::size_t offset, std::int32_t error) {
    failAfter_ = offset;
    error_ = error;
  }

  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
    if (pos_ >= failAfter_) return error_;
    std::size_t limit = std::min(data_.size(), failAfter_);
    std::size_t take =
        std::min({static_cast<std::size_t>(n), static_cast<std::size_t>(chunk_), limit - pos_});
    if (take > 0) std::memcpy(buf, data_.data() + pos_, take);
    pos_ += take;
    return static_cast<std::int32_t>(take);
  }

 private:
  Bytes data_;
  std::int32_t chunk_;
  std::size_t pos_ = 0;
  std::size_t failAfter_ = SIZE_MAX;
  std::int32_t error_ = 0;
};

// Keeps what is written; a write that would pass `capacity` returns `error`.
class MemorySink : public Sink {
 public:
  explicit MemorySink(std::size_t capacity = SIZE_MAX, std::int32_t error = LZERROR_WRITE)
      : capacity_(capacity), error_(error) {}

  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    if (static_cast<std::size_t>(n) > capacity_ - data.size()) return error_;
    data.insert(data.end(), buf, buf + n);
    return 0;
  }

  Bytes data;

 private:
  std::size_t capacity_;
  std::int32_t error_;
};

inline Bytes ToBytes(const char* s) {
  return Bytes(s, s + std::strlen(s));
}

}  // namespace lz::test
