#pragma once
// setup's options. Names are case-insensitive; a value follows '=' with no blank (quote the
// whole option when the value holds blanks: "/D=C:\My Games\Drift 3D").
//
//   /S            ask nothing and show no page
//   /uninstall    remove the installed game
//   /cleanup=PID  (the uninstaller's own temporary copy) finish an uninstall; the paths follow
#include <optional>
#include <string>
#include <vector>

namespace sd {

struct SetupOptions {
  bool any = false;  // started with at least one option
  bool silent = false;
  bool uninstall = false;
  std::optional<int> cleanupAfter;
  std::vector<std::string> cleanupPaths;
};

struct CommandLine {
  SetupOptions options;
  std::string error;  // what is wrong with the arguments; empty when they are usable
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text that reports a wrong command line: the error, then how setup is started.
std::string UsageText(const std::string& error);

}  // namespace sd
