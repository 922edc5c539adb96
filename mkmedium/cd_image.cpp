#include "mkmedium/cd_image.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "mkmedium/file_streams.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/outside_program.h"
#include "mkmedium/staging_dir.h"

namespace fs = std::filesystem;

namespace mkmedium {
namespace {

// A path as one side of xorriso's "target=source" graft point, where '=' and '\' are escaped.
std::string GraftSide(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '=' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string Xorriso(const std::vector<std::string>& args, const std::string& what) {
  ProgramRun run = RunProgram(args);
  if (run.exitCode == 0) return run.output;
  while (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
  throw MediumError(
      what + (run.exitCode < 0 ? "" : " (xorriso exit code " + std::to_string(run.exitCode) + ")") +
      (run.output.empty() ? "" : ":\n" + run.output));
}

// SOURCE_DATE_EPOCH when it is set to a number of seconds, as reproducible builds set it.
std::optional<std::string> SourceDateEpoch() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return std::nullopt;
  for (const char* c = epoch; *c; ++c)
    if (*c < '0' || *c > '9')
      throw MediumError(std::string("SOURCE_DATE_EPOCH is not a number of seconds: ") + epoch);
  return std::string(epoch);
}

}  // namespace

std::string AutorunText() {
  return "[autorun]\r\nopen=SETUP.EXE\r\nicon=SETUP.EXE,0\r\nlabel=Stardrift 3D\r\n";
}

void WriteCdImage(const fs::path& medium, const fs::path& iso, bool replace) {
  std::error_code ec;
  fs::path target = fs::absolute(iso, ec);
  fs::file_status status = fs::symlink_status(target, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status))
      throw MediumError(Shown(iso) + " exists and is not a file; it is not replaced");
    if (!replace)
      throw MediumError("the image " + Shown(iso) + " exists already; add --force to replace it");
  }
  fs::path work = FreeSibling(target, "image", true);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup{work};
  fs::path autorun = work / kAutorunName, part = work / "image.iso";
  File f = OpenFile(autorun, "wb");
  std::string text = AutorunText();
  if (!f || std::fwrite(text.data(), 1, text.size(), f.get()) != text.size() || !CloseFile(f))
    throw MediumError("cannot write " + Shown(autorun));
  // Joliet, and no Rock Ridge: Windows reads Joliet, and a Linux that mounts the disc then
  // shows the same names.
  std::vector<std::string> args = {"xorriso",  "-as",       "mkisofs",      "-quiet",
                                   "--norock", "-J",        "-V",           kVolumeLabel,
                                   "-o",       Shown(part), "-graft-points"};
  // xorriso dates the volume by SOURCE_DATE_EPOCH itself; the files' dates follow, so that one
  // medium gives one image, byte for byte, whenever its files were written.
  if (std::optional<std::string> epoch = SourceDateEpoch()) {
    args.push_back("--set_all_file_dates");
    args.push_back("=" + *epoch);
  }
  args.push_back("/=" + GraftSide(Shown(medium)));
  args.push_back(std::string("/") + kAutorunName + "=" + GraftSide(Shown(autorun)));
  Xorriso(args, "xorriso could not make the image " + Shown(iso));
  fs::rename(part, target, ec);
  if (ec)
    throw MediumError("cannot move the image into place as " + Shown(iso) + ": " + ec.message());
}

bool IsCdImage(const fs::path& file) {
  File f = OpenFile(file, "rb");
  char id[6] = {};
  return f && std::fseek(f.get(), 16 * 2048, SEEK_SET) == 0 &&
         std::fread(id, 1, sizeof id, f.get()) == sizeof id && std::memcmp(id + 1, "CD001", 5) == 0;
}

ExtractedCdImage::ExtractedCdImage(const fs::path& iso)
    : dir_(FreeSibling(fs::temp_directory_path() / ("mkmedium-" + Shown(iso.filename())), "files",
                       true)),
      files_(dir_ / "image") {
  try {
    Xorriso({"xorriso", "-osirrox", "on", "-indev", Shown(iso), "-extract", "/", Shown(files_)},
            "xorriso could not read the image " + Shown(iso));
  } catch (...) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    throw;
  }
}

ExtractedCdImage::~ExtractedCdImage() {
  std::error_code ec;
  // xorriso gives the files the image's read-only modes; a folder of them is removed all the same.
  for (fs::recursive_directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

}  // namespace mkmedium
