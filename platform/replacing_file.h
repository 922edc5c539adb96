#pragma once
// The one way a file is replaced: written under a temporary name beside it, made new, and moved
// over it once complete, so that the name holds its old self or the whole new file, never a
// part. Nothing of it follows a link: a link, or a file of more than one name, under the
// temporary name or the file's own is refused and named, and written through never.
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace sd {

// The temporary name beside a file while it is replaced: what a run stopped half-way leaves.
std::string TemporaryNameFor(const std::string& name);

// Whether the data is on the disk before the file is moved into place. Flushed, a loss of
// power keeps the old file or the whole new one; unflushed, the new name may hold a file that
// lost its last writes.
enum class Durability { Flushed, Unflushed };

class ReplacingFile {
 public:
  // Removes a plain file a stopped run left under the temporary name and makes that name new.
  // Raises EInOutError naming the file (a link or a file of other names there is refused).
  explicit ReplacingFile(std::string name);
  // The temporary file goes unless it was moved into place; raises nothing.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  void Write(const void* data, std::int32_t n);
  // Flushes as asked, then moves the file over its name, which must be nothing or a plain file
  // of one name, not read-only. Raises; the temporary file is then gone and the name as it was.
  void Commit(Durability durability);
  // Removes the temporary file now; what the file system raises goes on up.
  void Discard();

 private:
  std::string name_;
  TFile file_;
  bool done_ = false;
};

}  // namespace sd
