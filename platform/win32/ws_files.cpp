// The untyped-file layer over CreateFileW and friends.
#include "platform/win32/system_headers.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/win32/wide.h"

namespace sd {

namespace {

[[noreturn]] void raise(DWORD code) {
  int c = static_cast<int>(code);
  // A full disk reports itself in two ways; the user sees one text.
  if (code == ERROR_HANDLE_DISK_FULL) c = kErrorDiskFull;
  throw EInOutError(SysErrorMessage(c), c);
}

std::wstring wide(const std::string& name) {
  return win32::Widen(name);
}

}  // namespace

struct TFile::Impl {
  HANDLE handle = INVALID_HANDLE_VALUE;
  // Opened with the access a rename through the handle needs.
  bool renamable = false;
};

TFile::TFile() : impl_(std::make_unique<Impl>()) {}

TFile::~TFile() {
  if (impl_->handle != INVALID_HANDLE_VALUE) CloseHandle(impl_->handle);
}

void TFile::Assign(const std::string& name) {
  name_ = name;
}

bool TFile::IsOpen() const {
  return impl_->handle != INVALID_HANDLE_VALUE;
}

static HANDLE open(const std::string& name, DWORD access, DWORD disposition) {
  HANDLE h = CreateFileW(wide(name).c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) raise(GetLastError());
  return h;
}

void TFile::Reset() {
  if (IsOpen()) Close();
  impl_->handle = open(name_, GENERIC_READ, OPEN_EXISTING);
}

void TFile::Rewrite() {
  if (IsOpen()) Close();
  // With DELETE access CloseReplacing can rename the open file, which under Wine costs a
  // fraction of opening it again by name; a file that refuses that access is still written.
  try {
    impl_->handle = open(name_, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_ALWAYS);
    impl_->renamable = true;
  } catch (const EInOutError& e) {
    if (e.ErrorCode != kErrorAccessDenied) throw;
    impl_->handle = open(name_, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    impl_->renamable = false;
  }
}

void TFile::RewriteNew() {
  if (IsOpen()) Close();
  impl_->handle = open(name_, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
}

void TFile::Close() {
  HANDLE h = impl_->handle;
  impl_->handle = INVALID_HANDLE_VALUE;
  impl_->renamable = false;
  if (h != INVALID_HANDLE_VALUE && !CloseHandle(h)) raise(GetLastError());
}

void TFile::CloseReplacing(const std::string& to) {
  if (!IsOpen() || !impl_->renamable) {
    Close();
    RenameReplacing(name_, to);
    name_ = to;
    return;
  }
  std::wstring target = wide(to);
  DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = nameBytes;
  std::memcpy(info->FileName, target.data(), nameBytes);
  bool renamed = SetFileInformationByHandle(impl_->handle, FileRenameInfo, info,
                                            static_cast<DWORD>(buffer.size()));
  DWORD error = renamed ? 0 : GetLastError();
  Close();
  if (!renamed) raise(error);
  name_ = to;
}

std::int32_t TFile::BlockRead(void* buf, std::int32_t n) {
  if (!IsOpen()) raise(ERROR_INVALID_HANDLE);
  DWORD got = 0;
  if (!ReadFile(impl_->handle, buf, static_cast<DWORD>(n), &got, nullptr)) raise(GetLastError());
  return static_cast<std::int32_t>(got);
}

void TFile::BlockWrite(const void* buf, std::int32_t n) {
  if (!IsOpen()) raise(ERROR_INVALID_HANDLE);
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    DWORD put = 0;
    if (!WriteFile(impl_->handle, p, static_cast<DWORD>(n), &put, nullptr)) raise(GetLastError());
    if (put == 0) raise(ERROR_DISK_FULL);
    p += put;
    n -= static_cast<std::int32_t>(put);
  }
}

bool FileExists(const std::string& name) {
  DWORD attributes = GetFileAttributesW(wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& name) {
  return DeleteFileW(wide(name).c_str()) != 0;
}

void RenameReplacing(const std::string& from, const std::string& to) {
  if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    raise(GetLastError());
}

std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) {
  std::wstring pattern = wide(dir);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  ::HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root has no "." entry, so when empty it finds nothing at all.
    DWORD error = GetLastError();
    DWORD attributes = GetFileAttributesW(wide(dir).c_str());
    bool isDirectory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (error == ERROR_FILE_NOT_FOUND && isDirectory) return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(win32::Narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool RemoveEmptyDirectory(const std::string& dir) {
  return RemoveDirectoryW(wide(dir).c_str()) != 0;
}

}  // namespace sd
