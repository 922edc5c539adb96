// Runs another program of the system (xorriso) to its end, with no shell between: the
// arguments reach it as they are, whatever they hold.
#pragma once

#include <string>
#include <vector>

namespace mkmedium {

struct ProgramRun {
  int exitCode = -1;   // -1: it could not be started, or did not end by itself
  std::string output;  // its standard output and error, for a message
};

// `args[0]` is looked up on PATH. Throws MediumError where programs cannot be started so.
ProgramRun RunProgram(const std::vector<std::string>& args);

}  // namespace mkmedium
