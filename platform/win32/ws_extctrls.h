#pragma once
// Peers of windowed controls that the core paints itself: panels and any other custom control.
#include "platform/win32/system_headers.h"

#include <memory>

#include "platform/backend.h"

namespace sd::win32 {

std::unique_ptr<WindowPeer> MakeCustomControlPeer(TWinControl& control);

}  // namespace sd::win32
