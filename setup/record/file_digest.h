#pragma once
// The size and SHA-256 of a file as it is on disk, read through the file layer.
#include <optional>
#include <string>

#include "checksum/sum_list.h"

namespace sd {

// The name is left empty. Raises EInOutError when the file cannot be opened or read.
checksum::FileSum DigestOf(const std::string& path);

// DigestOf, nullopt when the file cannot be read.
std::optional<checksum::FileSum> FileDigest(const std::string& path);

}  // namespace sd
