#pragma once
// <windows.h> for the backend's sources, always included before any platform header. The
// platform's own names that <windows.h> also defines as macros (RGB and friends, the virtual
// keys the core's dialog handling names) must reach the core's declarations unreplaced; the
// system's values are the same.
#include <windows.h>

#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef VK_BACK
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
