#include "setup/record/checks.h"

#include "medium/medium_files.h"
#include "platform/ascii_case.h"
#include "platform/paths.h"
#include "platform/utf8.h"

namespace sd {

std::optional<checksum::FileSum> ParseWrittenSum(std::string_view value, std::string* why) {
  std::optional<checksum::FileSum> sum = checksum::ParseFileSum(value, why);
  if (sum && checksum::FormatFileSum(*sum) != value) {
    if (why) *why = "a checksum not as setup writes it";
    return std::nullopt;
  }
  return sum;
}

bool IsDeviceName(std::string_view name) {
  std::string base = AsciiUpperCase(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
      base == "CONOUT$")
    return true;
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

namespace {

// Longer than any name the installer makes or Program Manager keeps: the system's UTF-16
// units of a name.
constexpr std::size_t kMaxNameUnits = 255;
constexpr std::size_t kMaxPathBytes = 1024;

// One level of a path: a name but for a device's, which is a folder's name like any other in a
// path the system opens by its drive.
bool plainLevel(std::string_view level) {
  NameFault fault = CheckName(level).fault;
  return (fault == NameFault::None || fault == NameFault::Device) &&
         Utf16Length(level) <= kMaxNameUnits;
}

}  // namespace

NameCheck CheckName(std::string_view name) {
  if (name.empty()) return {NameFault::Empty};
  if (!IsUtf8(name)) return {NameFault::NotUtf8};
  if (name.find_last_not_of(" .") == std::string_view::npos) return {NameFault::OnlyBlanksAndDots};
  for (char c : name)
    if (IsControlCharacter(c)) return {NameFault::Control};
  if (std::size_t at = name.find_first_of("\\/:*?\"<>|"); at != std::string_view::npos)
    return {NameFault::Forbidden, name[at]};
  if (name.back() == ' ') return {NameFault::TrailingBlank};
  if (name.back() == '.') return {NameFault::TrailingDot};
  if (IsDeviceName(name)) return {NameFault::Device};
  return {};
}

bool IsPlainPath(std::string_view path) {
  if (path.size() > kMaxPathBytes || !StartsAtDriveRoot(path)) return false;
  if (path.size() == 3) return true;
  std::string_view rest = path.substr(3);
  for (std::size_t pos = 0;;) {
    std::size_t end = rest.find('\\', pos);
    if (!plainLevel(rest.substr(pos, end == std::string_view::npos ? end : end - pos)))
      return false;
    if (end == std::string_view::npos) return true;
    pos = end + 1;
  }
}

bool IsPlainInside(std::string_view path, std::string_view location) {
  return IsPlainPath(path) && IsPlainPath(location) && IsInside(path, location);
}

bool IsInstallerName(std::string_view name) {
  return CheckName(name).fault == NameFault::None && Utf16Length(name) <= kMaxNameUnits;
}

bool IsShellFolderName(std::string_view name) {
  // As Windows and Wine name them in English; FOLDERID_Startup and FOLDERID_AdminTools first.
  for (const char* shell :
       {"StartUp", "Administrative Tools", "Accessories", "Accessibility", "Maintenance",
        "System Tools", "Windows PowerShell", "Windows Accessories", "Windows Administrative Tools",
        "Windows Ease of Access", "Windows System", "Windows Tools"})
    if (SamePath(name, shell)) return true;
  return false;
}

bool IsMediumFileName(std::string_view name) {
  for (const medium::MediumFile& f : medium::MediumFiles())
    if (SamePath(name, f.installed)) return true;
  return false;
}

}  // namespace sd
