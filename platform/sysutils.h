#pragma once
// Time, numbers as text, paths, directories and disks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/exceptions.h"

namespace sd {

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;
// The backend's clock (virtual in tests).
TDateTime Now();
// Milliseconds in a day, for turning intervals into TDateTime.
constexpr double MSecsPerDay = 86400000.0;

// Gives the processor up for about that long, through the backend.
void IdleFor(int milliseconds);

// Everything up to and including the last backslash or colon; "" when there is none.
std::string ExtractFilePath(const std::string& path);
// What follows the last backslash or colon; the whole path when there is none.
std::string ExtractFileName(const std::string& path);

// On program paths (C:\DRIFT3D); the backend maps them to the host.
bool DirectoryExists(const std::string& dir);
// Creates the directory with all missing parents; true when it exists afterwards.
bool ForceDirectories(const std::string& dir);
// The levels of the directory (paths.h, DirectoryLevels) that are not there yet, outermost
// first: what ForceDirectories would make of it.
std::vector<std::string> MissingLevels(const std::string& dir);
// Free bytes of drive 1 = A, 2 = B, 3 = C...; -1 when it cannot be queried.
std::int64_t DiskFree(int drive);

}  // namespace sd
