#include "mkmedium/medium_source.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "checksum/sum_list.h"
#include "mkmedium/file_streams.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"

namespace fs = std::filesystem;

namespace mkmedium {
namespace {

class OpenedFileSource : public lz::Source {
 public:
  explicit OpenedFileSource(File file) : file_(std::move(file)), source_(file_.get()) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override { return source_.Read(buf, n); }

 private:
  File file_;
  FileSource source_;
};

}  // namespace

FolderMedium::FolderMedium(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw MediumError(Shown(dir) + " is not a folder");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    entries_.push_back(it->path());
  if (ec) throw MediumError("cannot list the folder " + Shown(dir) + ": " + ec.message());
}

std::unique_ptr<lz::Source> FolderMedium::Open(const std::string& name, std::string* why) {
  const fs::path* found = nullptr;
  for (const fs::path& entry : entries_) {
    if (!SameFileName(Shown(entry.filename()), name)) continue;
    // Windows would open either one; which of them the publisher meant is unclear.
    if (found) {
      *why = "there twice, in names that differ only in case";
      return nullptr;
    }
    found = &entry;
  }
  std::error_code ec;
  if (!found) {
    *why = "missing";
    return nullptr;
  }
  if (!fs::is_regular_file(*found, ec)) {
    *why = "not a file";
    return nullptr;
  }
  File file = OpenFile(*found, "rb");
  if (!file) {
    *why = std::string("cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<OpenedFileSource>(std::move(file));
}

}  // namespace mkmedium
