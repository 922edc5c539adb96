// LZ sources and sinks over C stdio files, which work alike in both builds, and a sink
// that compares what it is given with a file instead of writing it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "lz/lz.h"

namespace mkmedium {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens with a stdio mode ("rb", "wb"); null on failure, with errno set.
File OpenFile(const std::filesystem::path& path, const char* mode);

// Closes and tells whether everything written reached the file.
bool CloseFile(File& file);

class FileSource : public lz::Source {
 public:
  explicit FileSource(std::FILE* f) : f_(f) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override;

 private:
  std::FILE* f_;
};

class FileSink : public lz::Sink {
 public:
  explicit FileSink(std::FILE* f) : f_(f) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override;

 private:
  std::FILE* f_;
};

// Accepts bytes only while they match the file, read from its current position;
// Matched() then also requires that the file has nothing left.
class CompareSink : public lz::Sink {
 public:
  explicit CompareSink(std::FILE* expected) : expected_(expected) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override;
  bool Matched();

 private:
  std::FILE* expected_;
  bool differs_ = false;
};

}  // namespace mkmedium
