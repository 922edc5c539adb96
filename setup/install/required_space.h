#pragma once
// The space an installation needs: the figure each install type states, or more when the
// medium's checksum list gives its files' sizes (a game larger than the stated figure).
#include <cstdint>
#include <optional>
#include <string>

#include "checksum/sum_list.h"

namespace sd {

// The medium's checksum list (setup's own file's, or the one in `sourceDir`, ending in a
// backslash: OpenSourceMedium); nullopt when there is none, or with `why` set when it cannot be
// read or is not a well-formed list.
std::optional<checksum::SumList> ReadSumList(const std::string& sourceDir, std::string& why);

// In Kb of 1000 bytes (whole ones, rounded down): the larger of the install type's stated
// figure and the sizes the list gives the files that type installs.
std::int32_t RequiredKb(bool fullInstall, const std::optional<checksum::SumList>& sums);

// RequiredKb with the medium's list in `sourceDir`, when there is one that can be read.
std::int32_t RequiredKbFrom(bool fullInstall, const std::string& sourceDir);

}  // namespace sd
