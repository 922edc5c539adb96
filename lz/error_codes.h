// How codes from sources and sinks are passed on: known codes as they are, anything
// else as the plain read or write error.
#pragma once

#include <cstdint>

#include "lz/lz.h"

namespace lz {

inline bool IsKnownError(std::int32_t code) {
  return code == LZERROR_BADINHANDLE || code == LZERROR_BADOUTHANDLE || code == LZERROR_READ ||
         code == LZERROR_WRITE || code == LZERROR_GLOBALLOC || code == LZERROR_BADVALUE ||
         code == LZERROR_UNKNOWNALG;
}

inline std::int32_t SourceError(std::int32_t code) {
  return IsKnownError(code) ? code : LZERROR_READ;
}
inline std::int32_t SinkError(std::int32_t code) {
  return IsKnownError(code) ? code : LZERROR_WRITE;
}

}  // namespace lz
