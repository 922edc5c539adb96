#pragma once
// UTF-8 inside the portable code, UTF-16 at every W call of the system.
#include "platform/win32/system_headers.h"

#include <string>
#include <string_view>

namespace sd::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace sd::win32
