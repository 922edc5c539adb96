// The file layer over the backend's FileSystem; the system's error texts.
#include "platform/files.h"

#include "platform/backend.h"

namespace sd {

std::string SysErrorMessage(int code) {
  switch (code) {
    case kErrorFileNotFound:
      return "File not found";
    case kErrorPathNotFound:
      return "Path not found";
    case kErrorAccessDenied:
      return "Access denied";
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
    default:
      return "I/O error " + std::to_string(code);
  }
}

namespace {

FileSystem& files() {
  return GetBackend().Files();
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
  if (auto file = std::move(file_))
    file->CloseReplacing(name_, to);
  else
    files().RenameReplacing(name_, to);
  name_ = to;
}

std::int32_t TFile::BlockRead(void* buf, std::int32_t n) {
  if (!IsOpen()) files().RaiseNotOpen();
  return file_->Read(buf, n);
}

void TFile::BlockWrite(const void* buf, std::int32_t n) {
  if (!IsOpen()) files().RaiseNotOpen();
  file_->Write(buf, n);
}

bool FileExists(const std::string& name) {
  return files().FileExists(name);
}

bool RemoveFile(const std::string& name) {
  return files().RemoveFile(name);
}

void RenameReplacing(const std::string& from, const std::string& to) {
  files().RenameReplacing(from, to);
}

std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) {
  return files().ListDirectory(dir);
}

bool RemoveEmptyDirectory(const std::string& dir) {
  return files().RemoveEmptyDirectory(dir);
}

}  // namespace sd
