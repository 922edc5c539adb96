#include "mkmedium/file_streams.h"

#include <cstring>
#include <string>

namespace mkmedium {

File OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
  // The wide call, so that names outside the ANSI code page open too.
  std::wstring wmode(mode, mode + std::strlen(mode));
  return File(_wfopen(path.c_str(), wmode.c_str()));
#else
  return File(std::fopen(path.c_str(), mode));
#endif
}

bool CloseFile(File& file) {
  std::FILE* f = file.release();
  if (!f) return false;
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

std::int32_t FileSource::Read(std::uint8_t* buf, std::int32_t n) {
  std::size_t got = std::fread(buf, 1, static_cast<std::size_t>(n), f_);
  if (got == 0 && std::ferror(f_)) return lz::LZERROR_READ;
  return static_cast<std::int32_t>(got);
}

std::int32_t FileSink::Write(const std::uint8_t* buf, std::int32_t n) {
  if (std::fwrite(buf, 1, static_cast<std::size_t>(n), f_) != static_cast<std::size_t>(n)) {
    return lz::LZERROR_WRITE;
  }
  return 0;
}

std::int32_t CompareSink::Write(const std::uint8_t* buf, std::int32_t n) {
  std::uint8_t chunk[4096];
  while (n > 0) {
    std::size_t want =
        n < static_cast<std::int32_t>(sizeof chunk) ? static_cast<std::size_t>(n) : sizeof chunk;
    if (std::fread(chunk, 1, want, expected_) != want || std::memcmp(chunk, buf, want) != 0) {
      differs_ = true;
      return lz::LZERROR_WRITE;
    }
    buf += want;
    n -= static_cast<std::int32_t>(want);
  }
  return 0;
}

bool CompareSink::Matched() {
  return !differs_ && std::fgetc(expected_) == EOF && !std::ferror(expected_);
}

}  // namespace mkmedium
