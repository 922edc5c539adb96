#include "mkmedium/medium_builder.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <system_error>

#include "checksum/sum_list.h"
#include "lz/lz.h"
#include "mkmedium/file_streams.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_check.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/medium_list.h"
#include "mkmedium/staging_dir.h"
#include "mkmedium/thread_pool.h"

namespace fs = std::filesystem;

namespace mkmedium {
namespace {

constexpr std::uint8_t kSzddMagic[8] = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};

std::string SystemText() {
  return std::strerror(errno);
}

File Open(const fs::path& path, const char* mode) {
  File f = OpenFile(path, mode);
  if (!f) throw MediumError("cannot open " + Shown(path) + ": " + SystemText());
  return f;
}

void Close(File& f, const fs::path& path) {
  if (!CloseFile(f)) throw MediumError("cannot write " + Shown(path) + ": " + SystemText());
}

std::uint64_t SizeOf(const fs::path& path) {
  std::error_code ec;
  std::uint64_t size = fs::file_size(path, ec);
  if (ec) throw MediumError("cannot read the size of " + Shown(path) + ": " + ec.message());
  return size;
}

// The installer expands whatever starts with the compressed format's signature, even a
// file that was meant to be copied as it is.
bool LooksCompressed(const fs::path& path) {
  File f = OpenFile(path, "rb");
  std::uint8_t head[sizeof kSzddMagic] = {};
  return f && std::fread(head, 1, sizeof head, f.get()) == sizeof head &&
         std::memcmp(head, kSzddMagic, sizeof head) == 0;
}

std::int32_t Pump(lz::Source& in, lz::Sink& out) {
  std::uint8_t buf[16384];
  for (;;) {
    std::int32_t got = in.Read(buf, sizeof buf);
    if (got <= 0) return got < 0 ? got : 0;
    if (std::int32_t rc = out.Write(buf, got); rc < 0) return rc;
  }
}

void CompressFile(const fs::path& from, const fs::path& to, const GameFile& file,
                  ThreadPool& pool) {
  std::uint64_t size = SizeOf(from);
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw MediumError(file.installed + " is too large for the compressed format (4 GiB or more)");
  }
  File in = Open(from, "rb");
  File out = Open(to, "wb");
  FileSource source(in.get());
  FileSink sink(out.get());
  auto length = static_cast<std::uint32_t>(size);
  char nameChar = lz::StoredNameChar(file.installed);
  std::int32_t rc = pool.Width() > 1 ? lz::Compress(source, sink, length, nameChar, pool)
                                     : lz::Compress(source, sink, length, nameChar);
  if (rc < 0) {
    throw MediumError("cannot compress " + Shown(from) + " into " + Shown(to) + ": " +
                      lz::ErrorText(rc));
  }
  Close(out, to);
}

void CopyFile(const fs::path& from, const fs::path& to) {
  File in = Open(from, "rb");
  File out = Open(to, "wb");
  FileSource source(in.get());
  FileSink sink(out.get());
  if (std::int32_t rc = Pump(source, sink); rc < 0) {
    throw MediumError("cannot copy " + Shown(from) + " to " + Shown(to) + ": " + lz::ErrorText(rc));
  }
  Close(out, to);
}

// Passes everything on and hashes it on the way.
class HashingSink : public lz::Sink {
 public:
  explicit HashingSink(lz::Sink& next) : next_(next) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    hash_.Update(buf, static_cast<std::size_t>(n));
    return next_.Write(buf, n);
  }
  checksum::Sha256Digest Finish() { return hash_.Finish(); }

 private:
  lz::Sink& next_;
  checksum::Sha256 hash_;
};

// Reads `written` as the installer will (through the expander, or byte for byte for the
// installer itself) and compares the result with `original`; *digest gets the SHA-256 of what
// came out.
bool ComesBackAs(const fs::path& written, const fs::path& original, bool expand,
                 checksum::Sha256Digest* digest = nullptr) {
  File medium = Open(written, "rb");
  File expected = Open(original, "rb");
  FileSource source(medium.get());
  CompareSink compare(expected.get());
  HashingSink hashing(compare);
  std::int32_t rc = expand ? lz::Copy(source, hashing) : Pump(source, hashing);
  if (digest) *digest = hashing.Finish();
  return rc >= 0 && compare.Matched();
}

// The checksum list of the files written so far.
void WriteSumList(const fs::path& to, const std::vector<MediumEntry>& files) {
  checksum::SumList list;
  for (const MediumEntry& entry : files) list.Add({entry.installed, entry.size, entry.sha256});
  std::string text = list.Text();
  File out = Open(to, "wb");
  if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size()) {
    throw MediumError("cannot write " + Shown(to) + ": " + SystemText());
  }
  Close(out, to);
}

void CheckOutDir(const MediumOptions& options) {
  std::error_code ec;
  // Replacing OUT_DIR must never remove the game's own files. Asking the file system
  // whether two names are one folder also sees through case, links and "..".
  if (fs::exists(options.outDir, ec)) {
    for (fs::path p = fs::absolute(options.gameDir, ec).lexically_normal(); !p.empty();
         p = p.parent_path()) {
      if (fs::equivalent(p, options.outDir, ec)) {
        throw MediumError("the medium folder " + Shown(options.outDir) +
                          " is the game folder or holds it; choose another folder");
      }
      if (p == p.parent_path()) break;
    }
  }
  fs::file_status status = fs::symlink_status(options.outDir, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      throw MediumError(Shown(options.outDir) + " exists and is not a folder; it is not replaced");
    }
    if (!options.force) {
      throw MediumError("the medium folder " + Shown(options.outDir) +
                        " exists already; add --force to replace it");
    }
  }
}

void WriteFiles(const MediumOptions& options, const GameDir& game, const StagingDir& staging,
                const std::function<void(const std::string&)>& next, ThreadPool& pool,
                MediumResult& result) {
  const std::vector<GameFile>& files = GameFiles();
  if (options.setupExe) {
    next("copying the installer as " + std::string(kSetupName));
    fs::path to = staging.Path() / kSetupName;
    CopyFile(*options.setupExe, to);
    if (!ComesBackAs(to, *options.setupExe, false)) {
      throw MediumError("the copy of " + Shown(*options.setupExe) + " differs from it");
    }
    result.setupSize = SizeOf(to);
  }
  // Each file is checked beside the compression of those after it (with one job, at the end);
  // the first fault in the table's order is the one reported.
  struct Checked {
    bool back;
    checksum::Sha256Digest digest;
  };
  std::launch when = options.jobs > 1 ? std::launch::async : std::launch::deferred;
  std::vector<std::future<Checked>> checks;
  std::vector<fs::path> written;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const GameFile& file = files[i];
    const fs::path& from = game.paths[i];
    fs::path to = staging.Path() / FromUtf8(file.source);
    next((file.Compressed() ? "compressing " : "copying ") + file.installed + " as " + file.source);
    if (file.Compressed()) {
      CompressFile(from, to, file, pool);
      // What does not get smaller is stored as it is: the expander copies a file without the
      // compressed format's header. Not one that starts with that header, which it would expand.
      if (SizeOf(to) >= SizeOf(from) && !LooksCompressed(from)) CopyFile(from, to);
    } else {
      CopyFile(from, to);
    }
    written.push_back(to);
    checks.push_back(std::async(when, [to, from] {
      Checked c{};
      c.back = ComesBackAs(to, from, true, &c.digest);
      return c;
    }));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    Checked c = checks[i].get();
    if (!c.back) {
      throw MediumError(files[i].source + " does not expand back to " + Shown(game.paths[i]));
    }
    result.files.push_back({files[i].installed, files[i].source, SizeOf(game.paths[i]),
                            SizeOf(written[i]), files[i].inMinimum, c.digest});
  }
  next("writing the checksum list " + std::string(checksum::kSumListName));
  WriteSumList(staging.Path() / checksum::kSumListName, result.files);
}

// The medium read back from what was written, not from what was meant to be.
std::string CheckedMedium(const fs::path& dir, bool withInstaller, ThreadPool& pool) {
  FolderMedium medium(dir);
  CheckReport report = CheckMedium(medium, withInstaller, &pool);
  if (report.Good()) return report.Summary();
  std::string message = "the medium made fails its check:";
  for (const CheckFault& fault : report.faults) message += "\n  " + fault.name + ": " + fault.why;
  throw MediumError(message);
}

}  // namespace

MediumResult BuildMedium(const MediumOptions& options) {
  // Every check comes before the first write, so that a wrong call leaves no trace.
  CheckOutDir(options);
  GameDir game = FindGameFiles(options.gameDir);
  const std::vector<GameFile>& files = GameFiles();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].Compressed() && LooksCompressed(game.paths[i])) {
      game.problems.push_back(files[i].installed +
                              ": starts like a compressed file, so the installer would expand "
                              "it instead of copying it");
    }
  }
  if (!game.problems.empty()) {
    std::string message = "cannot make a medium from the game folder " + Shown(options.gameDir) +
                          "; nothing was written:";
    for (const std::string& p : game.problems) message += "\n  " + p;
    throw MediumError(message);
  }
  std::error_code ec;
  if (options.setupExe && !fs::is_regular_file(*options.setupExe, ec)) {
    throw MediumError("the installer " + Shown(*options.setupExe) +
                      " does not exist or is not a file; nothing was written");
  }

  StagingDir staging(options.outDir);
  MediumResult result;
  result.unused = game.unused;
  // The files, the installer, the checksum list, the check, the move into place.
  const int steps = static_cast<int>(files.size()) + (options.setupExe ? 1 : 0) + 3;
  int step = 0;
  auto next = [&](const std::string& what) {
    if (options.cancelled && options.cancelled()) throw MediumError("interrupted");
    if (options.progress) options.progress(++step, steps, what);
  };

  ThreadPool pool(options.jobs);
  try {
    WriteFiles(options, game, staging, next, pool, result);
    next("checking the medium as the installer will read it");
    result.checked = CheckedMedium(staging.Path(), options.setupExe.has_value(), pool);
    next("moving the medium into place");
  } catch (const MediumError& e) {
    // The staging folder goes with the unwinding, so nothing of this run remains.
    throw MediumError(std::string(e.what()) + "; nothing was written");
  }
  if (std::string note = staging.Commit(options.force); !note.empty()) {
    result.warnings.push_back(note);
  }
  return result;
}

}  // namespace mkmedium
