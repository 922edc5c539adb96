#include "mkmedium/command_line.h"

#include <cctype>
#include <system_error>

#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/medium_list.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace mkmedium {

const char kUsage[] =
    "usage: mkmedium GAME_DIR OUT_DIR [--force] [--setup PATH | --no-setup] [--iso FILE]\n"
    "                [--jobs N]\n"
    "       mkmedium GAME_DIR OUT_FILE --single [--force] [--setup PATH] [--jobs N]\n"
    "       mkmedium --check MEDIUM\n"
    "\n"
    "Makes the Stardrift 3D distribution folder OUT_DIR from the game's files in GAME_DIR\n"
    "(Drift3d.exe, File_id.diz, Drift3d.hlp, Drift3d.bmp, Dsplash.bmp, Readme.txt,\n"
    "Wave1.wav ... Wave12.wav): each file under the name the installer reads, compressed\n"
    "where that name ends in '_' (stored as it is if that does not make it smaller),\n"
    "checked to expand back to the original, with the\n"
    "installer beside them as SETUP.EXE and the checksum list SHA256.SUM (the size and\n"
    "SHA-256 of each file once expanded), against which the installer checks every file\n"
    "it installs. It prints a table of the files and the space the installer will ask\n"
    "for in a full and a minimum install: at least 1300 and 1200 Kb, more when the\n"
    "files weigh more.\n"
    "\n"
    "  --setup PATH  the installer to put on the medium, a 32-bit Windows GUI program\n"
    "                (default: SETUP.EXE next to mkmedium, else, installed,\n"
    "                PREFIX/share/stardrift/setup.exe)\n"
    "  --no-setup    make the medium without the installer\n"
    "  --iso FILE    also write the medium as a CD image (ISO 9660 with Joliet names, volume\n"
    "                STARDRIFT_3D, AUTORUN.INF starting SETUP.EXE), with Debian's xorriso\n"
    "  --single      write one file, OUT_FILE: the installer with the medium inside it,\n"
    "                which installs as the folder does, reading the game from itself\n"
    "  --force       replace OUT_DIR or OUT_FILE (and FILE) if it exists\n"
    "  --jobs N      compress and check on N threads (default: one per processor); the\n"
    "                medium is the same for any N\n"
    "  --help        show this text\n"
    "\n"
    "Nothing is written when a game file is missing. OUT_DIR is assembled in a folder\n"
    "beside it, checked as --check does, and moved into place only when it is complete.\n"
    "\n"
    "--check MEDIUM reads a medium (a folder, a CD image or a single file) back as the\n"
    "installer will: every\n"
    "file there, expanding\n"
    "to the size and SHA-256 that SHA256.SUM gives, and SETUP.EXE a Windows GUI program.\n"
    "It exits with 0 and one line, or with 1 and a line for each file that fails.\n";

namespace {

// The value of option `name` when args[i] is it, given as "NAME VALUE" or "NAME=VALUE"; i then
// stands on the last argument taken.
std::optional<std::string> Value(const std::vector<std::string>& args, std::size_t& i,
                                 const std::string& name, const char* what) {
  const std::string& a = args[i];
  std::string value;
  if (a == name) {
    if (i + 1 == args.size()) throw MediumError(name + " needs the path of " + what);
    value = args[++i];
  } else if (a.rfind(name + "=", 0) == 0) {
    value = a.substr(name.size() + 1);
  } else {
    return std::nullopt;
  }
  if (value.empty()) throw MediumError(name + " needs the path of " + what);
  return value;
}

}  // namespace

namespace {

// A count of threads from 1 to 1024, in decimal digits only.
int ParseJobs(const std::string& value) {
  bool digits = !value.empty() && value.size() <= 4;
  int n = 0;
  // Four digits at most are counted, so the number cannot overflow.
  for (std::size_t i = 0; digits && i < value.size(); ++i) {
    char c = value[i];
    digits = c >= '0' && c <= '9';
    n = n * 10 + (c - '0');
  }
  if (!digits || n < 1 || n > 1024) {
    throw MediumError("--jobs needs a number of threads from 1 to 1024, not '" + value + "'");
  }
  return n;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  std::vector<std::string> positional;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnd || a.size() < 2 || a[0] != '-') {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnd = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--single") {
      cl.single = true;
    } else if (a == "--force") {
      cl.force = true;
    } else if (a == "--no-setup") {
      cl.noSetup = true;
    } else if (std::optional<std::string> setup = Value(args, i, "--setup", "the installer")) {
      cl.setup = FromUtf8(*setup);
    } else if (std::optional<std::string> check = Value(args, i, "--check", "the medium")) {
      cl.check = FromUtf8(*check);
    } else if (std::optional<std::string> iso = Value(args, i, "--iso", "the CD image")) {
      cl.iso = FromUtf8(*iso);
    } else if (a == "--jobs" || a.rfind("--jobs=", 0) == 0) {
      std::string value = a == "--jobs" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(7);
      cl.jobs = ParseJobs(value);
    } else {
      throw MediumError("unknown option " + a);
    }
  }
  if (cl.help) return cl;
  if (cl.check) {
    if (cl.force || cl.setup || cl.noSetup || cl.iso || cl.jobs || cl.single || !positional.empty())
      throw MediumError("--check takes the medium alone");
    return cl;
  }
  if (cl.setup && cl.noSetup) throw MediumError("--setup and --no-setup exclude each other");
  if (cl.single && (cl.noSetup || cl.iso))
    throw MediumError(std::string("--single makes the installer itself: it takes no ") +
                      (cl.noSetup ? "--no-setup" : "--iso"));
  if (cl.iso && cl.noSetup)
    throw MediumError("--iso needs the installer: a disc without it cannot install");
  if (positional.size() != 2) {
    throw MediumError(positional.size() < 2 ? (cl.single ? "GAME_DIR and OUT_FILE are needed"
                                                         : "GAME_DIR and OUT_DIR are needed")
                                            : "too many arguments");
  }
  cl.gameDir = FromUtf8(positional[0]);
  cl.outDir = FromUtf8(positional[1]);
  return cl;
}

namespace {

std::optional<fs::path> SetupIn(const fs::path& dir) {
  std::error_code ec;
  if (dir.empty()) return std::nullopt;
  std::optional<fs::path> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = Shown(it->path().filename());
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == kSetupName && it->is_regular_file(ec)) {
      if (found) return std::nullopt;  // two that differ in case: which one is meant is unclear
      found = it->path();
    }
  }
  return found;
}

}  // namespace

std::optional<fs::path> SetupBeside(const fs::path& program) {
  return SetupIn(program.parent_path());
}

std::vector<fs::path> InstallerPlaces(const fs::path& program) {
  std::vector<fs::path> places = {program.parent_path()};
#ifdef MKMEDIUM_SETUP_FROM_BIN
  places.push_back((program.parent_path() / MKMEDIUM_SETUP_FROM_BIN).lexically_normal());
#endif
  return places;
}

std::optional<fs::path> DefaultInstaller(const fs::path& program) {
  for (const fs::path& place : InstallerPlaces(program))
    if (std::optional<fs::path> found = SetupIn(place)) return found;
  return std::nullopt;
}

fs::path ThisProgram() {
#ifdef _WIN32
  std::wstring buf(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  if (n == 0 || n >= buf.size()) return {};
  buf.resize(n);
  return fs::path(buf);
#else
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
#endif
}

}  // namespace mkmedium
