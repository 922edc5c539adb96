// Files, directories and disks over CreateFileW and friends.
#include "platform/win32/system_headers.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_files.h"

namespace sd::win32 {

namespace {

[[noreturn]] void raise(DWORD code) {
  int c = static_cast<int>(code);
  // A full disk reports itself in two ways; the user sees one text.
  if (code == ERROR_HANDLE_DISK_FULL) c = kErrorDiskFull;
  throw EInOutError(SysErrorMessage(c), c);
}

std::wstring wide(const std::string& name) {
  return Widen(name);
}

HANDLE open(const std::string& name, DWORD access, DWORD disposition) {
  HANDLE h = CreateFileW(wide(name).c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) raise(GetLastError());
  return h;
}

class Win32Files final : public FileSystem {
 public:
  std::unique_ptr<OpenFile> Open(const std::string& path, OpenMode mode) override;
  [[noreturn]] void RaiseNotOpen() override;
  bool FileExists(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  void RenameReplacing(const std::string& from, const std::string& to) override;
  std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) override;
  bool RemoveEmptyDirectory(const std::string& dir) override;
  bool IsDirectory(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  std::int64_t DiskFree(int drive) override;
};

class SystemFile final : public OpenFile {
 public:
  // renamable: opened with the access a rename through the handle needs.
  SystemFile(Win32Files& files, HANDLE handle, bool renamable)
      : files_(files), handle_(handle), renamable_(renamable) {}
  ~SystemFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  std::int32_t Read(void* buf, std::int32_t n) override {
    DWORD got = 0;
    if (!ReadFile(handle_, buf, static_cast<DWORD>(n), &got, nullptr)) raise(GetLastError());
    return static_cast<std::int32_t>(got);
  }

  void Write(const void* buf, std::int32_t n) override {
    const char* p = static_cast<const char*>(buf);
    while (n > 0) {
      DWORD put = 0;
      if (!WriteFile(handle_, p, static_cast<DWORD>(n), &put, nullptr)) raise(GetLastError());
      if (put == 0) raise(ERROR_DISK_FULL);
      p += put;
      n -= static_cast<std::int32_t>(put);
    }
  }

  void Close() override {
    HANDLE h = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (h != INVALID_HANDLE_VALUE && !CloseHandle(h)) raise(GetLastError());
  }

  void CloseReplacing(const std::string& from, const std::string& to) override {
    if (!renamable_) {
      Close();
      files_.RenameReplacing(from, to);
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
    bool renamed = SetFileInformationByHandle(handle_, FileRenameInfo, info,
                                              static_cast<DWORD>(buffer.size()));
    DWORD error = renamed ? 0 : GetLastError();
    Close();
    if (!renamed) raise(error);
  }

 private:
  Win32Files& files_;
  HANDLE handle_;
  bool renamable_;
};

}  // namespace

std::unique_ptr<OpenFile> Win32Files::Open(const std::string& name, OpenMode mode) {
  HANDLE h = INVALID_HANDLE_VALUE;
  bool renamable = false;
  switch (mode) {
    case OpenMode::Read:
      h = open(name, GENERIC_READ, OPEN_EXISTING);
      break;
    case OpenMode::Rewrite:
      // With DELETE access CloseReplacing can rename the open file, which under Wine costs a
      // fraction of opening it again by name; a file that refuses that access is still written.
      try {
        h = open(name, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_ALWAYS);
        renamable = true;
      } catch (const EInOutError& e) {
        if (e.ErrorCode != kErrorAccessDenied) throw;
        h = open(name, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
      }
      break;
    case OpenMode::RewriteNew:
      h = open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
      break;
    case OpenMode::Append:
      // Append access alone: every write lands at the end, none can overwrite what is there.
      h = open(name, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
      break;
  }
  return std::make_unique<SystemFile>(*this, h, renamable);
}

void Win32Files::RaiseNotOpen() {
  raise(ERROR_INVALID_HANDLE);
}

bool Win32Files::FileExists(const std::string& name) {
  DWORD attributes = GetFileAttributesW(wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Files::RemoveFile(const std::string& name) {
  return DeleteFileW(wide(name).c_str()) != 0;
}

void Win32Files::RenameReplacing(const std::string& from, const std::string& to) {
  if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    raise(GetLastError());
}

std::optional<std::vector<std::string>> Win32Files::ListDirectory(const std::string& dir) {
  std::wstring pattern = wide(dir);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  ::HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root has no "." entry, so when empty it finds nothing at all.
    if (GetLastError() == ERROR_FILE_NOT_FOUND && IsDirectory(dir))
      return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool Win32Files::RemoveEmptyDirectory(const std::string& dir) {
  return RemoveDirectoryW(wide(dir).c_str()) != 0;
}

bool Win32Files::IsDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Files::MakeDirectory(const std::string& path) {
  return CreateDirectoryW(wide(path).c_str(), nullptr) != 0;
}

std::int64_t Win32Files::DiskFree(int drive) {
  if (drive < 1 || drive > 26) return -1;
  wchar_t root[] = L"A:\\";
  root[0] = static_cast<wchar_t>(L'A' + drive - 1);
  ULARGE_INTEGER available, total, free;
  // No "insert a disk" box for an empty drive: the query fails instead.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  BOOL ok = GetDiskFreeSpaceExW(root, &available, &total, &free);
  SetErrorMode(oldMode);
  return ok ? static_cast<std::int64_t>(available.QuadPart) : -1;
}

FileSystem& SystemFiles() {
  static Win32Files files;
  return files;
}

}  // namespace sd::win32
