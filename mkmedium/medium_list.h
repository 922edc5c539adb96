// The files of a Stardrift 3D medium as mkmedium works with them, from the table the installer
// shares (medium/medium_files.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "medium/medium_files.h"

namespace mkmedium {

struct GameFile {
  std::string installed;  // the name in the game's folder and after installation
  std::string source;     // the name on the medium
  bool inMinimum;         // the minimum install leaves out what is false here
  bool Compressed() const { return !source.empty() && source.back() == '_'; }
};

// In the installer's order: the program, the description, the help file, the two
// pictures, the readme, then Wave1.wav to Wave12.wav.
const std::vector<GameFile>& GameFiles();

// The name the installer itself is started by.
inline constexpr const char* kSetupName = "SETUP.EXE";

// What the installer tells the user a full and a minimum install need, in Kb of 1000 bytes.
inline constexpr std::uint64_t kFullInstallKb = medium::kFullInstallKb;
inline constexpr std::uint64_t kMinimumInstallKb = medium::kMinimumInstallKb;

}  // namespace mkmedium
