#pragma once
// Links through IShellLinkW and IPersistFile, with COM started at the first use.
#include "platform/shell_links.h"

namespace sd::win32 {

// The one for the process; it holds no state.
ShellLinks& SystemLinks();

}  // namespace sd::win32
