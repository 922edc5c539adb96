#include "mkmedium/setup_image.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "medium/carried_medium.h"
#include "mkmedium/file_streams.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"

namespace mkmedium {
namespace {

constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kSubsystemGui = 2;
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;

std::uint32_t little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::string hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

std::optional<std::string> InstallerFault(std::string_view b) {
  if (b.size() < 0x40 || b.substr(0, 2) != "MZ") return "not a Windows program (no MZ header)";
  const std::uint32_t pe = little(b, 0x3C, 4);
  // The signature, the file header (20 bytes) and the optional header up to its subsystem.
  if (pe > b.size() || b.size() - pe < 24 + 70 || b.substr(pe, 4) != std::string_view("PE\0\0", 4))
    return "not a Windows program (an MZ file without a PE header)";
  const std::uint32_t machine = little(b, pe + 4, 2);
  const std::uint32_t characteristics = little(b, pe + 22, 2);
  const std::uint32_t magic = little(b, pe + 24, 2);
  const std::uint32_t subsystem = little(b, pe + 24 + 68, 2);
  if (machine != kMachineI386 || magic != kPe32Magic)
    return "not a 32-bit program for i386 (machine " + hex(machine) + ", optional header " +
           hex(magic) + ")";
  if ((characteristics & kDll) || !(characteristics & kExecutableImage))
    return "a library, not a program";
  if (subsystem != kSubsystemGui)
    return "not a Windows GUI program (subsystem " + std::to_string(subsystem) +
           (subsystem == 3 ? ", a console program)" : ")");
  return std::nullopt;
}

void CheckInstaller(const std::filesystem::path& path) {
  File f = OpenFile(path, "rb");
  if (!f) throw MediumError(Shown(path) + ": cannot be read: " + std::strerror(errno));
  std::string bytes(medium::kPeHeaderBytes, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
  if (const auto fault = InstallerFault(bytes))
    throw MediumError(Shown(path) + " cannot be the installer: it is " + *fault +
                      "; SETUP.EXE must be a 32-bit Windows GUI program (PE, i386)");
}

}  // namespace mkmedium
