#include "mkmedium/staging_dir.h"

#include <string>
#include <system_error>

#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"

namespace fs = std::filesystem;

namespace mkmedium {
namespace {

fs::path Normal(const fs::path& p) {
  fs::path a = fs::absolute(p).lexically_normal();
  return a.filename().empty() ? a.parent_path() : a;
}

}  // namespace

fs::path FreeSibling(const fs::path& target, const std::string& tag, bool create) {
  for (int n = 1; n < 10000; ++n) {
    // Built by appending: GCC 12 misreports a literal put before a temporary string.
    std::string name(".");
    name += Shown(target.filename());
    name += "." + tag + "-" + std::to_string(n);
    fs::path p = target.parent_path() / FromUtf8(name);
    std::error_code ec;
    if (create) {
      if (fs::create_directory(p, ec)) return p;
      if (ec) throw MediumError("cannot create the folder " + Shown(p) + ": " + ec.message());
    } else if (!fs::exists(fs::symlink_status(p, ec))) {
      return p;
    }
  }
  throw MediumError("no free name for a folder beside " + Shown(target));
}

StagingDir::StagingDir(const fs::path& outDir) : out_(Normal(outDir)) {
  std::error_code ec;
  // The first missing parent, so that a failed run removes the folders it made.
  for (fs::path p = out_.parent_path(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    created_ = p;
    if (p == p.parent_path()) break;
  }
  fs::create_directories(out_.parent_path(), ec);
  if (ec) {
    throw MediumError("cannot create the folder " + Shown(out_.parent_path()) + ": " +
                      ec.message());
  }
  path_ = FreeSibling(out_, "partial", true);
}

StagingDir::~StagingDir() {
  if (committed_) return;
  std::error_code ec;
  fs::remove_all(created_.empty() ? path_ : created_, ec);
}

std::string StagingDir::Commit(bool replace) {
  std::error_code ec;
  fs::path old;
  if (fs::exists(fs::symlink_status(out_, ec))) {
    if (!replace) {
      throw MediumError("the medium folder " + Shown(out_) +
                        " appeared while the medium was made; it is left as it is");
    }
    old = FreeSibling(out_, "old", false);
    fs::rename(out_, old, ec);
    if (ec) {
      throw MediumError("cannot move the old medium " + Shown(out_) + " aside: " + ec.message());
    }
  }
  fs::rename(path_, out_, ec);
  if (ec) {
    std::string message = "cannot move the new medium into " + Shown(out_) + ": " + ec.message();
    std::error_code back;
    if (!old.empty()) fs::rename(old, out_, back);
    if (!old.empty() && back) message += "; the old medium is kept in " + Shown(old);
    throw MediumError(message);
  }
  committed_ = true;
  if (!old.empty()) {
    fs::remove_all(old, ec);
    if (ec) return "the old medium could not be removed from " + Shown(old) + ": " + ec.message();
  }
  return "";
}

}  // namespace mkmedium
