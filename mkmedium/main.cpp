// mkmedium: makes the distribution folder of Stardrift 3D from the game's files.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "mkmedium/cd_image.h"
#include "mkmedium/check_at.h"
#include "mkmedium/command_line.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_builder.h"
#include "mkmedium/medium_check.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/report.h"
#include "mkmedium/setup_image.h"
#include "mkmedium/single_file.h"
#include "mkmedium/staging_dir.h"
#include "mkmedium/thread_pool.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

// One line that rewrites itself on a terminal; plain lines in a log.
class Progress {
 public:
  Progress() : live_(isatty(fileno(stderr)) != 0) {}

  void Show(int step, int steps, const std::string& what) {
    char counter[32];
    std::snprintf(counter, sizeof counter, "[%d/%d] ", step, steps);
    std::string line = counter + what;
    if (live_) {
      std::fprintf(stderr, "\r%-*s", static_cast<int>(width_), line.c_str());
      width_ = line.size() > width_ ? line.size() : width_;
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
  }

  void Done() {
    if (live_ && width_) std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
    width_ = 0;
  }

 private:
  bool live_;
  std::size_t width_ = 0;
};

// --check: 0 and one line on the standard output for a good medium, else 1 and a line for
// each fault on the standard error.
int Check(const std::filesystem::path& path) {
  using namespace mkmedium;
  CheckReport report;
  try {
    report = CheckMediumAt(path);
  } catch (const MediumError& e) {
    std::cerr << "mkmedium: " << e.what() << "\n";
    return 1;
  }
  if (report.Good()) {
    std::cout << Shown(path) << ": good: " << report.Summary() << "\n";
    return 0;
  }
  for (const CheckFault& fault : report.faults)
    std::cerr << "mkmedium: " << fault.name << ": " << fault.why << "\n";
  std::cerr << "mkmedium: " << Shown(path) << ": " << report.Summary() << "\n";
  return 1;
}

// --single: the folder medium made as one file, checked as --check checks one; a file that fails
// its check does not stay.
int WriteAndCheckSingle(const std::filesystem::path& folder, const std::filesystem::path& out,
                        bool force) {
  using namespace mkmedium;
  try {
    std::uint64_t folderBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      folderBytes += entry.file_size();
    std::uint64_t size = WriteSingleFile(folder, out, force);
    CheckReport report = CheckSingleFile(out);
    if (!report.Good()) {
      for (const CheckFault& fault : report.faults)
        std::cerr << "mkmedium: " << Shown(out) << ": " << fault.name << ": " << fault.why << "\n";
      std::cerr << "mkmedium: " << Shown(out) << " fails its check and is removed\n";
      std::error_code ec;
      std::filesystem::remove(out, ec);
      return 1;
    }
    std::cout << "The installer is " << Shown(out) << ", one file of " << size
              << " bytes (the folder medium's files weigh " << folderBytes
              << "); it installs the game from itself, started anywhere; checked: "
              << report.Summary() << ".\n";
  } catch (const std::exception& e) {
    std::cerr << "mkmedium: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int Run(const std::vector<std::string>& args) {
  using namespace mkmedium;
  CommandLine cl;
  try {
    cl = ParseCommandLine(args);
  } catch (const MediumError& e) {
    std::cerr << "mkmedium: " << e.what() << "\n\n" << kUsage;
    return 2;
  }
  if (cl.help) {
    std::cout << kUsage;
    return 0;
  }
  if (cl.check) return Check(*cl.check);

  MediumOptions options;
  options.gameDir = cl.gameDir;
  options.outDir = cl.outDir;
  // A single file is written from a folder medium assembled beside it, which goes afterwards.
  std::optional<std::filesystem::path> single;
  if (cl.single) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(cl.outDir, ec)) && !cl.force) {
      std::cerr << "mkmedium: " << Shown(cl.outDir)
                << " exists already; add --force to replace it\n";
      return 1;
    }
    single = cl.outDir;
    try {
      options.outDir = FreeSibling(std::filesystem::absolute(cl.outDir), "medium", false);
    } catch (const MediumError& e) {
      std::cerr << "mkmedium: " << e.what() << "\n";
      return 1;
    }
  }
  struct FolderGoes {
    std::optional<std::filesystem::path> dir;
    ~FolderGoes() {
      std::error_code ec;
      if (dir) std::filesystem::remove_all(*dir, ec);
    }
  } folderGoes{single ? std::optional(options.outDir) : std::nullopt};
  options.force = cl.force;
  options.jobs = cl.jobs ? *cl.jobs : ProcessorsAvailable();
  if (cl.setup) {
    options.setupExe = cl.setup;
  } else if (!cl.noSetup) {
    options.setupExe = DefaultInstaller(ThisProgram());
    if (!options.setupExe) {
      std::string places;
      for (const std::filesystem::path& place : InstallerPlaces(ThisProgram()))
        places += (places.empty() ? "" : " or in ") + Shown(place);
      std::cerr << "mkmedium: no setup.exe next to mkmedium (looked in " << places
                << "); give the installer with --setup PATH (the Windows build makes "
                   "build/win32/setup/setup.exe), or make a medium without it with --no-setup\n";
      return 1;
    }
  }
  if (options.setupExe) {
    try {
      CheckInstaller(*options.setupExe);
    } catch (const MediumError& e) {
      std::cerr << "mkmedium: " << e.what() << "\n";
      return 1;
    }
  }
  Progress progress;
  options.progress = [&](int step, int steps, const std::string& what) {
    progress.Show(step, steps, what);
  };
  options.cancelled = [] { return interrupted != 0; };
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  MediumResult result;
  try {
    result = BuildMedium(options);
  } catch (const MediumError& e) {
    progress.Done();
    std::cerr << "mkmedium: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    progress.Done();
    std::cerr << "mkmedium: " << e.what() << "; nothing was written\n";
    return 1;
  }
  progress.Done();

  std::cout << FormatTable(result) << "\n";
  SpaceReport space = Space(result);
  std::cout << space.summary << "\n";
  std::cout << "Checked: " << result.checked << ".\n";
  if (single) {
    std::cout.flush();
    if (int failed = WriteAndCheckSingle(options.outDir, *single, cl.force)) return failed;
  } else {
    std::cout << "The medium is in " << Shown(options.outDir)
              << (result.setupSize ? "; start SETUP.EXE from it to install the game.\n"
                                   : ", without the installer (--no-setup).\n");
  }
  std::cout << "\n" << FixedAndVaried(result, space);
  if (cl.iso) {
    std::cout.flush();
    try {
      WriteCdImage(options.outDir, *cl.iso, cl.force);
      CheckReport image = CheckMediumAt(*cl.iso);
      if (!image.Good()) {
        for (const CheckFault& fault : image.faults)
          std::cerr << "mkmedium: " << Shown(*cl.iso) << ": " << fault.name << ": " << fault.why
                    << "\n";
        std::cerr << "mkmedium: the image " << Shown(*cl.iso) << " fails its check\n";
        return 1;
      }
      std::cout << "\nThe CD image is " << Shown(*cl.iso) << " (ISO 9660 and Joliet, volume "
                << kVolumeLabel << ", with " << kAutorunName
                << " starting SETUP.EXE); checked: " << image.Summary() << ".\n";
    } catch (const MediumError& e) {
      std::cerr << "mkmedium: " << e.what() << "\n";
      return 1;
    }
  }
  std::cout.flush();
  for (const std::string& name : result.unused) {
    std::cerr << "mkmedium: note: " << name << " is in the game folder but not on the medium; "
              << "the installer does not install it\n";
  }
  for (const std::string& w : result.warnings) std::cerr << "mkmedium: warning: " << w << "\n";
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, s.data(), n, nullptr, nullptr);
    args.push_back(s);
  }
  return Run(args);
}
#else
int main(int argc, char** argv) {
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
