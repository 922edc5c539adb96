/*
 * Moves bytes between Win32 handles and Copy, turning system errors into LZERROR codes; CopyHandle
 * tests both handles before the first byte moves.
 */
#ifdef _WIN32

#include "lz/handle_stream.h"

#include <windows.h>

namespace lz {
namespace {

// A handle the system does not know, or one opened without the access asked for.
bool isHandleError(DWORD err) {
  return err == ERROR_INVALID_HANDLE || err == ERROR_ACCESS_DENIED;
}

bool isUsable(void* h) {
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
  // FILE_TYPE_UNKNOWN can mean a failed call or a valid handle of unknown type. The last error
  // tells them apart, and a stale one would mislead, so it is cleared first.
  SetLastError(NO_ERROR);
  return GetFileType(h) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

}  // namespace

std::int32_t HandleSource::Read(std::uint8_t* buf, std::int32_t n) {
  DWORD got = 0;
  if (ReadFile(handle_, buf, DWORD(n), &got, nullptr)) return static_cast<std::int32_t>(got);
  DWORD err = GetLastError();
  // A pipe whose writer has closed it reports an error, not a zero count; here that is the normal
  // end of data.
  if (err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF) return 0;
  return isHandleError(err) ? LZERROR_BADINHANDLE : LZERROR_READ;
}

std::int32_t HandleSink::Write(const std::uint8_t* buf, std::int32_t n) {
  while (n > 0) {
    DWORD put = 0;
    if (!WriteFile(handle_, buf, DWORD(n), &put, nullptr)) {
      return isHandleError(GetLastError()) ? LZERROR_BADOUTHANDLE : LZERROR_WRITE;
    }
    if (put == 0) return LZERROR_WRITE;
    buf += put;
    n -= static_cast<std::int32_t>(put);
  }
  return 0;
}

std::int32_t CopyHandle(void* in, void* out) {
  if (!isUsable(in)) return LZERROR_BADINHANDLE;
  if (!isUsable(out)) return LZERROR_BADOUTHANDLE;
  HandleSource src(in);
  HandleSink sink(out);
  return Copy(src, sink);
}

}  // namespace lz

#endif
