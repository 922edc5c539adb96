// What mkmedium prints when a medium is made: the table of files, the space that the installer
// will ask for in each install mode, and what of the installation the medium decides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mkmedium/medium_builder.h"

namespace mkmedium {

// "48.2%": the stored size against the original, or "-" for an empty file.
std::string Ratio(std::uint64_t size, std::uint64_t stored);

// File, stored as, size, stored size, ratio; then the totals and the installer.
std::string FormatTable(const MediumResult& result);

// The figures the install page will show and check, as setup reckons them from this medium's
// checksum list.
struct SpaceReport {
  std::uint64_t fullKb = 0;
  std::uint64_t minimumKb = 0;
  std::string summary;  // one line
};

SpaceReport Space(const MediumResult& result);

// The report's end: what the installer takes from SETUP.EXE, the same on every medium, and
// what it takes from this one.
std::string FixedAndVaried(const MediumResult& result, const SpaceReport& space);

}  // namespace mkmedium
