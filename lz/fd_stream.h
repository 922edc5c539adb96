// Sources and sinks over POSIX file descriptors, which stay the caller's.
#pragma once

#ifndef _WIN32

#include "lz/lz.h"

namespace lz {

class FdSource : public Source {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override;

 private:
  int fd_;
};

class FdSink : public Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override;

 private:
  int fd_;
};

}  // namespace lz

#endif
