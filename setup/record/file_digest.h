#pragma once
// The size and SHA-256 of a file as it is on disk, read through the file layer.
#include <optional>
#include <string>
#include <vector>

#include "checksum/sum_list.h"

namespace sd {

// nullopt when the file cannot be read; the name is left empty.
std::optional<checksum::FileSum> FileDigest(const std::string& path);

// The same of each file, read side by side (SystemServices::RunSideBySide).
std::vector<std::optional<checksum::FileSum>> FileDigests(const std::vector<std::string>& paths);

}  // namespace sd
