// Fuzz target: any bytes as the record UNINSTAL.LST, read for the location its second line
// names (C:\GAMES\DRIFT3D when it names none). A record that is taken is one setup could have
// written: the game's files once each, directories that are the location's levels, group and
// item names the installer can make, each once. Written again it is the same text, line ends
// made CR LF, and it reads back as the same record. A record refused says why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "setup/record/checks.h"
#include "setup/record/record.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "record_fuzzer: %s\n", what);
  std::abort();
}

template <class T, class Name>
bool eachOnce(const std::vector<T>& list, Name name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (sd::SamePath(name(list[i]), name(list[j]))) return false;
  return true;
}

// The lines as the record's format reads them, each ended in CR LF.
std::string withCrLf(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.append(line).append("\r\n");
    pos = end + 1;
  }
  return out;
}

std::string namedLocation(std::string_view text) {
  std::size_t start = text.find("\nlocation ");
  if (start == std::string_view::npos) return "C:\\GAMES\\DRIFT3D";
  start += 10;
  std::string_view rest = text.substr(start, text.find('\n', start) - start);
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  return std::string(rest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string location = namedLocation(text);
  std::string error;
  auto record = sd::InstallRecord::Parse(text, location, &error);
  if (!record) {
    check(!error.empty(), "a record refused without a reason");
    return 0;
  }
  check(sd::IsPlainPath(location), "the record of a location setup cannot install to");
  for (const checksum::FileSum& f : record->files)
    check(sd::IsMediumFileName(f.name), "a file that is not one of the game's");
  check(eachOnce(record->files, [](const checksum::FileSum& f) { return f.name; }),
        "a file listed twice");
  std::vector<std::string> levels = sd::DirectoryLevels(location);
  for (const std::string& d : record->dirs) {
    bool level = false;
    for (const std::string& l : levels) level = level || sd::SamePath(l, d);
    check(level && sd::IsPlainInside(location, d),
          "a directory that is not a level of the location");
  }
  check(eachOnce(record->dirs, [](const std::string& d) { return d; }), "a directory twice");
  check(eachOnce(record->groups, [](const sd::RecordGroup& g) { return g.name; }),
        "a group listed twice");
  for (const sd::RecordGroup& g : record->groups) {
    check(sd::IsInstallerName(g.name), "a group name the installer cannot make");
    for (const std::string& item : g.items)
      check(sd::IsInstallerName(item), "an item name the installer cannot make");
    check(eachOnce(g.items, [](const std::string& i) { return i; }), "an item listed twice");
  }
  check(!record->uninstaller || record->uninstaller->name.empty(), "the uninstaller's name kept");
  std::string written = record->Text(location);
  check(written == withCrLf(text), "written again, the record is another text");
  auto back = sd::InstallRecord::Parse(written, location, nullptr);
  check(back && back->files == record->files && back->dirs == record->dirs &&
            back->uninstaller == record->uninstaller &&
            back->groups.size() == record->groups.size(),
        "written again, the record reads differently");
  for (std::size_t i = 0; i < back->groups.size(); ++i)
    check(back->groups[i].name == record->groups[i].name &&
              back->groups[i].items == record->groups[i].items,
          "written again, a group reads differently");
  return 0;
}
