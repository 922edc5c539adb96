/*
 * Opens the input and builds the output in a temporary file that is moved over the destination.
 * UTF-8 paths become wide strings before they reach the system. Each object owns its handle and
 * lends it to its HandleSource or HandleSink. Commit comes once, after the last write, because it
 * closes the handle; an output destroyed without a successful Commit deletes its temporary file.
 */
#ifdef _WIN32

#include <windows.h>

#include <string>

#include "lz/handle_stream.h"
#include "lz/lzpack/file_ops.h"

namespace lzpack {
namespace {

// The first call measures and the second fills. The length is passed explicitly, so no terminator
// is counted, and an empty string gives an empty result.
std::wstring wide(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// The system allocates the text, so LocalFree must release it. Inserts are ignored because no
// arguments are passed for them. The closing full stop and line break are trimmed so the text fits
// inside a longer message; a code without text gives, for example, "system error 1234".
std::string systemMessage(DWORD code) {
  char* text = nullptr;
  DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string s = n ? std::string(text, n) : "system error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.')) s.pop_back();
  return s;
}

class Win32Input : public InputFile {
 public:
  explicit Win32Input(HANDLE h) : h_(h), src_(h) {}
  ~Win32Input() override { CloseHandle(h_); }
  lz::Source& Source() override { return src_; }
  bool Size(std::uint64_t& size) override {
    LARGE_INTEGER li;
    if (GetFileType(h_) != FILE_TYPE_DISK || !GetFileSizeEx(h_, &li)) return false;
    size = static_cast<std::uint64_t>(li.QuadPart);
    return true;
  }

 private:
  HANDLE h_;
  lz::HandleSource src_;
};

class Win32Output : public OutputFile {
 public:
  Win32Output(HANDLE h, std::wstring temp, std::wstring path)
      : h_(h), sink_(h), temp_(std::move(temp)), path_(std::move(path)) {}
  ~Win32Output() override {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    if (!committed_) DeleteFileW(temp_.c_str());
  }
  lz::Sink& Sink() override { return sink_; }

  bool Commit(std::string& error) override {
    bool ok = FlushFileBuffers(h_) != 0;
    if (!ok) error = systemMessage(GetLastError());
    if (!CloseHandle(h_) && ok) {
      error = systemMessage(GetLastError());
      ok = false;
    }
    // Tells the destructor that the handle is already closed. Closing has to come before the move,
    // as the file was opened without sharing.
    h_ = INVALID_HANDLE_VALUE;
    if (ok && !MoveFileExW(temp_.c_str(), path_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      error = systemMessage(GetLastError());
      ok = false;
    }
    committed_ = ok;
    return ok;
  }

 private:
  HANDLE h_;
  lz::HandleSink sink_;
  std::wstring temp_;
  std::wstring path_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string& error) {
  // Others may read the input meanwhile but not write to it, so the size stays true while it is
  // compressed. Without FILE_FLAG_BACKUP_SEMANTICS the call refuses directories, so no check for
  // them follows.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = systemMessage(GetLastError());
    return nullptr;
  }
  return std::make_unique<Win32Input>(h);
}

std::unique_ptr<OutputFile> CreateOutput(const std::string& path, std::string& error) {
  std::wstring wpath = wide(path);
  std::size_t slash = wpath.find_last_of(L"/\\");
  std::wstring dir = slash == std::wstring::npos ? L"" : wpath.substr(0, slash + 1);
  std::wstring name = slash == std::wstring::npos ? wpath : wpath.substr(slash + 1);
  // CREATE_NEW with a counter finds a name no one else has, as mkstemp does.
  for (unsigned n = GetTickCount() & 0xFFFF, tries = 0; tries < 1000; ++n, ++tries) {
    // With process 1200 and counter 77, "out\a.ex_" gives "out\a.ex_.lzpack-1200-77", in the
    // destination's own directory.
    std::wstring temp = dir + name + L".lzpack-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(n);
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return std::make_unique<Win32Output>(h, temp, wpath);
    // A taken name is worth another number; other errors, such as a missing directory, end the
    // search at once.
    if (GetLastError() != ERROR_FILE_EXISTS) {
      error = systemMessage(GetLastError());
      return nullptr;
    }
  }
  error = "no free temporary name";
  return nullptr;
}

}  // namespace lzpack

#endif
