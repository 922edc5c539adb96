/*
 * Moves bytes between POSIX descriptors and Copy, turning errno values into LZERROR codes; CopyFd
 * checks both descriptors before the first byte moves.
 */
#ifndef _WIN32

#include "lz/fd_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lz {

std::int32_t FdSource::Read(std::uint8_t* buf, std::int32_t n) {
  for (;;) {
    ssize_t r = ::read(fd_, buf, static_cast<std::size_t>(n));
    if (r >= 0) return static_cast<std::int32_t>(r);
    if (errno == EINTR) continue;
    return errno == EBADF ? LZERROR_BADINHANDLE : LZERROR_READ;
  }
}

std::int32_t FdSink::Write(const std::uint8_t* buf, std::int32_t n) {
  // A write may take part of the buffer, say 3000 of 4096 bytes; the loop then sends the other
  // 1096.
  while (n > 0) {
    ssize_t w = ::write(fd_, buf, static_cast<std::size_t>(n));
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno == EBADF ? LZERROR_BADOUTHANDLE : LZERROR_WRITE;
    }
    if (w == 0) return LZERROR_WRITE;
    buf += w;
    n -= static_cast<std::int32_t>(w);
  }
  return 0;
}

std::int32_t CopyFd(int in, int out) {
  int inFlags = in < 0 ? -1 : ::fcntl(in, F_GETFL);
  // The access mode is a value under a mask, not separate bits, so O_RDWR passes both checks.
  if (inFlags == -1 || (inFlags & O_ACCMODE) == O_WRONLY) return LZERROR_BADINHANDLE;
  int outFlags = out < 0 ? -1 : ::fcntl(out, F_GETFL);
  if (outFlags == -1 || (outFlags & O_ACCMODE) == O_RDONLY) return LZERROR_BADOUTHANDLE;
  FdSource src(in);
  FdSink sink(out);
  return Copy(src, sink);
}

}  // namespace lz

#endif
