/*
 * Reads the input through a descriptor and builds the output in a temporary file that takes the
 * destination's place by a rename. Each object owns its descriptor and lends it to its FdSource or
 * FdSink, so those must not be used after the object is gone. Commit comes once, after the last
 * write, since it closes the descriptor.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lz/fd_stream.h"
#include "lz/lzpack/file_ops.h"

namespace lzpack {
namespace {

class PosixInput : public InputFile {
 public:
  explicit PosixInput(int fd) : fd_(fd), src_(fd) {}
  ~PosixInput() override { ::close(fd_); }
  lz::Source& Source() override { return src_; }
  bool Size(std::uint64_t& size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
  }

 private:
  int fd_;
  lz::FdSource src_;
};

class PosixOutput : public OutputFile {
 public:
  PosixOutput(int fd, std::string temp, std::string path)
      : fd_(fd), sink_(fd), temp_(std::move(temp)), path_(std::move(path)) {}
  ~PosixOutput() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
  }
  lz::Sink& Sink() override { return sink_; }

  bool Commit(std::string& error) override {
    // Flushed to the disk before the rename, so that a crash leaves the old file or the
    // whole new one, never an empty one under the name.
    bool ok = ::fsync(fd_) == 0 || errno == EINVAL;
    // The text is taken before close can change errno, and a later close error does not replace
    // it.
    if (!ok) error = std::strerror(errno);
    if (::close(fd_) != 0 && ok) {
      error = std::strerror(errno);
      ok = false;
    }
    // Set even when close failed, so that the destructor does not close a number that may by then
    // belong to another file.
    fd_ = -1;
    if (ok && ::rename(temp_.c_str(), path_.c_str()) != 0) {
      error = std::strerror(errno);
      ok = false;
    }
    committed_ = ok;
    return ok;
  }

 private:
  int fd_;
  lz::FdSink sink_;
  std::string temp_;
  std::string path_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  // Opening a directory read-only succeeds, so without this check the failure would first show up
  // as a read error.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = std::strerror(EISDIR);
    return nullptr;
  }
  return std::make_unique<PosixInput>(fd);
}

std::unique_ptr<OutputFile> CreateOutput(const std::string& path, std::string& error) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The same directory keeps the rename within one file system. "out/a.ex_" gives
  // "out/.a.ex_.lzpack-XXXXXX", whose X's mkstemp overwrites in place.
  std::string temp = dir + "." + name + ".lzpack-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  // mkstemp makes the file private; the result gets the permissions a new file would.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return std::make_unique<PosixOutput>(fd, std::move(temp), path);
}

}  // namespace lzpack

#endif
