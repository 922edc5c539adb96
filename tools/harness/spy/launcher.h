// Starts a program and records its exit code in a file, since the explorer desktop that hosts
// the program does not pass it on.
#pragma once

namespace spy {

// Writes the exit code in decimal to exitFile once the program has ended (atomically, so that
// a reader never sees half a file). Returns 0, or 4 when the program could not be started.
int runAndRecordExit(const wchar_t* exitFile, int argc, wchar_t** argv, const wchar_t* desktop);

}  // namespace spy
