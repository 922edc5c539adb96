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

// Turns a Win32 error code into the exception that callers see, with the system's text and the
// code itself. The code is passed in, so a caller can save it before a cleanup call replaces the
// last error.
[[noreturn]] void raise(DWORD code) {
  int c = static_cast<int>(code);
  // A full disk reports itself in two ways; the user sees one text.
  if (code == ERROR_HANDLE_DISK_FULL) c = kErrorDiskFull;
  throw EInOutError(SysErrorMessage(c), c);
}

std::wstring wide(const std::string& name) {
  return Widen(name);
}

// While the handle is open, others may open the file for reading but not for writing, deleting or
// renaming.
HANDLE open(const std::string& name, DWORD access, DWORD disposition) {
  HANDLE h = CreateFileW(wide(name).c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) raise(GetLastError());
  return h;
}

// The name itself, a reparse point not followed; others may go on reading, writing and
// deleting it. INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE openName(const std::wstring& name, DWORD access, DWORD flags) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

// The path the system itself gives the open file; "" when it gives none.
std::wstring finalPath(HANDLE h) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

// Whether the open file is what its name's directory holds under that name. Wine 8 opens a
// Unix symlink as what it names, with no reparse attribute and one link, even with
// FILE_FLAG_OPEN_REPARSE_POINT: only the final path, the target's, tells it apart. The
// directory is followed, so a folder reached through a link still holds its own files.
bool isItsOwnName(HANDLE h, const std::wstring& name) {
  std::wstring own = finalPath(h);
  std::size_t slash = name.find_last_of(L'\\');
  if (own.empty() || slash == std::wstring::npos || slash + 1 == name.size()) return true;
  std::wstring dir = name.substr(0, slash + 1);
  if (dir.size() > 3) dir.pop_back();
  HANDLE parent = openName(dir, FILE_READ_ATTRIBUTES, 0);
  if (parent == INVALID_HANDLE_VALUE) return false;
  std::wstring expected = finalPath(parent);
  CloseHandle(parent);
  if (expected.empty()) return false;
  if (expected.back() != L'\\') expected += L'\\';
  auto named = [&](const std::wstring& leaf) {
    return CompareStringOrdinal(own.c_str(), -1, (expected + leaf).c_str(), -1, TRUE) == CSTR_EQUAL;
  };
  if (named(name.substr(slash + 1))) return true;
  // The long form of a short leaf: the system's path has the long one. Asked only then, since
  // it reads the directories of the whole path.
  std::vector<wchar_t> longName(32768);
  DWORD n = GetLongPathNameW(name.c_str(), longName.data(), static_cast<DWORD>(longName.size()));
  if (n == 0 || n >= longName.size()) return false;
  std::wstring full(longName.data(), n);
  return named(full.substr(full.find_last_of(L'\\') + 1));
}

NameInfo infoOf(HANDLE h, const std::wstring& name) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) raise(GetLastError());
  // Wine marks a directory that is a Unix symlink by its name's attributes only.
  DWORD byName = GetFileAttributesW(name.c_str());
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
      (byName != INVALID_FILE_ATTRIBUTES && (byName & FILE_ATTRIBUTE_REPARSE_POINT)) ||
      !isItsOwnName(h, name))
    return {NameKind::Link, 1, false};
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {NameKind::Directory, 1, false};
  return {NameKind::File, static_cast<std::uint32_t>(info.nNumberOfLinks),
          (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0};
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  // Closing is where a delete takes effect.
  void Close() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) raise(GetLastError());
  }

 private:
  HANDLE h_;
};

class Win32Files final : public FileSystem {
 public:
  std::unique_ptr<OpenFile> Open(const std::string& path, OpenMode mode) override;
  NameInfo Examine(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  void Remove(const std::string& path, NameKind kind, bool clearReadOnly) override;
  void RenameReplacing(const std::string& from, const std::string& to) override;
  std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) override;
  bool IsDirectory(const std::string& path) override;
  std::optional<FileIdentity> Identity(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  std::int64_t DiskFree(int drive) override;
};

class SystemFile final : public OpenFile {
 public:
  // renamable: opened with the access a rename through the handle needs.
  SystemFile(Win32Files& files, HANDLE handle, bool renamable)
      : files_(files), handle_(handle), renamable_(renamable) {}
  ~SystemFile() override {
    // A failure here is dropped, as a destructor must not throw; call Close to learn of it.
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  // May return less than `n`, and returns 0 at the end of the file.
  std::int32_t Read(void* buf, std::int32_t n) override {
    DWORD got = 0;
    if (!ReadFile(handle_, buf, static_cast<DWORD>(n), &got, nullptr)) raise(GetLastError());
    return static_cast<std::int32_t>(got);
  }

  std::uint64_t Size() override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) raise(GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  void Seek(std::uint64_t offset) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN)) raise(GetLastError());
  }

  void Write(const void* buf, std::int32_t n) override {
    const char* p = static_cast<const char*>(buf);
    // A write may be accepted in part: if 6 of 10 bytes go out, the pointer moves on by 6 and the
    // loop writes the other 4.
    while (n > 0) {
      DWORD put = 0;
      if (!WriteFile(handle_, p, static_cast<DWORD>(n), &put, nullptr)) raise(GetLastError());
      // Success without progress would repeat for ever, so it is reported as a full disk.
      if (put == 0) raise(ERROR_DISK_FULL);
      p += put;
      n -= static_cast<std::int32_t>(put);
    }
  }

  void Flush() override {
    if (!FlushFileBuffers(handle_)) raise(GetLastError());
  }

  void Close() override {
    HANDLE h = handle_;
    // Cleared before the close, so that after an exception the destructor does not try the same
    // handle again.
    handle_ = INVALID_HANDLE_VALUE;
    if (h != INVALID_HANDLE_VALUE && !CloseHandle(h)) raise(GetLastError());
  }

  void CloseReplacing(const std::string& from, const std::string& to) override {
    // Without DELETE access the rename has to go by name, and the file must be closed first
    // because our own handle does not share deletion.
    if (!renamable_) {
      Close();
      files_.RenameReplacing(from, to);
      return;
    }
    std::wstring target = wide(to);
    // The length is in bytes without a terminator: eight characters give 16. The structure already
    // holds one character of the name, so the zeroed buffer still ends in a null.
    DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::memcpy(info->FileName, target.data(), nameBytes);
    bool renamed = SetFileInformationByHandle(handle_, FileRenameInfo, info,
                                              static_cast<DWORD>(buffer.size()));
    // Taken before Close, which may overwrite the last error. The file is closed even if the
    // rename failed.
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
    case OpenMode::RewriteNew: {
      DWORD disposition = mode == OpenMode::Rewrite ? CREATE_ALWAYS : CREATE_NEW;
      // With DELETE access CloseReplacing can rename the open file, which under Wine costs a
      // fraction of opening it again by name; a file that refuses that access is still written.
      try {
        h = open(name, GENERIC_READ | GENERIC_WRITE | DELETE, disposition);
        renamable = true;
      } catch (const EInOutError& e) {
        if (e.ErrorCode != kErrorAccessDenied) throw;
        h = open(name, GENERIC_READ | GENERIC_WRITE, disposition);
      }
      break;
    }
    case OpenMode::Append:
      // Append access alone: every write lands at the end, none can overwrite what is there.
      h = open(name, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
      break;
  }
  return std::make_unique<SystemFile>(*this, h, renamable);
}

NameInfo Win32Files::Examine(const std::string& path) {
  std::wstring name = wide(path);
  HANDLE h = openName(name, FILE_READ_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    raise(error);
  }
  Handle file(h);
  return infoOf(h, name);
}

bool Win32Files::FileExists(const std::string& name) {
  DWORD attributes = GetFileAttributesW(wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Through a handle of the name itself, checked before the delete is set on it: what is deleted
// is what was checked. Under Wine 8 DeleteFileW, and a delete set on a handle opened on a Unix
// symlink, delete what the link names: such a handle is refused here.
void Win32Files::Remove(const std::string& path, NameKind kind, bool clearReadOnly) {
  std::wstring name = wide(path);
  DWORD access = DELETE | FILE_READ_ATTRIBUTES | (clearReadOnly ? FILE_WRITE_ATTRIBUTES : 0);
  Handle file(openName(name, access, FILE_FLAG_OPEN_REPARSE_POINT));
  if (file.get() == INVALID_HANDLE_VALUE) raise(GetLastError());
  NameInfo info = infoOf(file.get(), name);
  if (info.kind == NameKind::Link) raise(kErrorIsLink);
  if (info.kind != kind) raise(ERROR_ACCESS_DENIED);
  if (info.links > 1) raise(kErrorHasLinks);
  if (info.readOnly) {
    if (!clearReadOnly) raise(ERROR_ACCESS_DENIED);
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic))
      raise(GetLastError());
    basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic))
      raise(GetLastError());
  }
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (!SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                  sizeof disposition))
    raise(GetLastError());
  file.Close();
}

// Replaces an existing target and returns only once the move has reached the disk. Copying is not
// allowed as a fallback, so a move to another volume raises an error.
void Win32Files::RenameReplacing(const std::string& from, const std::string& to) {
  if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    raise(GetLastError());
}

std::optional<std::vector<std::string>> Win32Files::ListDirectory(const std::string& dir) {
  // "C:\Temp" becomes "C:\Temp\*", while "C:\" gets no second backslash. An empty name gives "*",
  // the current directory.
  std::wstring pattern = wide(dir);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  ::HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root has no "." entry, so when empty it finds nothing at all.
    if (GetLastError() == ERROR_FILE_NOT_FOUND && IsDirectory(dir))
      return std::vector<std::string>{};
    // No value means the directory could not be listed, as distinct from an empty list.
    return std::nullopt;
  }
  std::vector<std::string> names;
  do {
    std::wstring name = found.cFileName;
    // Subdirectories are listed along with files, in the order the file system returns them.
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool Win32Files::IsDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesW(wide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
  // for a directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FileIdentity> Win32Files::Identity(const std::string& path) {
  // No access asked for, only the attributes; a directory opens with backup semantics.
  ::HANDLE h =
      CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  bool got = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!got) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool Win32Files::MakeDirectory(const std::string& path) {
  return CreateDirectoryW(wide(path).c_str(), nullptr) != 0;
}

std::int64_t Win32Files::DiskFree(int drive) {
  if (drive < 1 || drive > 26) return -1;
  wchar_t root[] = L"A:\\";
  // Drives count from 1 for A, so 3 gives 'A' + 3 - 1, which is 'C'.
  root[0] = static_cast<wchar_t>(L'A' + drive - 1);
  ULARGE_INTEGER available, total, free;
  // No "insert a disk" box for an empty drive: the query fails instead.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  BOOL ok = GetDiskFreeSpaceExW(root, &available, &total, &free);
  // The error mode belongs to the whole process, so the previous one is put back at once.
  SetErrorMode(oldMode);
  // This is the space available to the calling user, which a quota can make smaller than the
  // disk's free space.
  return ok ? static_cast<std::int64_t>(available.QuadPart) : -1;
}

FileSystem& SystemFiles() {
  // Built on the first call and kept until the program ends, so the reference each SystemFile
  // holds stays valid.
  static Win32Files files;
  return files;
}

}  // namespace sd::win32
