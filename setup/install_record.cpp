/*
 * Turns the record of an installation into text and back, merges it with an earlier one and saves
 * it. Text and Parse must change together, since Parse refuses a line whose kind it does not know.
 * MergeRecords compares names through SamePath, so a different case does not make a second entry.
 * DirectoryLevels lists directories outermost first, the order the record keeps.
 */
#include "setup/install_record.h"

#include "platform/dirdialog.h"
#include "platform/whole_files.h"

namespace sd {

namespace {

bool hasControl(std::string_view s) {
  for (char c : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative without the cast and count
    // as controls.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

// The value already in the list wins: an equal one is dropped even if its other fields differ.
template <class T, class Same>
void addOnce(std::vector<T>& to, const T& value, Same same) {
  for (const T& v : to)
    if (same(v, value)) return;
  to.push_back(value);
}

}  // namespace

bool SamePath(std::string_view a, std::string_view b) {
  return checksum::SameFileName(a, b);
}

std::string InstallRecord::Text() const {
  std::string text;
  for (const checksum::FileSum& f : files) text += "file " + checksum::FormatFileSum(f) + "\r\n";
  for (const std::string& d : dirs) text += "dir " + d + "\r\n";
  for (const RecordGroup& g : groups) {
    // The items must follow their group's line directly, because Parse gives each item to the last
    // group it read.
    text += "group " + g.name + "\r\n";
    for (const std::string& item : g.items) text += "item " + item + "\r\n";
  }
  return text;
}

std::optional<InstallRecord> InstallRecord::Parse(std::string_view text, std::string* error) {
  auto fail = [error](int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  if (text.size() > kMaxRecordBytes) return fail(0, "the record is too long");
  InstallRecord record;
  int number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // After a last line without a line end, pos is one past the size, which also ends the loop.
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the first blank separates, so "item Stardrift 3D" keeps "Stardrift 3D" whole. A line
    // without a blank, even an empty one, has no value and is refused below.
    std::size_t blank = line.find(' ');
    std::string_view kind = line.substr(0, blank);
    std::string value(blank == std::string_view::npos ? "" : line.substr(blank + 1));
    if (value.empty() || hasControl(value)) return fail(number, "an entry without a value");
    if (kind == "file") {
      std::string why;
      auto sum = checksum::ParseFileSum(value, &why);
      if (!sum) return fail(number, why);
      record.files.push_back(*sum);
    } else if (kind == "dir") {
      record.dirs.push_back(value);
    } else if (kind == "group") {
      record.groups.push_back({value, {}});
    } else if (kind == "item") {
      if (record.groups.empty()) return fail(number, "an item before any group");
      record.groups.back().items.push_back(value);
    } else {
      return fail(number, "an entry of an unknown kind");
    }
  }
  return record;
}

InstallRecord MergeRecords(const InstallRecord& earlier, const InstallRecord& run) {
  auto sameName = [](const auto& a, const auto& b) { return SamePath(a.name, b.name); };
  auto samePath = [](const std::string& a, const std::string& b) { return SamePath(a, b); };
  // Starting from the run means that a file in both records keeps the run's size and checksum.
  InstallRecord merged = run;
  for (const checksum::FileSum& f : earlier.files) addOnce(merged.files, f, sameName);
  // For directories the earlier entries lead instead, and those new in this run follow.
  std::vector<std::string> dirs = earlier.dirs;
  for (const std::string& d : run.dirs) addOnce(dirs, d, samePath);
  merged.dirs = dirs;
  for (const RecordGroup& g : earlier.groups) {
    // Looked up afresh for each earlier group, because the push_back below can move the elements
    // and leave an older pointer dangling.
    RecordGroup* same = nullptr;
    for (RecordGroup& m : merged.groups)
      if (SamePath(m.name, g.name)) same = &m;
    if (!same) {
      merged.groups.push_back(g);
      continue;
    }
    for (const std::string& item : g.items) addOnce(same->items, item, samePath);
  }
  return merged;
}

std::string RecordPath(const std::string& location) {
  std::string path = location;
  // Added only when missing, so "C:\" gives "C:\UNINSTAL.LST".
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + kRecordName;
}

void WriteRecord(const std::string& location, const InstallRecord& record) {
  WriteFileReplacing(RecordPath(location), record.Text());
}

std::vector<std::string> DirectoryLevels(const std::string& dir) {
  std::string d = WithoutTrailingBackslash(dir);
  std::vector<std::string> levels;
  // Past the drive and its root backslash ("C:\").
  std::size_t start = d.size() >= 3 && d[1] == ':' && d[2] == '\\' ? 3 : 0;
  // For "C:\GAMES\DRIFT3D" the search starts at 3, the backslash at 8 gives "C:\GAMES", and the
  // full path is added after the loop.
  for (std::size_t pos = d.find('\\', start); pos != std::string::npos; pos = d.find('\\', pos + 1))
    if (pos > start) levels.push_back(d.substr(0, pos));
  if (d.size() > start) levels.push_back(d);
  return levels;
}

}  // namespace sd
