#include "setup/record/record.h"

#include <iterator>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/utf8.h"
#include "platform/whole_files.h"
#include "setup/record/checks.h"
#include "setup/record/framed_file.h"

namespace sd {

namespace {

constexpr FrameFormat kRecordFormat{kRecordHeader, "an installation record", kMaxRecordBytes,
                                    kMaxRecordLineBytes};

// An entry already in the list wins: a later one that `same` matches is dropped, not merged, and
// order is kept.
template <class T, class Same>
void addOnce(std::vector<T>& to, const T& value, Same same) {
  for (const T& v : to)
    if (same(v, value)) return;
  to.push_back(value);
}

// The record in `lines`, the entries of its frame, for `location`; see Parse.
std::optional<InstallRecord> parseLines(const std::vector<FramedLine>& lines,
                                        const std::string& location, std::string* error) {
  auto fail = [error](std::size_t line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  if (lines.empty() || lines[0].kind != "location") return fail(2, "it names no location");
  const std::string& named = lines[0].value;
  if (!IsPlainPath(location) || !IsPlainPath(named) || !SamePath(named, location))
    return fail(2, "it is the record of " + named + ", not of " + location);
  std::vector<std::string> levels = DirectoryLevels(location);
  InstallRecord record;
  // The kinds in the order Text writes them; an item goes with the group above it.
  const std::string_view order[] = {"file", "dir", "group", "uninstaller"};
  std::size_t reached = 0;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::size_t number = n + 2;
    const std::string& kind = lines[n].kind;
    const std::string& value = lines[n].value;
    std::string_view rank = kind == "item" ? "group" : std::string_view(kind);
    for (std::size_t k = 0; k < std::size(order); ++k) {
      if (order[k] != rank) continue;
      if (k < reached) return fail(number, "an entry out of the order setup writes");
      reached = k;
    }
    if (kind == "file" || kind == "uninstaller") {
      std::string why;
      auto sum = ParseWrittenSum(value, &why);
      if (!sum) return fail(number, why);
      if (kind == "uninstaller") {
        if (record.uninstaller || sum->name != kUninstallerName)
          return fail(number, "a second or misnamed uninstaller");
        sum->name.clear();
        record.uninstaller = *sum;
        continue;
      }
      if (!IsMediumFileName(sum->name))
        return fail(number, "a file that is not one of the game's: " + sum->name);
      for (const checksum::FileSum& f : record.files)
        if (SamePath(f.name, sum->name)) return fail(number, "a file listed twice");
      record.files.push_back(*sum);
    } else if (kind == "dir") {
      if (!ContainsPath(levels, value))
        return fail(number,
                    "a directory that is not " + location + " or one of its levels: " + value);
      if (ContainsPath(record.dirs, value)) return fail(number, "a directory listed twice");
      record.dirs.push_back(value);
    } else if (kind == "group") {
      if (!IsInstallerName(value))
        return fail(number, IsUtf8(value) ? "a group name the installer cannot make"
                                          : "a group name that is not UTF-8 text");
      for (const RecordGroup& g : record.groups)
        if (SamePath(g.name, value)) return fail(number, "a group listed twice");
      record.groups.push_back({value, {}});
    } else if (kind == "folder") {
      if (record.groups.empty() || record.groups.back().folder != GroupFolder::Unknown ||
          !record.groups.back().items.empty())
        return fail(number, "a group folder not right after its group, or twice");
      if (value != "made" && value != "existed") return fail(number, "a group folder of no origin");
      record.groups.back().folder = value == "made" ? GroupFolder::Made : GroupFolder::Existed;
    } else if (kind == "item") {
      if (record.groups.empty()) return fail(number, "an item before any group");
      if (!IsInstallerName(value))
        return fail(number, IsUtf8(value) ? "an item name the installer cannot make"
                                          : "an item name that is not UTF-8 text");
      if (ContainsPath(record.groups.back().items, value))
        return fail(number, "an item listed twice");
      record.groups.back().items.push_back(value);
    } else {
      return fail(number, "an entry of an unknown kind");
    }
  }
  return record;
}

}  // namespace

std::string InstallRecord::Text(const std::string& location) const {
  std::vector<FramedLine> lines{{"location", location}};
  for (const checksum::FileSum& f : files) lines.push_back({"file", checksum::FormatFileSum(f)});
  for (const std::string& d : dirs) lines.push_back({"dir", d});
  for (const RecordGroup& g : groups) {
    lines.push_back({"group", g.name});
    if (g.folder != GroupFolder::Unknown)
      lines.push_back({"folder", g.folder == GroupFolder::Made ? "made" : "existed"});
    for (const std::string& item : g.items) lines.push_back({"item", item});
  }
  if (uninstaller) {
    checksum::FileSum sum = *uninstaller;
    sum.name = kUninstallerName;
    lines.push_back({"uninstaller", checksum::FormatFileSum(sum)});
  }
  return FramedText(kRecordFormat, lines);
}

std::optional<InstallRecord> InstallRecord::Parse(std::string_view text,
                                                  const std::string& location, std::string* error) {
  std::string frameError;
  std::optional<std::vector<FramedLine>> lines = ReadFramed(kRecordFormat, text, &frameError);
  if (!lines) {
    if (error) *error = frameError;
    return std::nullopt;
  }
  return parseLines(*lines, location, error);
}

bool IsSpellingOf(const std::string& named, const std::string& location) {
  if (!IsPlainPath(named)) return false;
  if (SamePath(named, location)) return true;
  if (!SameFile(named, location)) return false;
  try {
    return ExamineName(named).kind == NameKind::Directory;
  } catch (const EInOutError&) {
    return false;
  }
}

std::string RecordPath(const std::string& location) {
  return WithTrailingBackslash(location) + kRecordName;
}

RecordRead ReadRecord(const std::string& location) {
  RecordRead read;
  read.location = location;
  std::string path = RecordPath(location);
  if (!FileExists(path)) return read;
  try {
    std::string text = ReadWholeFile(path, kMaxRecordBytes + 1);
    std::optional<std::vector<FramedLine>> lines = ReadFramed(kRecordFormat, text, &read.error);
    if (!lines) return read;
    if (!lines->empty() && (*lines)[0].kind == "location" &&
        IsSpellingOf((*lines)[0].value, location))
      read.location = (*lines)[0].value;
    read.record = parseLines(*lines, read.location, &read.error);
  } catch (const EInOutError& e) {
    read.error = e.what();
  }
  return read;
}

void WriteRecord(const std::string& location, const InstallRecord& record) {
  WriteFileReplacing(RecordPath(location), record.Text(location));
}

InstallRecord MergeRecords(const InstallRecord& earlier, const InstallRecord& run) {
  auto sameName = [](const auto& a, const auto& b) { return SamePath(a.name, b.name); };
  auto samePath = [](const std::string& a, const std::string& b) { return SamePath(a, b); };
  InstallRecord merged = run;
  for (const checksum::FileSum& f : earlier.files) addOnce(merged.files, f, sameName);
  std::vector<std::string> dirs = earlier.dirs;
  for (const std::string& d : run.dirs) addOnce(dirs, d, samePath);
  merged.dirs = dirs;
  for (const RecordGroup& g : earlier.groups) {
    RecordGroup* same = nullptr;
    for (RecordGroup& m : merged.groups)
      if (SamePath(m.name, g.name)) same = &m;
    if (!same) {
      merged.groups.push_back(g);
      continue;
    }
    for (const std::string& item : g.items) addOnce(same->items, item, samePath);
    // Made by either run: the earlier one made it, and this one found it there.
    if (g.folder == GroupFolder::Made || same->folder == GroupFolder::Unknown)
      same->folder = g.folder == GroupFolder::Unknown ? same->folder : g.folder;
  }
  if (!merged.uninstaller) merged.uninstaller = earlier.uninstaller;
  return merged;
}

}  // namespace sd
