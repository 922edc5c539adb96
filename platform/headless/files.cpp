// The untyped-file layer on POSIX, for tests: program paths go through the backend's drive
// map. A file without write permission behaves as a read-only file does on Windows, even for
// a user that the host would let write it.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/backend.h"
#include "platform/headless/desktop.h"

namespace sd {

namespace {

int codeOf(int error) {
  switch (error) {
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kErrorAccessDenied;
    case EEXIST:
      return kErrorFileExists;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return kErrorDiskFull;
    default:
      return kErrorWriteFault;
  }
}

[[noreturn]] void raise(int code) {
  throw EInOutError(SysErrorMessage(code), code);
}

std::string host(const std::string& name) {
  return GetBackend().HostPath(name);
}

bool readOnly(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

}  // namespace

struct TFile::Impl {
  int fd = -1;
};

TFile::TFile() : impl_(std::make_unique<Impl>()) {}

TFile::~TFile() {
  if (impl_->fd >= 0) ::close(impl_->fd);
}

void TFile::Assign(const std::string& name) {
  name_ = name;
}

bool TFile::IsOpen() const {
  return impl_->fd >= 0;
}

void TFile::Reset() {
  if (IsOpen()) Close();
  std::string path = host(name_);
  if (path.empty()) raise(kErrorPathNotFound);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raise(codeOf(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    raise(kErrorAccessDenied);
  }
  impl_->fd = fd;
}

void TFile::Rewrite() {
  if (IsOpen()) Close();
  std::string path = host(name_);
  if (path.empty()) raise(kErrorPathNotFound);
  if (readOnly(path)) raise(kErrorAccessDenied);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) raise(codeOf(errno));
  impl_->fd = fd;
}

void TFile::RewriteNew() {
  if (IsOpen()) Close();
  std::string path = host(name_);
  if (path.empty()) raise(kErrorPathNotFound);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) raise(codeOf(errno));
  impl_->fd = fd;
}

void TFile::Close() {
  int fd = impl_->fd;
  impl_->fd = -1;
  if (fd >= 0 && ::close(fd) != 0) raise(codeOf(errno));
}

void TFile::CloseReplacing(const std::string& to) {
  Close();
  RenameReplacing(name_, to);
  name_ = to;
}

std::int32_t TFile::BlockRead(void* buf, std::int32_t n) {
  if (!IsOpen()) raise(kErrorAccessDenied);
  for (;;) {
    ssize_t got = ::read(impl_->fd, buf, static_cast<std::size_t>(n));
    if (got >= 0) return static_cast<std::int32_t>(got);
    if (errno != EINTR) raise(kErrorReadFault);
  }
}

void TFile::BlockWrite(const void* buf, std::int32_t n) {
  if (!IsOpen()) raise(kErrorAccessDenied);
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t put = ::write(impl_->fd, p, static_cast<std::size_t>(n));
    if (put < 0) {
      if (errno == EINTR) continue;
      raise(codeOf(errno));
    }
    p += put;
    n -= static_cast<std::int32_t>(put);
  }
}

bool FileExists(const std::string& name) {
  struct stat st;
  std::string path = host(name);
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& name) {
  std::string path = host(name);
  return !path.empty() && !readOnly(path) && ::unlink(path.c_str()) == 0;
}

void RenameReplacing(const std::string& from, const std::string& to) {
  std::string src = host(from), dst = host(to);
  if (src.empty() || dst.empty()) raise(kErrorPathNotFound);
  if (readOnly(dst)) raise(kErrorAccessDenied);
  struct stat st;
  if (::stat(dst.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) raise(kErrorAccessDenied);
  if (::rename(src.c_str(), dst.c_str()) != 0) raise(codeOf(errno));
}

std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) {
  std::string path = host(dir);
  DIR* d = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return names;
}

bool RemoveEmptyDirectory(const std::string& dir) {
  std::string path = host(dir);
  return !path.empty() && ::rmdir(path.c_str()) == 0;
}

namespace headless {

// The desktop's directories are the drive map's host directories.
bool Desktop::IsDirectory(const std::string& path) {
  struct stat st;
  std::string dir = HostPath(path);
  return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Desktop::MakeDirectory(const std::string& path) {
  std::string dir = HostPath(path);
  return !dir.empty() && ::mkdir(dir.c_str(), 0777) == 0;
}

}  // namespace headless

}  // namespace sd
