#pragma once
// The files and directories a backend answers for, on program paths (C:\DRIFT3D\Drift3d.exe):
// the Win32 backend passes them to the system, the headless one maps them onto test
// directories. The core's file layer (files.h, sysutils.h) is written over this alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sd {

// A file a FileSystem opened. Failures raise EInOutError with the platform's code.
class OpenFile {
 public:
  virtual ~OpenFile() = default;  // closes without raising
  // Up to n bytes; 0 at the end of the file.
  virtual std::int32_t Read(void* buf, std::int32_t n) = 0;
  // The file's length in bytes.
  virtual std::uint64_t Size() = 0;
  // Reads and writes go on from `offset`.
  virtual void Seek(std::uint64_t offset) = 0;
  // All n bytes, or raises (a full disk included).
  virtual void Write(const void* buf, std::int32_t n) = 0;
  // Has the system put what was written on the disk, so that a loss of power after this keeps
  // it (FlushFileBuffers, fsync).
  virtual void Flush() = 0;
  virtual void Close() = 0;
  // Closes the file, opened as `from`, and moves it over `to` in one step, replacing it.
  virtual void CloseReplacing(const std::string& from, const std::string& to) = 0;
};

enum class OpenMode {
  Read,        // an existing file; others may read it too
  Rewrite,     // a new file, or an existing one cut to length 0, for reading and writing
  RewriteNew,  // a new file only; kErrorFileExists when the name is taken
  Append,      // an existing file, written at its end and never cut, or a new one
};

// What stands under a name, looked at without following it.
enum class NameKind {
  None,       // nothing (under Wine a link to nothing looks so too)
  File,       // a plain file
  Directory,  // a plain directory
  Link,       // a symbolic link, a junction or another reparse point, to whatever it names
};

struct NameInfo {
  NameKind kind = NameKind::None;
  std::uint32_t links = 0;  // a file's names (hard links); 1 for a file of one name
  bool readOnly = false;
};

// What the file system says a file or directory is, whatever the path that reached it: its
// volume and its number there. Two spellings of one folder (a short name, another case beyond
// ASCII) give the same identity.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Held by its backend, never deleted through this interface.
class FileSystem {
 public:
  virtual std::unique_ptr<OpenFile> Open(const std::string& path, OpenMode mode) = 0;

  // Raises EInOutError when the name cannot be looked at.
  virtual NameInfo Examine(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // Removes the plain file, or the empty directory, under the name itself: never a link nor
  // what it names, nor a file of more than one name (kErrorIsLink, kErrorHasLinks). A
  // read-only file is refused (kErrorAccessDenied) unless clearReadOnly. Raises EInOutError;
  // success is the system's word, which a caller checks by looking again.
  virtual void Remove(const std::string& path, NameKind kind, bool clearReadOnly) = 0;
  virtual void RenameReplacing(const std::string& from, const std::string& to) = 0;
  virtual std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  // The identity of an existing file or directory; nullopt when it is not there or cannot be
  // asked.
  virtual std::optional<FileIdentity> Identity(const std::string& path) = 0;
  // One directory whose parent is there; false when it could not be made, or was there.
  virtual bool MakeDirectory(const std::string& path) = 0;
  // Free bytes of drive 1 = A, 2 = B, 3 = C...; -1 when the drive cannot be queried.
  virtual std::int64_t DiskFree(int drive) = 0;

 protected:
  ~FileSystem() = default;
};

}  // namespace sd
