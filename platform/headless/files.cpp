// The test desktop's files on POSIX: program paths go through the drive map. A file without write
// permission behaves as a read-only file does on Windows, even for a user that the host would let
// write it.
#include "platform/headless/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/files.h"

namespace sd::headless {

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
    case ENOTEMPTY:
      return kErrorDirNotEmpty;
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

// The kind of what a host path names (S_IFREG, S_IFDIR...); 0 for nothing.
mode_t kindOf(const std::string& hostPath) {
  struct stat st;
  // An empty path, which the drive map gives for an unmapped drive, counts as nothing. stat
  // follows symbolic links, so a link reports the kind of its target.
  return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// What the host path's last name stands for, not followed.
NameInfo infoOf(const std::string& hostPath) {
  struct stat st;
  if (hostPath.empty() || ::lstat(hostPath.c_str(), &st) != 0) return {};
  if (S_ISLNK(st.st_mode)) return {NameKind::Link, 1, false};
  if (S_ISDIR(st.st_mode)) return {NameKind::Directory, 1, false};
  return {NameKind::File, static_cast<std::uint32_t>(st.st_nlink), !(st.st_mode & S_IWUSR)};
}

std::string parentOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool readOnly(const std::string& hostPath) {
  struct stat st;
  // Looks at the owner's write bit instead of asking the host for access, which root would be
  // granted anyway. A missing file or a directory is not read-only.
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

class HostFile final : public OpenFile {
 public:
  // `onDisk`: the bytes of the file already on the disk when it was opened.
  HostFile(HostFiles& files, int fd, std::string hostPath, std::uint64_t onDisk)
      : files_(files), fd_(fd), hostPath_(std::move(hostPath)), onDisk_(onDisk) {}
  ~HostFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::int32_t Read(void* buf, std::int32_t n) override {
    if (!files_.Power().Draw()) raise(kErrorReadFault);
    for (;;) {
      ssize_t got = ::read(fd_, buf, static_cast<std::size_t>(n));
      // May be fewer bytes than asked for, and 0 at the end of the file.
      if (got >= 0) return static_cast<std::int32_t>(got);
      // EINTR means that a signal came before any data, so the read is tried again.
      if (errno != EINTR) raise(kErrorReadFault);
    }
  }

  std::uint64_t Size() override {
    if (!files_.Power().Draw()) raise(kErrorReadFault);
    struct stat st;
    if (::fstat(fd_, &st) != 0) raise(kErrorReadFault);
    return static_cast<std::uint64_t>(st.st_size);
  }

  void Seek(std::uint64_t offset) override {
    if (!files_.Power().Draw()) raise(kErrorReadFault);
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) raise(kErrorReadFault);
  }

  void Write(const void* buf, std::int32_t n) override {
    if (!files_.Power().Draw()) raise(kErrorWriteFault);
    const char* p = static_cast<const char*>(buf);
    while (n > 0) {
      ssize_t put = ::write(fd_, p, static_cast<std::size_t>(n));
      if (put < 0) {
        if (errno == EINTR) continue;
        raise(codeOf(errno));
      }
      p += put;
      n -= static_cast<std::int32_t>(put);
      unflushed_ = true;
      files_.NoteWritten(hostPath_, onDisk_);
    }
  }

  // The host's own disk is not asked (an fsync of a test's scratch file only costs time): what a
  // flush promises is kept by the loss of power the model applies (HostFiles::LosePower).
  void Flush() override {
    if (!files_.Power().Draw()) raise(kErrorWriteFault);
    unflushed_ = false;
    files_.NoteFlushed(hostPath_);
    struct stat st;
    onDisk_ = ::fstat(fd_, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  }

  void Close() override {
    int fd = fd_;
    // Cleared before anything can raise, so the destructor does not close the same number again,
    // which might by then belong to another file.
    fd_ = -1;
    // Closing changes nothing on the disk, so with the power off it is only forgotten.
    if (!files_.Power().Draw()) {
      // The host's descriptor is released even with the power off, or the test process would leak
      // it.
      if (fd >= 0) ::close(fd);
      raise(kErrorWriteFault);
    }
    if (fd >= 0 && ::close(fd) != 0) raise(codeOf(errno));
  }

  void CloseReplacing(const std::string& from, const std::string& to) override {
    Close();
    files_.RenameReplacing(from, to);
    if (unflushed_) files_.NoteUnflushedRename(to);
  }

 private:
  HostFiles& files_;
  int fd_;
  std::string hostPath_;
  std::uint64_t onDisk_;
  bool unflushed_ = false;
};

}  // namespace

std::unique_ptr<OpenFile> HostFiles::Open(const std::string& name, OpenMode mode) {
  if (!power_.Draw()) raise(kErrorWriteFault);
  std::string path = host(name);
  if (path.empty()) raise(kErrorPathNotFound);
  if (held(path)) raise(kErrorSharingViolation);
  int fd = -1;
  switch (mode) {
    case OpenMode::Read: {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) raise(codeOf(errno));
      struct stat st;
      if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        raise(kErrorAccessDenied);
      }
      break;
    }
    case OpenMode::Rewrite:
      if (readOnly(path)) raise(kErrorAccessDenied);
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      break;
    case OpenMode::RewriteNew:
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      break;
    case OpenMode::Append:
      if (readOnly(path)) raise(kErrorAccessDenied);
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      break;
  }
  if (fd < 0) raise(codeOf(errno));
  // Appended to, a file keeps what it held; made or cut anew, none of its data is sure yet.
  struct stat st;
  std::uint64_t onDisk = mode == OpenMode::Append && ::fstat(fd, &st) == 0
                             ? static_cast<std::uint64_t>(st.st_size)
                             : 0;
  return std::make_unique<HostFile>(*this, fd, path, onDisk);
}

NameInfo HostFiles::Examine(const std::string& name) {
  if (!power_.Draw()) raise(kErrorReadFault);
  return infoOf(host(name));
}

bool HostFiles::FileExists(const std::string& name) {
  return power_.Draw() && kindOf(host(name)) == S_IFREG;
}

void HostFiles::Remove(const std::string& name, NameKind kind, bool clearReadOnly) {
  if (!power_.Draw()) raise(kErrorWriteFault);
  std::string path = host(name);
  NameInfo info = infoOf(path);
  if (info.kind == NameKind::None) raise(kErrorFileNotFound);
  if (info.kind == NameKind::Link) raise(kErrorIsLink);
  if (info.kind != kind) raise(kErrorAccessDenied);
  if (info.links > 1) raise(kErrorHasLinks);
  if (info.readOnly && !clearReadOnly) raise(kErrorAccessDenied);
  if (held(path)) raise(kErrorSharingViolation);
  if (info.readOnly && ::chmod(path.c_str(), 0644) != 0) raise(codeOf(errno));
  if (!lying_.empty() && (path == host(lying_) || parentOf(path) == host(lying_))) return;
  int done = kind == NameKind::Directory ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  if (done != 0) raise(codeOf(errno));
  unflushed_.erase(path);
}

void HostFiles::RenameReplacing(const std::string& from, const std::string& to) {
  if (!power_.Draw()) raise(kErrorWriteFault);
  std::string src = host(from), dst = host(to);
  if (src.empty() || dst.empty()) raise(kErrorPathNotFound);
  // A rename stays on its volume, as the system's does: each drive letter is one.
  if (from.size() > 1 && to.size() > 1 && from[1] == ':' && to[1] == ':' &&
      AsciiUpper(from[0]) != AsciiUpper(to[0]))
    raise(kErrorNotSameDevice);
  if (readOnly(dst)) raise(kErrorAccessDenied);
  if (kindOf(dst) == S_IFDIR) raise(kErrorAccessDenied);
  if (held(src) || held(dst)) raise(kErrorSharingViolation);
  if (::rename(src.c_str(), dst.c_str()) != 0) raise(codeOf(errno));
  // The name moves at once; the data it holds is as sure as it was.
  unflushed_.erase(dst);
  if (auto moved = unflushed_.find(src); moved != unflushed_.end()) {
    unflushed_.emplace(dst, moved->second);
    unflushed_.erase(moved);
  }
}

std::vector<std::string> HostFiles::UnflushedFiles() const {
  std::vector<std::string> paths;
  for (const auto& [path, onDisk] : unflushed_) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > onDisk)
      paths.push_back(path);
  }
  return paths;
}

std::vector<std::string> HostFiles::LosePower(Unflushed what, const std::string& only) {
  std::vector<std::string> changed;
  for (const auto& [path, onDisk] : unflushed_) {
    struct stat st;
    if ((!only.empty() && path != only) || ::stat(path.c_str(), &st) != 0) continue;
    std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (size <= onDisk || what == Unflushed::Kept) continue;
    std::uint64_t kept = what == Unflushed::Lost ? onDisk : onDisk + (size - onDisk) / 2;
    if (::truncate(path.c_str(), static_cast<off_t>(kept)) == 0) changed.push_back(path);
  }
  unflushed_.clear();
  return changed;
}

std::optional<std::vector<std::string>> HostFiles::ListDirectory(const std::string& dir) {
  if (!power_.Draw()) return std::nullopt;
  std::string path = host(dir);
  DIR* d = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // Every directory lists these two, so leaving them out lets an empty one give an empty list.
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return names;
}

bool HostFiles::IsDirectory(const std::string& name) {
  return power_.Draw() && kindOf(host(name)) == S_IFDIR;
}

std::optional<FileIdentity> HostFiles::Identity(const std::string& name) {
  struct stat st;
  std::string path = host(name);
  if (!power_.Draw() || path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool HostFiles::MakeDirectory(const std::string& name) {
  if (!power_.Draw()) return false;
  std::string dir = host(name);
  // Makes a single level: it fails if the parent is missing or the name already exists. The
  // process's umask narrows the 0777.
  return !dir.empty() && ::mkdir(dir.c_str(), 0777) == 0;
}

}  // namespace sd::headless
