// Real folders for the tests: a temporary folder that removes itself, file helpers, and
// a game folder filled with the demo game's generated files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lz/lz.h"
#include "pe_image.h"

namespace mkmedium_test {

// What an expansion writes, kept in memory.
class StringSink : public lz::Sink {
 public:
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    data.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    return 0;
  }
  std::string data;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The names in a folder, sorted; hidden ones (the staging folders) included.
std::vector<std::string> Names(const std::filesystem::path& dir);

// Copies the demo game's 18 files into `dir` (created). The program comes from the
// Windows build; when that has not been built, a stand-in of the same kind takes its place.
void MakeDemoGame(const std::filesystem::path& dir);

// Runs a command through the shell with stdout and stderr sent to files; returns its exit
// code and fills `out` and `err` with what it wrote.
int RunCommand(const std::string& command, std::string* out, std::string* err,
               const std::filesystem::path& scratch);

std::string Quoted(const std::filesystem::path& path);

}  // namespace mkmedium_test
