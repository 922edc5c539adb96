// Program Manager opens a window on a group as a process of its own, a moment after the group
// command; one or two of them per installation, each of which takes the activation when its
// window comes. Tests wait until every
// such process has its window up and waits for input, or is gone, before they turn to anything
// else.
#pragma once

#include "json_writer.h"

namespace spy {

// Writes {"ok", "processes": [{"pid", "idle", "windows", "group"}]}: the shell's processes other
// than the desktop's own (the spy's parent), whether each waits for input, its visible windows,
// and whether the desktop's own started it (a group's window).
void WriteShellProcesses(JsonWriter& out);

}  // namespace spy
