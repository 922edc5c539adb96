// A directory of its own for each test, removed afterwards, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "memory_streams.h"

namespace lz::test {

// Makes a directory with a unique name under the system's temporary path and removes it with its
// contents when the object goes. Copying is deleted because two owners would both remove the same
// tree. The functions below write and read whole files as raw bytes and run shell commands on
// quoted paths.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lztest-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `tmpl` must be writable and holds the real name
    // afterwards.
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary directory";
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the program from a
    // destructor.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& p, const Bytes& data) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

inline Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Runs a shell command line; true when it exits with 0.
inline bool Shell(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

inline std::string Quote(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

}  // namespace lz::test
