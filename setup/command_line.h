#pragma once
// setup's options. Names are case-insensitive; a value follows '=' with no blank, and an option
// whose value holds blanks is quoted whole or in its value ("/D=C:\My Games" or
// /D="C:\My Games"), as the system splits a command line.
//
// The switches, their values and their help are one table in command_line.cpp, which both
// the parser and the usage text read.
//
// Without /S, /D, /GROUP and /MIN fill the install page in, and the user goes on from there.
#include <optional>
#include <string>
#include <vector>

namespace sd {

struct SetupOptions {
  bool any = false;  // started with at least one argument
  bool silent = false;
  bool uninstall = false;
  bool minimum = false;
  bool help = false;  // /?, /h or /help
  std::optional<std::string> dir;
  std::optional<std::string> group;
  std::optional<std::string> log;
  std::optional<int> cleanupAfter;
};

struct CommandLine {
  SetupOptions options;
  std::string error;  // the first thing wrong with the arguments; empty when they are usable
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// How setup is started, after what is wrong with the command line when something is.
std::string UsageText(const std::string& error);

}  // namespace sd
