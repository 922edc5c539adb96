// --check MEDIUM for whatever MEDIUM names: a folder medium, or a CD image read through its
// extracted files, which must also carry the AUTORUN.INF that starts SETUP.EXE.
#pragma once

#include <filesystem>

#include "mkmedium/medium_check.h"

namespace mkmedium {

// Throws MediumError when MEDIUM is neither a folder nor an image that can be read.
CheckReport CheckMediumAt(const std::filesystem::path& medium);

}  // namespace mkmedium
