// Whether the desktop's Program Manager answers DDE: the world is ready for the installer only
// once it does.
#pragma once

#include "json_writer.h"

namespace spy {

// Connects to service and topic PROGMAN, requests "Groups" and disconnects again, leaving no
// DDE window behind. Writes {"ok", "answered", "groups"} or {"ok", "answered": false, "error"}.
void CheckProgman(JsonWriter& out);

}  // namespace spy
