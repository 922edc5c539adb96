#pragma once
// The size and SHA-256 of a file as it is on disk, read through the file layer.
#include <optional>
#include <string>

#include "checksum/sum_list.h"

namespace sd {

// nullopt when the file cannot be read; the name is left empty.
std::optional<checksum::FileSum> FileDigest(const std::string& path);

}  // namespace sd
