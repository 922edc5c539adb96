#include "mkmedium/single_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "checksum/sum_list.h"
#include "mkmedium/file_streams.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/medium_list.h"
#include "mkmedium/staging_dir.h"

namespace fs = std::filesystem;

namespace mkmedium {
namespace {

bool seekTo(std::FILE* f, std::uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

class StdioCarrier : public medium::CarrierFile {
 public:
  StdioCarrier(std::FILE* f, std::uint64_t size) : f_(f), size_(size) {}
  std::uint64_t Size() override { return size_; }
  bool ReadAt(std::uint64_t offset, void* buf, std::size_t n) override {
    return offset <= size_ && n <= size_ - offset && seekTo(f_, offset) &&
           std::fread(buf, 1, n, f_) == n;
  }

 private:
  std::FILE* f_;
  std::uint64_t size_;
};

// `length` bytes of a file from its current place; short data is a read error.
class RangeSource : public lz::Source {
 public:
  RangeSource(File file, std::uint64_t length) : file_(std::move(file)), left_(length) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(n, left_));
    if (want == 0) return 0;
    std::size_t got = std::fread(buf, 1, want, file_.get());
    if (got == 0) return lz::LZERROR_READ;
    left_ -= got;
    return static_cast<std::int32_t>(got);
  }

 private:
  File file_;
  std::uint64_t left_;
};

// Bytes held in memory: the program with its headers given back.
class BytesSource : public lz::Source {
 public:
  explicit BytesSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
    std::size_t take = std::min(bytes_.size() - at_, static_cast<std::size_t>(n));
    std::memcpy(buf, bytes_.data() + at_, take);
    at_ += take;
    return static_cast<std::int32_t>(take);
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

std::string readAll(const fs::path& path) {
  File f = OpenFile(path, "rb");
  if (!f) throw MediumError("cannot read " + Shown(path) + ": " + std::strerror(errno));
  std::string bytes;
  char buf[65536];
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f.get())) > 0;)
    bytes.append(buf, got);
  if (std::ferror(f.get())) throw MediumError("cannot read " + Shown(path));
  return bytes;
}

void writeZeros(std::FILE* f, std::uint64_t from, std::uint64_t to, const fs::path& path) {
  static const char zeros[medium::kCarriedAlignment] = {};
  if (to > from && std::fwrite(zeros, 1, static_cast<std::size_t>(to - from), f) != to - from)
    throw MediumError("cannot write " + Shown(path));
}

}  // namespace

std::uint64_t WriteSingleFile(const fs::path& medium, const fs::path& out, bool replace) {
  std::error_code ec;
  fs::path target = fs::absolute(out, ec);
  fs::file_status status = fs::symlink_status(target, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status))
      throw MediumError(Shown(out) + " exists and is not a file; it is not replaced");
    if (!replace) throw MediumError(Shown(out) + " exists already; add --force to replace it");
  }
  std::string program = readAll(medium / kSetupName);
  std::optional<medium::PeLayout> pe =
      medium::ReadPeLayout(std::string_view(program).substr(0, medium::kPeHeaderBytes));
  if (!pe) throw MediumError(Shown(medium / kSetupName) + " is not a PE program");
  medium::CarriedMedium carried;
  carried.programLength = program.size();
  carried.programChecksum = pe->checksum;
  carried.programCertificateOffset = pe->certificateOffset;
  carried.programCertificateSize = pe->certificateSize;
  std::vector<fs::path> paths;
  std::vector<std::uint64_t> lengths;
  std::vector<std::string> names;
  for (const GameFile& file : GameFiles()) names.push_back(file.source);
  names.push_back(checksum::kSumListName);
  for (const std::string& name : names) {
    fs::path path = medium / name;
    if (!fs::is_regular_file(path, ec)) continue;
    paths.push_back(path);
    lengths.push_back(fs::file_size(path, ec));
    if (ec) throw MediumError("cannot read " + Shown(path) + ": " + ec.message());
    carried.members.push_back({name, 0, lengths.back()});
  }
  medium::CarriedLayout layout = medium::LayOutMembers(program.size(), lengths);
  for (std::size_t i = 0; i < carried.members.size(); ++i)
    carried.members[i].offset = layout.offsets[i];

  fs::path part = FreeSibling(target, "single", false);
  struct Cleanup {
    fs::path file;
    ~Cleanup() {
      std::error_code ec;
      if (!file.empty()) fs::remove(file, ec);
    }
  } cleanup{part};
  File f = OpenFile(part, "wb");
  if (!f) throw MediumError("cannot write " + Shown(part) + ": " + std::strerror(errno));
  if (std::fwrite(program.data(), 1, program.size(), f.get()) != program.size())
    throw MediumError("cannot write " + Shown(part));
  std::uint64_t at = program.size();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    writeZeros(f.get(), at, layout.offsets[i], part);
    std::string bytes = readAll(paths[i]);
    if (bytes.size() != lengths[i]) throw MediumError(Shown(paths[i]) + " changed while read");
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
      throw MediumError("cannot write " + Shown(part));
    at = layout.offsets[i] + lengths[i];
  }
  writeZeros(f.get(), at, layout.directory, part);
  std::string tail = medium::FormatDirectoryAndTrailer(carried, layout.directory);
  if (std::fwrite(tail.data(), 1, tail.size(), f.get()) != tail.size() || !CloseFile(f))
    throw MediumError("cannot write " + Shown(part));
  fs::rename(part, target, ec);
  if (ec) throw MediumError("cannot move " + Shown(out) + " into place: " + ec.message());
  cleanup.file.clear();
  return layout.directory + tail.size();
}

SingleFileMedium::SingleFileMedium(const fs::path& file) : file_(file) {
  File f = OpenFile(file, "rb");
  std::error_code ec;
  std::uint64_t size = fs::file_size(file, ec);
  if (!f || ec) throw MediumError("cannot read " + Shown(file));
  StdioCarrier carrier(f.get(), size);
  read_ = medium::ReadCarriedMedium(carrier);
}

std::unique_ptr<lz::Source> SingleFileMedium::Open(const std::string& name, std::string* why) {
  if (read_.kind != medium::CarriedRead::Kind::Medium) {
    *why = "the file carries no medium";
    return nullptr;
  }
  bool program = SameFileName(name, kSetupName);
  const medium::CarriedMember* member = program ? nullptr : read_.medium.Find(name);
  if (!program && !member) {
    *why = "missing";
    return nullptr;
  }
  File f = OpenFile(file_, "rb");
  if (!f || !seekTo(f.get(), program ? 0 : member->offset)) {
    *why = std::string("cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  if (!program) return std::make_unique<RangeSource>(std::move(f), member->length);
  std::string bytes(static_cast<std::size_t>(read_.medium.programLength), '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    *why = "cannot be read";
    return nullptr;
  }
  medium::RestoreProgramHeaders(read_.medium, *read_.layout,
                                reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  return std::make_unique<BytesSource>(std::move(bytes));
}

}  // namespace mkmedium
