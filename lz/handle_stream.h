// Sources and sinks over Win32 file handles (HANDLE), which stay the caller's.
#pragma once

#ifdef _WIN32

#include "lz/lz.h"

namespace lz {

class HandleSource : public Source {
 public:
  explicit HandleSource(void* handle) : handle_(handle) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override;

 private:
  void* handle_;
};

class HandleSink : public Sink {
 public:
  explicit HandleSink(void* handle) : handle_(handle) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override;

 private:
  void* handle_;
};

}  // namespace lz

#endif
