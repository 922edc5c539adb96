// Finds the game's files in the folder a publisher gives: by their exact names, or,
// on file systems that tell case apart, by the one name that differs only in case.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mkmedium {

struct GameDir {
  std::vector<std::filesystem::path> paths;  // one per GameFiles() entry, in its order
  std::vector<std::string> problems;         // why a file cannot be used, one line each
  std::vector<std::string> unused;           // other names in the folder, left off the medium
};

// Throws MediumError when `dir` is not a readable folder.
GameDir FindGameFiles(const std::filesystem::path& dir);

// A path as the user should read it in a message, and a path from UTF-8 text.
std::string Shown(const std::filesystem::path& path);
std::filesystem::path FromUtf8(const std::string& text);

// Two names of one file to the installer, which folds only ASCII letters.
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace mkmedium
