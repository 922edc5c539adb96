#pragma once
// Whole small files through the file layer: read at once, and written or copied through
// ReplacingFile, flushed, so that the destination is either its old self or the complete new
// file, never a part, even after a loss of power.
#include <cstddef>
#include <string>

#include "platform/files.h"

namespace sd {

// Up to maxBytes of the file (a longer file gives maxBytes, so the caller can tell); raises
// EInOutError when it cannot be read.
std::string ReadWholeFile(const std::string& name, std::size_t maxBytes);

// Writes data beside name (TemporaryNameFor) and moves that over name once it is complete and
// flushed. Raises EInOutError; the temporary file is then gone and name is as it was.
void WriteFileReplacing(const std::string& name, const std::string& data);

// Copies from into to the same way; returns the number of bytes copied.
std::int64_t CopyFileReplacing(const std::string& from, const std::string& to);

}  // namespace sd
