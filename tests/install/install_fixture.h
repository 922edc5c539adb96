#pragma once
// A machine for installing on the headless desktop: drive C and a medium on drive D, both
// real directories under a temporary root, the game's files made up and compressed by
// Debian's mscompress, and the installer run from the medium with a scripted user.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/desktop.h"
#include "platform/winapi.h"
#include "setup/record/record.h"

namespace install_test {

namespace fs = std::filesystem;

// A scripted user's answers to a message box (Desktop::Answer).
inline constexpr int kOk = sd::IDOK, kYes = sd::IDYES, kNo = sd::IDNO;
// The names of the game's files as installed, full or minimum, sorted.
std::vector<std::string> GameFileNames(bool full);

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& data);
// The record in that host file, read for the location its own header names; nullopt when it
// is missing or refused.
std::optional<sd::InstallRecord> RecordIn(const fs::path& file);
// Data that compresses somewhat, different for each name.
std::string GameData(const std::string& name, std::size_t size);
// Compresses with mscompress into `compressed` (which mscompress names differently).
void Compress(const fs::path& original, const fs::path& compressed);
// Changes one bit of a literal byte in the middle of a compressed file: it still expands
// without error, to the right length, but one byte (and what later copies of it) differs.
void FlipLiteral(const fs::path& compressed);

class Machine {
 public:
  // The installer is D:\SETUP.EXE (or the given program path on D). The user's Programs
  // folder is U:\Start Menu\Programs (drive U is the user's profile), where Program Manager and the
  // shell's links keep the groups.
  explicit Machine(const std::string& exeOnD = "D:\\SETUP.EXE");
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  sd::headless::Desktop& desktop() { return *desktop_; }
  const fs::path& root() const { return root_; }
  fs::path driveC() const { return root_ / "C"; }
  fs::path programs() const { return root_ / "U" / "Start Menu" / "Programs"; }
  // The directory the installer runs from, on the host.
  const fs::path& medium() const { return medium_; }
  // The original of each installed file.
  const std::map<std::string, std::string>& originals() const { return originals_; }
  // Puts the checksum list of the originals on the medium, as mkmedium would.
  void WriteChecksumList();
  // Files under a host directory, by name, sorted.
  static std::vector<std::string> FilesIn(const fs::path& dir);

  // Welcome Next: the install page is the active form for the actions queued after this.
  Machine& ToInstallPage();
  // Runs the program with what was queued; "" or the backend's reason for stopping.
  std::string Run();
  // Runs the program as started with these arguments (from `exe`, when given); its exit code,
  // or -1 with the backend's reason for stopping in *stopped.
  int RunWith(const std::vector<std::string>& args, const std::string& exe = "",
              std::string* stopped = nullptr);
  // RunWith with a log of the run (/LOG, on a drive of its own that no case looks at); the
  // log's text.
  std::string RunLogged(std::vector<std::string> args = {}, std::string* stopped = nullptr);
  // The exit page's ExitLabel at its last showing ("" when it was not shown).
  std::string LastExitLabel() const;
  std::string LastExitMessage() const;
  // The desktop's notes, in order.
  std::vector<std::string> Notes() const;

 private:
  fs::path root_;
  fs::path medium_;
  std::map<std::string, std::string> originals_;
  sd::headless::Desktop* desktop_;
};

// How every failed run ends on the page: the page leaves the topmost band just before the one
// message, then the arrow cursor comes back and the page closes, nothing between, for the
// exit page to tell of the failure.
void ExpectFailureExit(Machine& m, const std::string& message, const std::string& why);

// The message boxes shown so far, each as "caption: text".
std::vector<std::string> MessageBoxTexts(Machine& m);

}  // namespace install_test
