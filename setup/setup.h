#pragma once
// The program: start-up, single instance, the four forms and the message loop. The Win32
// entry point and the headless tests both run it; its result is the exit code.

namespace sd {

int ProgramMain();

// Adds the form resources and pictures the build embedded (ProgramMain does it first).
void RegisterSetupResources();

}  // namespace sd
