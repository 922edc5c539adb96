// The headers of a PE program made here, for what reads them: mkmedium's installer check and
// the medium carried after a program.
#pragma once

#include <cstdint>
#include <string>

namespace mkmedium_test {

// The headers of a PE image with these fields, by default those of a 32-bit Windows GUI
// program for i386: what mkmedium takes as the installer. It is the whole file: its headers
// are 0x200 bytes and it has no sections.
std::string PeImage(std::uint16_t machine = 0x14C, std::uint16_t magic = 0x10B,
                    std::uint16_t subsystem = 2, std::uint16_t characteristics = 0x0102);

}  // namespace mkmedium_test
