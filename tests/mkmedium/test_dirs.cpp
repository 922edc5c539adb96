#include "test_dirs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "mkmedium/medium_list.h"

namespace fs = std::filesystem;

namespace mkmedium_test {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "mkmedium-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place, hence the writable buffer. If it fails, the throw
  // leaves no object, so the destructor does not run.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor, which would
  // end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  // An empty file sets the fail bit of s, since nothing was inserted, but str() still returns the
  // right empty string.
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void MakeDemoGame(const fs::path& dir) {
  fs::create_directories(dir);
  for (const mkmedium::GameFile& file : mkmedium::GameFiles()) {
    if (file.installed == "Drift3d.exe") {
      if (fs::exists(DEMO_EXE)) {
        // copy_file throws if the target exists, so the folder must not hold these files yet.
        fs::copy_file(DEMO_EXE, dir / file.installed);
      } else {
        // The start of a Windows program and then enough varied bytes to compress.
        std::string standIn = "MZ";
        for (int i = 0; i < 20000; ++i) standIn += static_cast<char>((i * 7) ^ (i >> 5));
        WriteFile(dir / file.installed, standIn);
      }
    } else {
      fs::copy_file(fs::path(DEMO_DATA_DIR) / file.installed, dir / file.installed);
    }
  }
}

int RunCommand(const std::string& command, std::string* out, std::string* err,
               const fs::path& scratch) {
  fs::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
  // In a subshell, so that the command's own redirections win over these.
  std::string full =
      "(" + command + ") >" + Quoted(outFile) + " 2>" + Quoted(errFile) + " </dev/null";
  int status = std::system(full.c_str());
  if (out) *out = ReadFile(outFile);
  if (err) *err = ReadFile(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  // The exit code is valid only if the shell exited normally; a killed shell or a failed system()
  // gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path) {
  std::string q = "'";
  // A single quote closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : path.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace mkmedium_test
