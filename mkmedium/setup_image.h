// Whether a file can be the medium's SETUP.EXE: a 32-bit Windows GUI program for i386.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mkmedium {

// What is wrong with these bytes as the installer, in words; nothing when they are a PE image
// for i386 (PE32) with the Windows GUI subsystem that is a program, not a DLL.
std::optional<std::string> InstallerFault(std::string_view headers);

// Reads the start of the file and throws MediumError when it cannot be the installer.
void CheckInstaller(const std::filesystem::path& path);

}  // namespace mkmedium
