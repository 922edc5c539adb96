#pragma once
// The rules of program paths (C:\GAMES\DRIFT3D) by their spelling: when two name the same file,
// the trailing backslash, the levels of a directory, and what lies inside a location. What the
// file system says a path is (another spelling of the same folder) is the file layer's
// (files.h, SameFile).
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// Whether two paths or names are spelled as the same file: ASCII letters in either case.
bool SamePath(std::string_view a, std::string_view b);
// Whether the list holds that path, so spelled.
bool ContainsPath(const std::vector<std::string>& list, std::string_view path);

// The path with a trailing backslash: itself when it has one, "\\" for an empty one.
std::string WithTrailingBackslash(const std::string& path);
// "E:\GAMES\" -> "E:\GAMES"; "E:\" stays, and so does "E:".
std::string WithoutTrailingBackslash(const std::string& dir);
// "C:\..." or "\\server\share..."; not "C:", "DRIFT3D" or "\DRIFT3D".
bool IsFullPath(const std::string& dir);
// A drive letter (in either case), a colon and a backslash at the start: "C:\" and what is
// below it, the paths the installer takes and writes.
bool StartsAtDriveRoot(std::string_view path);

// The levels of a directory below its drive, outermost first: C:\GAMES\DRIFT3D gives C:\GAMES
// and C:\GAMES\DRIFT3D; C:\ gives none.
std::vector<std::string> DirectoryLevels(const std::string& dir);
// Whether `path` is `location` itself or below it, as spelled: a level boundary after the
// location (whose root "C:\" ends in its backslash already).
bool IsInside(std::string_view path, std::string_view location);

}  // namespace sd
