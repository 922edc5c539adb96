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

// One level of a path or a Program Manager name: what Windows would change or refuse. A
// leading blank is kept by both, and quoted for Program Manager.
bool plainLevel(std::string_view level) {
  if (level.empty() || !IsUtf8(level) || Utf16Length(level) > kMaxNameUnits || level == "." ||
      level == "..")
    return false;
  if (level.back() == ' ' || level.back() == '.') return false;
  for (char c : level) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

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
  return plainLevel(name) && !IsDeviceName(name);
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
