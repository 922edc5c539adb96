/*
 * Maps a result code to a fixed English phrase, a string literal that the caller must not free.
 */
#include "lz/lz.h"

namespace lz {

const char* ErrorText(std::int32_t code) {
  switch (code) {
    case LZERROR_BADINHANDLE:
      return "the input cannot be read (bad handle)";
    case LZERROR_BADOUTHANDLE:
      return "the output cannot be written (bad handle)";
    case LZERROR_READ:
      return "read error, or the compressed data is cut short";
    case LZERROR_WRITE:
      return "write error (is the disk full?)";
    case LZERROR_GLOBALLOC:
      return "out of memory";
    case LZERROR_BADVALUE:
      return "the data does not have the length its header gives";
    case LZERROR_UNKNOWNALG:
      return "compressed with an unknown method";
    default:
      // Compress and Copy return a byte count on success, so zero and positive values mean no
      // error.
      return code < 0 ? "unknown error" : "no error";
  }
}

}  // namespace lz
