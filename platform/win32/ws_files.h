#pragma once
// Files, directories and disks over CreateFileW and friends.
#include "platform/file_system.h"

namespace sd::win32 {

// The one for the process; it holds no state.
FileSystem& SystemFiles();

}  // namespace sd::win32
