#pragma once
// What the uninstall accepts from the record, the entry and the cleanup's hand-off: the paths,
// names and files that the installer itself can make, and no other spelling of them. Each is
// checked as text first, and a joined path once more against the location it must stay in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "checksum/sum_list.h"

namespace sd {

// A file's "hash size name" as setup writes it (checksum::FormatFileSum): the digest in small
// letters, the size without leading zeros. nullopt with *why set for anything else.
std::optional<checksum::FileSum> ParseWrittenSum(std::string_view value, std::string* why);

// A full path as the installer writes one: a drive letter, a colon and a backslash, then
// levels of UTF-8 text that are neither empty, "." nor "..", without / : * ? " < > | or control
// characters and without a trailing blank or dot, each of at most 255 of the system's UTF-16
// units. So no UNC
// path, no \\?\ prefix, no forward slash and no relative part; no trailing backslash but for a
// drive's root.
bool IsPlainPath(std::string_view path);

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9 and LPT1-9, alone or before a dot (and blanks), in
// any case: a device in every folder.
bool IsDeviceName(std::string_view name);

// The ASCII control characters, which no name the system keeps may hold.
constexpr bool IsControlCharacter(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// What can be wrong with one name the installer makes (a group, an item, a folder of the target
// directory), the first found in this order; for Forbidden, the character (one of
// \ / : * ? " < > |). The install words each for its user (install/names.h); the uninstall
// refuses a record that holds one.
enum class NameFault {
  None,
  Empty,
  NotUtf8,
  OnlyBlanksAndDots,
  Control,
  Forbidden,
  TrailingBlank,
  TrailingDot,
  Device
};
struct NameCheck {
  NameFault fault = NameFault::None;
  char character = 0;
};
NameCheck CheckName(std::string_view name);

// Whether `path` is `location` itself or below it, both plain paths (letters in either case).
bool IsPlainInside(std::string_view path, std::string_view location);

// A group or item name the installer can make: UTF-8 text, not empty, without separators, control
// characters or what Program Manager's folders cannot hold, not "." or "..", no trailing blank
// or dot, and not a device name such as CON or LPT1: what the install checks a group name for
// (install/names.h) before it makes anything.
bool IsInstallerName(std::string_view name);

// A folder the system itself keeps in the Start Menu's Programs folder (StartUp, whose items
// start at every logon, Administrative Tools, Accessories and the like), in any case: never a
// group of the game's, and never removed.
bool IsShellFolderName(std::string_view name);

// One of the names of the medium's file table (in any case).
bool IsMediumFileName(std::string_view name);

}  // namespace sd
