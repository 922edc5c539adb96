#pragma once
// Installing one file: expanded (or copied) from the installer's directory into the target.
#include <cstdint>
#include <string>

#include "checksum/sum_list.h"

namespace sd {

// CopyResult of a file whose expanded content is not what the medium's checksum list gives.
constexpr std::int32_t kErrorChecksum = -16;

// Expands SourceName into DestName; CopyResult is the expansion's result, the number of bytes
// written or a negative LZERROR_* code. The data goes into a new temporary file beside the
// destination, which replaces the destination only once it is complete, so a failure at any
// point leaves no partial file and keeps whatever file was there before. A file that cannot
// be opened, created, written or moved into place raises EInOutError. With `expected` given,
// the expanded data must have its size and SHA-256: when it has not, CopyResult is
// kErrorChecksum and the destination stays as it was.
void ExpandFile(const std::string& SourceName, const std::string& DestName,
                std::int32_t& CopyResult, const checksum::FileSum* expected);

// The temporary file beside a destination while it is being written.
std::string TemporaryNameFor(const std::string& destName);

}  // namespace sd
