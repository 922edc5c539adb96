#ifndef _WIN32

#include "lz/fd_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lz {

int32_t FdSource::Read(uint8_t* buf, int32_t n) {
  for (;;) {
    ssize_t r = ::read(fd_, buf, size_t(n));
    if (r >= 0) return int32_t(r);
    if (errno == EINTR) continue;
    return errno == EBADF ? LZERROR_BADINHANDLE : LZERROR_READ;
  }
}

int32_t FdSink::Write(const uint8_t* buf, int32_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd_, buf, size_t(n));
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno == EBADF ? LZERROR_BADOUTHANDLE : LZERROR_WRITE;
    }
    if (w == 0) return LZERROR_WRITE;
    buf += w;
    n -= int32_t(w);
  }
  return 0;
}

int32_t CopyFd(int in, int out) {
  int in_flags = in < 0 ? -1 : ::fcntl(in, F_GETFL);
  if (in_flags == -1 || (in_flags & O_ACCMODE) == O_WRONLY) return LZERROR_BADINHANDLE;
  int out_flags = out < 0 ? -1 : ::fcntl(out, F_GETFL);
  if (out_flags == -1 || (out_flags & O_ACCMODE) == O_RDONLY) return LZERROR_BADOUTHANDLE;
  FdSource src(in);
  FdSink sink(out);
  return Copy(src, sink);
}

}  // namespace lz

#endif
