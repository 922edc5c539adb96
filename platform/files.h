#pragma once
// The untyped-file layer: a file variable that is assigned a name, opened or created, read or
// written a block at a time and closed. Every operation checks its result and raises
// EInOutError with the system's code and text, so a caller never goes on with a file that
// failed. Names are program paths (C:\DRIFT3D\Drift3d.exe); the backend's FileSystem opens them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file_system.h"

namespace sd {

// System error codes as the platform numbers them, for EInOutError.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorInvalidHandle = 6;
constexpr int kErrorNotSameDevice = 17;
constexpr int kErrorWriteFault = 29;
constexpr int kErrorReadFault = 30;
constexpr int kErrorSharingViolation = 32;
constexpr int kErrorFileExists = 80;
constexpr int kErrorDiskFull = 112;
constexpr int kErrorDirNotEmpty = 145;
// Setup's own refusals, in the range the system leaves to programs (bit 29).
constexpr int kErrorIsLink = 0x20000001;
constexpr int kErrorHasLinks = 0x20000002;
constexpr int kErrorStillThere = 0x20000003;

// The system's text for an error code ("File not found").
std::string SysErrorMessage(int code);

class TFile {
 public:
  TFile();
  ~TFile();  // closes without raising
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  void Assign(const std::string& name);
  const std::string& Name() const { return name_; }
  // An existing file, for reading; others may read it too.
  void Reset();
  // A new file, or an existing one cut to length 0, for reading and writing.
  void Rewrite();
  // A new file only; raises (kErrorFileExists) when the name is taken.
  void RewriteNew();
  // An existing file for writing at its end, its content kept, or a new one.
  void Append();
  // Has the system put what was written on the disk (FileSystem's OpenFile::Flush).
  void Flush();
  void Close();
  // Closes the file and moves it over `to` in one step, replacing it, as RenameReplacing does;
  // the file's name is then `to`. Raises on failure and leaves `to` as it was.
  void CloseReplacing(const std::string& to);
  bool IsOpen() const;

  // Up to n bytes; 0 at the end of the file.
  std::int32_t BlockRead(void* buf, std::int32_t n);
  std::uint64_t FileSize();
  // Reads and writes go on from `offset`.
  void Seek(std::uint64_t offset);
  // All n bytes, or raises (a full disk included).
  void BlockWrite(const void* buf, std::int32_t n);

 private:
  void open(OpenMode mode);

  std::string name_;
  std::unique_ptr<OpenFile> file_;
};

bool FileExists(const std::string& name);
// What stands under the name, not followed if it is a link.
NameInfo ExamineName(const std::string& name);
// Why what `info` tells of may not be written through, moved or deleted: kErrorIsLink,
// kErrorHasLinks, or 0 for nothing, a plain file of one name or a plain directory.
int LinkRefusal(const NameInfo& info);
// Removes the plain file under the name, never a link nor what it names, and looks again:
// afterwards the name is gone, or this raises EInOutError (kErrorIsLink, kErrorHasLinks, a
// directory or a read-only file as kErrorAccessDenied, kErrorStillThere for a delete the system
// reported done). Nothing under the name is no error. The message names the file.
void DeleteFileName(const std::string& name, bool clearReadOnly = false);
// DeleteFileName without raising: what it did.
enum class Removal { Removed, NothingThere, Failed };
Removal RemoveFile(const std::string& name);
// Moves a complete file over another in one step, replacing it; raises on failure (a
// read-only destination included) and leaves both as they were.
void RenameReplacing(const std::string& from, const std::string& to);

// The names in a directory (files and directories, without "." and ".."), in no particular
// order; nullopt when it is not there or cannot be read.
std::optional<std::vector<std::string>> ListDirectory(const std::string& dir);
// Removes a plain directory only when it is empty, and looks again, as DeleteFileName does a
// file: raises EInOutError (kErrorDirNotEmpty, kErrorIsLink, kErrorStillThere...).
void DeleteEmptyDirectory(const std::string& dir);
// DeleteEmptyDirectory as a yes or no: true when it was removed.
bool RemoveEmptyDirectory(const std::string& dir);
// Whether two paths name the same file or directory: spelled alike (paths.h, SamePath), or
// both there with one identity (FileSystem::Identity), as a short name and its long one are.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace sd
