#pragma once
// UTF-8 as the portable code holds text and the system's UTF-16 takes it: whether bytes are
// UTF-8 at all, and how many of the system's units they make.
#include <cstddef>
#include <string_view>

namespace sd {

// Whether the bytes are well-formed UTF-8: every character in its shortest form, no half of a
// surrogate pair, nothing above U+10FFFF. The system's conversion puts U+FFFD for anything
// else, so such bytes would name another file or group than the one they spell.
bool IsUtf8(std::string_view text);

// The UTF-16 units the system counts for a UTF-8 text: two for a character outside the basic
// plane.
std::size_t Utf16Length(std::string_view text);

}  // namespace sd
