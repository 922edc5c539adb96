// mkmedium's command line: GAME_DIR OUT_DIR [--force] [--setup PATH | --no-setup]
// [--iso FILE] [--jobs N] [--help], GAME_DIR OUT_FILE --single [--force] [--setup PATH]
// [--jobs N], or --check MEDIUM.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mkmedium {

struct CommandLine {
  bool help = false;
  std::filesystem::path gameDir;
  std::filesystem::path outDir;
  bool force = false;
  std::optional<std::filesystem::path> setup;  // given with --setup
  bool noSetup = false;
  std::optional<std::filesystem::path> check;  // the medium to check, with nothing else
  std::optional<std::filesystem::path> iso;    // a CD image of the medium made, too
  bool single = false;      // outDir names the one file to write, the installer with the medium
  std::optional<int> jobs;  // given with --jobs
};

// `args` are the arguments after the program name, in UTF-8. Throws MediumError with a
// message that names the fault; the caller adds the usage.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char kUsage[];

// The installer next to `program` (its own file): the one file there whose name is
// SETUP.EXE in any case, if there is one.
std::optional<std::filesystem::path> SetupBeside(const std::filesystem::path& program);

// Where mkmedium looks for the installer without --setup, in this order: beside `program` (the
// Windows kit), and, on Linux, the folder that `cmake --install` gives it (PREFIX/share/stardrift
// for PREFIX/bin/mkmedium).
std::vector<std::filesystem::path> InstallerPlaces(const std::filesystem::path& program);
// SETUP.EXE from the first of those folders that has one.
std::optional<std::filesystem::path> DefaultInstaller(const std::filesystem::path& program);

// The running program's own file; empty when the system does not say.
std::filesystem::path ThisProgram();

}  // namespace mkmedium
