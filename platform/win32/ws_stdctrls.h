#pragma once
// Peers of buttons, radio buttons, edits and combo boxes: the system's own controls, subclassed.
#include "platform/win32/system_headers.h"

#include <memory>

#include "platform/backend.h"

namespace sd::win32 {

// nullptr when the control is not of one of these families.
std::unique_ptr<WindowPeer> MakeStdControlPeer(TWinControl& control);

}  // namespace sd::win32
