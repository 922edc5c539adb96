// A link file read back through the shell's link interface, as the system itself reads it.
#pragma once

#include <string>

#include "json_writer.h"

namespace spy {

// Writes {"ok", "target", "item_target", "arguments", "directory", "description"}: the path the
// link gives, and the path of its item list, or {"ok": false, "error"}
// when the file cannot be loaded as a link.
void WriteShellLink(JsonWriter& out, const std::wstring& path);

}  // namespace spy
