// Program Manager opens a window on a group as a process of its own, a moment after the group
// command; one or two of them per installation, each of which takes the activation when its
// window comes. Tests wait until every such process is idle (its window up) or gone before they
// give keys to anything else.
#pragma once

#include "json_writer.h"

namespace spy {

// Writes {"ok", "processes": [{"pid", "idle"}]}: the shell's processes other than the desktop's
// own (the spy's parent).
void writeShellProcesses(JsonWriter& out);

}  // namespace spy
