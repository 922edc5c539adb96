// --check MEDIUM for whatever MEDIUM names: a folder medium, a CD image read through its
// extracted files, which must also carry the AUTORUN.INF that starts SETUP.EXE, or a single-file
// installer.
#pragma once

#include <filesystem>

#include "mkmedium/medium_check.h"

namespace mkmedium {

// Throws MediumError when MEDIUM is neither a folder nor an image nor a single file that can be
// read.
CheckReport CheckMediumAt(const std::filesystem::path& medium);

// A single-file installer (--single): the medium it carries, read in place; a file whose
// carried data is damaged fails under its own name. Throws MediumError when it is no program or
// carries nothing.
CheckReport CheckSingleFile(const std::filesystem::path& file);

}  // namespace mkmedium
