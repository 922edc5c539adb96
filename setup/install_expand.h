#pragma once
// Installing one file: expanded (or copied) from the installer's directory into the target.
#include <cstdint>
#include <string>

namespace sd {

// Expands SourceName into DestName; CopyResult is the expansion's result, the number of bytes
// written or a negative LZERROR_* code. The data goes into a new temporary file beside the
// destination, which replaces the destination only once it is complete, so a failure at any
// point leaves no partial file and keeps whatever file was there before. A file that cannot
// be opened, created, written or moved into place raises EInOutError.
void ExpandFile(const std::string& SourceName, const std::string& DestName,
                std::int32_t& CopyResult);

// The temporary file beside a destination while it is being written.
std::string TemporaryNameFor(const std::string& destName);

}  // namespace sd
