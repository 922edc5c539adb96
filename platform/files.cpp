// The file layer over the backend's FileSystem; the system's error texts.
#include "platform/files.h"

#include "platform/backend.h"
#include "platform/paths.h"

namespace sd {

std::string SysErrorMessage(int code) {
  switch (code) {
    case kErrorFileNotFound:
      return "File not found";
    case kErrorPathNotFound:
      return "Path not found";
    case kErrorAccessDenied:
      return "Access denied";
    case kErrorInvalidHandle:
      return "The handle is invalid";
    case kErrorNotSameDevice:
      return "The system cannot move the file to a different disk drive";
    case kErrorWriteFault:
      return "Write fault";
    case kErrorReadFault:
      return "Read fault";
    case kErrorSharingViolation:
      return "Sharing violation";
    case kErrorFileExists:
      return "File exists";
    case kErrorDiskFull:
      return "Disk full";
    case kErrorDirNotEmpty:
      return "The directory is not empty";
    case kErrorIsLink:
      return "it is a link, which setup never follows";
    case kErrorHasLinks:
      return "it has more than one name (a hard link), which setup never writes through";
    case kErrorStillThere:
      return "it is still there after the system reported it deleted";
    default:
      return "I/O error " + std::to_string(code);
  }
}

namespace {

FileSystem& files() {
  return GetBackend().Files();
}

[[noreturn]] void raise(const std::string& name, int code) {
  throw EInOutError(name + ": " + SysErrorMessage(code), code);
}

void checkOpen(bool open) {
  if (!open) throw EInOutError(SysErrorMessage(kErrorInvalidHandle), kErrorInvalidHandle);
}

// Removes what stands under the name as the kind it must be, then looks again. The backend's
// Remove refuses a link, another kind and a file's other names through the handle it deletes
// by, so a file is not looked at before; a directory is, for what it holds. False when nothing
// was there.
bool removeAndCheck(const std::string& name, NameKind kind, bool clearReadOnly) {
  if (kind == NameKind::Directory) {
    NameInfo info = files().Examine(name);
    if (info.kind == NameKind::None) return false;
    if (int refusal = LinkRefusal(info)) raise(name, refusal);
    if (info.kind != kind) raise(name, kErrorAccessDenied);
    auto entries = files().ListDirectory(name);
    if (entries && !entries->empty()) raise(name, kErrorDirNotEmpty);
  }
  try {
    files().Remove(name, kind, clearReadOnly);
  } catch (const EInOutError& e) {
    if (kind == NameKind::File &&
        (e.ErrorCode == kErrorFileNotFound || e.ErrorCode == kErrorPathNotFound))
      return false;
    raise(name, e.ErrorCode);
  }
  if (files().Examine(name).kind != NameKind::None) raise(name, kErrorStillThere);
  return true;
}

}  // namespace

TFile::TFile() = default;
TFile::~TFile() = default;

void TFile::Assign(const std::string& name) {
  name_ = name;
}

bool TFile::IsOpen() const {
  return file_ != nullptr;
}

void TFile::open(OpenMode mode) {
  // Reusing an open variable closes its old file first, so reopening the same name does not
  // compete with its own handle. Close empties file_, so if Open then raises, the variable is left
  // not open rather than holding the previous file.
  if (IsOpen()) Close();
  file_ = files().Open(name_, mode);
}

void TFile::Reset() {
  open(OpenMode::Read);
}

void TFile::Rewrite() {
  open(OpenMode::Rewrite);
}

void TFile::RewriteNew() {
  open(OpenMode::RewriteNew);
}

void TFile::Append() {
  open(OpenMode::Append);
}

void TFile::Close() {
  // Not open any more, whether or not the system reports the close as done.
  if (auto file = std::move(file_)) file->Close();
}

void TFile::CloseReplacing(const std::string& to) {
  // The handle leaves file_ before the move is tried, so the variable counts as closed even when
  // CloseReplacing raises. With no open file, only the rename by name remains to be done.
  if (auto file = std::move(file_))
    file->CloseReplacing(name_, to);
  else
    files().RenameReplacing(name_, to);
  // Reached only when the move succeeded; after a failure Name() still gives the old path.
  name_ = to;
}

std::int32_t TFile::BlockRead(void* buf, std::int32_t n) {
  checkOpen(IsOpen());
  return file_->Read(buf, n);
}

std::uint64_t TFile::FileSize() {
  checkOpen(IsOpen());
  return file_->Size();
}

void TFile::Seek(std::uint64_t offset) {
  checkOpen(IsOpen());
  file_->Seek(offset);
}

void TFile::BlockWrite(const void* buf, std::int32_t n) {
  checkOpen(IsOpen());
  file_->Write(buf, n);
}

void TFile::Flush() {
  checkOpen(IsOpen());
  file_->Flush();
}

bool FileExists(const std::string& name) {
  return files().FileExists(name);
}

NameInfo ExamineName(const std::string& name) {
  return files().Examine(name);
}

int LinkRefusal(const NameInfo& info) {
  return info.kind == NameKind::Link ? kErrorIsLink : info.links > 1 ? kErrorHasLinks : 0;
}

void DeleteFileName(const std::string& name, bool clearReadOnly) {
  removeAndCheck(name, NameKind::File, clearReadOnly);
}

Removal RemoveFile(const std::string& name) {
  try {
    return removeAndCheck(name, NameKind::File, false) ? Removal::Removed : Removal::NothingThere;
  } catch (const EInOutError&) {
    return Removal::Failed;
  }
}

void RenameReplacing(const std::string& from, const std::string& to) {
  files().RenameReplacing(from, to);
}

std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) {
  return files().ListDirectory(dir);
}

void DeleteEmptyDirectory(const std::string& dir) {
  removeAndCheck(dir, NameKind::Directory, false);
}

bool RemoveEmptyDirectory(const std::string& dir) {
  try {
    return removeAndCheck(dir, NameKind::Directory, false);
  } catch (const EInOutError&) {
    return false;
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  if (SamePath(a, b)) return true;
  std::optional<FileIdentity> first = files().Identity(a);
  if (!first) return false;
  std::optional<FileIdentity> second = files().Identity(b);
  return second && *first == *second;
}

}  // namespace sd
