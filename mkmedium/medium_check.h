// The check of a finished medium, as the installer will read it: the checksum list is there
// and well formed, every file of the medium is there and expands to the size and SHA-256
// that the list gives for it, and the installer is a program the medium can start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mkmedium/medium_source.h"

namespace mkmedium {

struct CheckFault {
  std::string name;  // on the medium
  std::string why;
};

struct CheckReport {
  std::vector<CheckFault> faults;  // in the installer's order; none for a good medium
  std::size_t files = 0;           // the game's files that expanded as listed
  std::uint64_t bytes = 0;         // their expanded size
  bool Good() const { return faults.empty(); }
  // One line: what was checked, or how many of the medium's files fail.
  std::string Summary() const;
};

// `withInstaller`: SETUP.EXE must be there, a 32-bit Windows GUI program; without it, the
// medium's SETUP.EXE is not looked at (a medium made with --no-setup). With `workers`, the files
// are read side by side, the medium opened from several threads at once.
CheckReport CheckMedium(MediumSource& medium, bool withInstaller, lz::Workers* workers = nullptr);

}  // namespace mkmedium
