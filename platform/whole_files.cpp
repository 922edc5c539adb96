#include "platform/whole_files.h"

#include <cstdint>
#include <vector>

#include "platform/replacing_file.h"

namespace sd {

std::string ReadWholeFile(const std::string& name, std::size_t maxBytes) {
  TFile file;
  file.Assign(name);
  file.Reset();
  std::string data;
  char buffer[16384];
  while (data.size() < maxBytes) {
    // With maxBytes 20000 the first request is 16384 bytes and the second 3616.
    std::size_t want =
        maxBytes - data.size() < sizeof buffer ? maxBytes - data.size() : sizeof buffer;
    std::int32_t got = file.BlockRead(buffer, static_cast<std::int32_t>(want));
    if (got <= 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  file.Close();
  return data;
}

void WriteFileReplacing(const std::string& name, const std::string& data) {
  ReplacingFile out(name);
  if (!data.empty()) out.Write(data.data(), static_cast<std::int32_t>(data.size()));
  out.Commit(Durability::Flushed);
}

std::int64_t CopyFileReplacing(const std::string& from, const std::string& to) {
  TFile in;
  in.Assign(from);
  in.Reset();
  ReplacingFile out(to);
  std::vector<char> buffer(65536);
  std::int64_t copied = 0;
  for (;;) {
    std::int32_t got = in.BlockRead(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    if (got <= 0) break;
    out.Write(buffer.data(), got);
    copied += got;
  }
  in.Close();
  out.Commit(Durability::Flushed);
  return copied;
}

}  // namespace sd
