#include "setup/record/record.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "setup/record/uninstall_entry.h"

namespace sd {
namespace {

using Strings = std::vector<std::string>;

// Two levels deep, so a record for it may list C:\GAMES and C:\GAMES\DRIFT3D as dir lines; the
// root, directories below the location and those elsewhere are refused.
const char* const kLocation = "C:\\GAMES\\DRIFT3D";

// Holds an empty file, with size 0 and the digest of no bytes, and a group without items. Both are
// valid content and have to survive the round trip.
InstallRecord sample() {
  InstallRecord r;
  r.files = {{"Drift3d.exe", 61440, checksum::Sha256Of("program")},
             {"Readme.txt", 0, checksum::Sha256Of("")}};
  r.dirs = {"C:\\GAMES", "C:\\GAMES\\DRIFT3D"};
  r.groups = {{"Space, Games (3D)", {"Stardrift 3D", "Stardrift Help"}}, {"Other", {}}};
  r.uninstaller = checksum::FileSum{"", 5, checksum::Sha256Of("setup")};
  return r;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A record of ours around these lines: the header and location, and the end line counting them.
std::string framed(const Strings& body, const std::string& location = kLocation) {
  // An empty body gives "end 2" and one file line gives "end 3", so a text framed here is not
  // refused for a wrong count.
  std::string text = std::string(kRecordHeader) + "\r\nlocation " + location + "\r\n";
  for (const std::string& line : body) text += line + "\r\n";
  return text + "end " + std::to_string(body.size() + 2) + "\r\n";
}

TEST(InstallRecord, TextReadsBackAsTheSameRecord) {
  InstallRecord r = sample();
  std::string text = r.Text(kLocation);
  // rfind from position 0 can match only at the start, so 0 means the text begins with these lines
  // in this order.
  EXPECT_EQ(
      text.rfind("Stardrift 3D installation record 1\r\nlocation C:\\GAMES\\DRIFT3D\r\nfile ", 0),
      0u);
  EXPECT_NE(
      text.find("\r\ndir C:\\GAMES\\DRIFT3D\r\ngroup Space, Games (3D)\r\nitem Stardrift 3D\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\nuninstaller "), std::string::npos);
  // The count covers the lines before the end line: header, location, 2 files, 2 dirs, 2 groups, 2
  // items and the uninstaller make 11. The 10 characters are that end line with a line break on
  // both sides.
  EXPECT_EQ(text.substr(text.size() - 10), "\r\nend 11\r\n") << text;
  std::string error;
  // This location differs from the recorded one only in case and must still be accepted.
  auto back = InstallRecord::Parse(text, "c:\\games\\drift3d", &error);
  // Has to be an ASSERT, because the lines below dereference the result.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->files, r.files);
  EXPECT_EQ(back->dirs, r.dirs);
  ASSERT_EQ(back->groups.size(), 2u);
  EXPECT_EQ(back->groups[0].name, "Space, Games (3D)");
  EXPECT_EQ(back->groups[0].items, (Strings{"Stardrift 3D", "Stardrift Help"}));
  EXPECT_TRUE(back->groups[1].items.empty());
  EXPECT_EQ(back->uninstaller, r.uninstaller);
}

// Each text is refused whole; the uninstall then touches nothing (see uninstall_test.cpp).
TEST(InstallRecord, RefusesWhatIsNotItsOwnWholeRecord) {
  std::string sum = checksum::FormatFileSum({"x", 3, checksum::Sha256Of("abc")});
  std::string hash = sum.substr(0, 64);
  auto file = [&](const std::string& name) { return "file " + hash + " 3 " + name; };
  std::string whole = framed({file("Drift3d.exe")});
  struct Case {
    std::string text;
    const char* error;
    const char* what;
  };
  const Case cases[] = {
      {"", "it is empty", "an empty record"},
      {file("Drift3d.exe") + "\r\n", "not an installation record", "a record without a header"},
      {whole.substr(0, whole.size() - 9), "cut short", "cut after a line"},
      {whole.substr(0, whole.size() - 1), "cut short", "cut inside the end line"},
      {whole + "dir C:\\GAMES\r\n", "cut short", "a line after the end"},
      {framed({}, "C:\\OTHER"), "the record of C:\\OTHER, not of C:\\GAMES\\DRIFT3D",
       "another directory's record"},
      {framed({}, "C:\\GAMES\\..\\GAMES\\DRIFT3D"), "not of", "a location that climbs"},
      {framed({file("..\\victim\\a.txt")}), "not one of the game's", "traversal"},
      {framed({file("Sub\\..\\..\\VICTIM\\W.INI")}), "not one of the game's",
       "traversal in a level"},
      {framed({file("../victim/a.txt")}), "not one of the game's", "forward slashes"},
      {framed({file("C:\\WINDOWS\\WIN.INI")}), "not one of the game's", "a full path"},
      {framed({file("\\\\server\\share\\a.txt")}), "not one of the game's", "a UNC path"},
      {framed({file("UNINSTAL.LST")}), "not one of the game's", "the record itself"},
      {framed({file("Drift3d.exe"), file("DRIFT3D.EXE")}), "listed twice", "a file twice"},
      {framed({"dir C:\\emptyuser"}), "not C:\\GAMES\\DRIFT3D or one of its levels",
       "dir elsewhere"},
      {framed({"dir D:\\GAMES"}), "one of its levels", "dir on another drive"},
      {framed({"dir C:\\GAMES\\DRIFT3D\\.."}), "one of its levels", "dir climbing out"},
      {framed({"dir C:\\GAMES\\DRIFT3D\\Sub"}), "one of its levels", "dir below the location"},
      {framed({"dir C:\\GAMES\\", "dir C:\\GAMES"}), "one of its levels", "a trailing backslash"},
      {framed({"dir C:\\GAMES", "dir c:\\games"}), "listed twice", "a dir twice"},
      {framed({"dir C:\\"}), "one of its levels", "the root"},
      {framed({"group DirectX Games", "item ..\\Other"}), "an item name", "item ..\\Other"},
      {framed({"group ..", "item Stardrift 3D"}), "a group name", "group .."},
      {framed({"group a\\b"}), "a group name", "group with a separator"},
      {framed({"group a/b"}), "a group name", "group with a forward slash"},
      {framed({"group A\tB"}), "a group name", "a control character"},
      {framed({"group Games."}), "a group name", "a trailing dot"},
      {framed({"group Games "}), "a group name", "a trailing blank"},
      {framed({"group"}), "a group name", "no value"},
      {framed({"group CON"}), "a group name", "a device name"},
      {framed({"group Spiele \xC3"}), "a group name that is not UTF-8 text",
       "a group cut inside a character"},
      {framed({"group a\xC0\xAF"
               "b"}),
       "a group name that is not UTF-8 text", "a slash spelled in two bytes"},
      {framed({"group G", "item Stardrift \xED\xA0\x80"}), "an item name that is not UTF-8 text",
       "an item with half a surrogate pair"},
      {framed({"group G", "item lpt1.txt"}), "an item name", "a device name with an extension"},
      {framed({"group G", "item X", "item x"}), "listed twice", "an item twice"},
      {framed({"group G", "group g"}), "listed twice", "a group twice"},
      {framed({"item Stardrift 3D"}), "an item before any group", "an item without its group"},
      {framed({"folder made"}), "not right after its group", "a group folder before any group"},
      {framed({"group G", "folder made", "folder existed"}), "or twice", "a group folder twice"},
      {framed({"group G", "item X", "folder made"}), "not right after its group",
       "a group folder after an item"},
      {framed({"group G", "folder lent"}), "of no origin", "a group folder of another origin"},
      {framed({"link C:\\X"}), "an entry of an unknown kind", "an unknown kind"},
      {framed({"uninstaller " + hash + " 3 OTHER.EXE"}), "misnamed uninstaller", "uninstaller"},
      // Found by the fuzz harness: setup writes a digest in small letters and a size without
      // leading zeros, and the record is taken only as setup writes it.
      {framed({"file " + upper(hash) + " 3 Drift3d.exe"}), "not as setup writes it",
       "a digest in capitals"},
      {framed({"file " + hash + " 03 Drift3d.exe"}), "not as setup writes it",
       "a size with a leading zero"},
      {framed({"uninstaller " + upper(hash) + " 3 UNINSTAL.EXE"}), "not as setup writes it",
       "the uninstaller's digest in capitals"},
      {framed({"uninstaller " + hash + " 3 UNInSTAL.EXE"}), "misnamed uninstaller",
       "the uninstaller's name in another case"},
      {framed({"group G", "dir C:\\GAMES"}), "out of the order setup writes",
       "a directory after a group"},
      {framed({"dir C:\\GAMES", file("Drift3d.exe")}), "out of the order setup writes",
       "a file after a directory"},
      {framed({"uninstaller " + hash + " 3 UNINSTAL.EXE", "group G"}),
       "out of the order setup writes", "a group after the uninstaller"},
      {framed({"group " + std::string(2000, 'g')}), "a line too long", "a huge line"},
      {std::string(kMaxRecordBytes + 1, 'x'), "too long", "too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InstallRecord::Parse(c.text, kLocation, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_TRUE(InstallRecord::Parse(whole, kLocation, nullptr)) << "the frame itself is sound";
}

// A minimum install over a full one, into another group: the help file and the first group's
// items stay recorded, the directories the first run made too, and nothing is listed twice.
TEST(InstallRecord, ARunOverAnEarlierInstallationKeepsWhatItDidNotReplace) {
  InstallRecord earlier;
  earlier.files = {{"Drift3d.exe", 1, checksum::Sha256Of("old")},
                   {"Drift3d.hlp", 2, checksum::Sha256Of("help")}};
  earlier.dirs = {"C:\\GAMES"};
  earlier.groups = {{"DirectX Games", {"Stardrift 3D", "Stardrift Help"}},
                    {"Games", {"Stardrift 3D"}}};
  InstallRecord run;
  // The same file as Drift3d.exe but for case, so it must replace the earlier entry instead of
  // joining it.
  run.files = {{"DRIFT3D.EXE", 3, checksum::Sha256Of("new")}};
  run.groups = {{"games", {"Stardrift 3D", "Extra"}}};
  InstallRecord merged = MergeRecords(earlier, run);
  // The run's entries come first, followed by the earlier ones that have no counterpart in it.
  // That moves DirectX Games from first to second place, and Games appears in the run's spelling.
  ASSERT_EQ(merged.files.size(), 2u);
  EXPECT_EQ(merged.files[0], run.files[0]) << "the run's own file, with its new digest";
  EXPECT_EQ(merged.files[1], earlier.files[1]) << "the file this run did not write";
  // The run lists no directories, so this one can come only from the earlier record.
  EXPECT_EQ(merged.dirs, Strings{"C:\\GAMES"});
  ASSERT_EQ(merged.groups.size(), 2u);
  EXPECT_EQ(merged.groups[0].name, "games");
  EXPECT_EQ(merged.groups[0].items, (Strings{"Stardrift 3D", "Extra"}));
  EXPECT_EQ(merged.groups[1].name, "DirectX Games");
  EXPECT_EQ(merged.groups[1].items, (Strings{"Stardrift 3D", "Stardrift Help"}));
}

// Whether the installation made its group's folder: written after the group's line, read back,
// and kept as made when either of two runs into the same folder made it. A record that says
// neither (written before this was kept) reads as Unknown.
TEST(InstallRecord, TheGroupFolderOriginReadsBackAndMerges) {
  struct Case {
    GroupFolder earlier;
    GroupFolder run;
    GroupFolder merged;
    const char* line;  // the run's record line, "" for none
    const char* why;
  };
  const Case cases[] = {
      {GroupFolder::Made, GroupFolder::Existed, GroupFolder::Made, "folder existed",
       "the earlier run made it, this one found it there"},
      {GroupFolder::Existed, GroupFolder::Existed, GroupFolder::Existed, "folder existed",
       "there before both"},
      {GroupFolder::Existed, GroupFolder::Made, GroupFolder::Made, "folder made",
       "gone meanwhile and made again by this run"},
      {GroupFolder::Unknown, GroupFolder::Existed, GroupFolder::Existed, "folder existed",
       "an older record says nothing"},
      {GroupFolder::Unknown, GroupFolder::Unknown, GroupFolder::Unknown, "",
       "neither says: no line"},
  };
  for (const Case& c : cases) {
    InstallRecord earlier, run;
    earlier.groups = {{"G", {"A"}, c.earlier}};
    run.groups = {{"G", {"B"}, c.run}};
    std::string text = run.Text(kLocation);
    EXPECT_EQ(text.find("\r\nfolder "), std::string(c.line).empty()
                                            ? std::string::npos
                                            : text.find("\r\n" + std::string(c.line) + "\r\n"))
        << c.why << ": " << text;
    auto back = InstallRecord::Parse(text, kLocation, nullptr);
    ASSERT_TRUE(back) << c.why;
    EXPECT_EQ(back->groups[0].folder, c.run) << c.why;
    EXPECT_EQ(back->groups[0].items, Strings{"B"}) << c.why;
    EXPECT_EQ(MergeRecords(earlier, run).groups[0].folder, c.merged) << c.why;
  }
}

TEST(InstallRecord, DirectoryLevels) {
  struct Case {
    std::string dir;
    Strings levels;
  };
  const Case cases[] = {
      {"C:\\DRIFT3D", {"C:\\DRIFT3D"}},
      {"C:\\GAMES\\DRIFT3D\\", {"C:\\GAMES", "C:\\GAMES\\DRIFT3D"}},
      {"D:\\My Games\\Drift 3D", {"D:\\My Games", "D:\\My Games\\Drift 3D"}},
      {"C:\\", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectoryLevels(c.dir), c.levels) << c.dir;
}

TEST(UninstallEntry, ValuesForTheListOfInstalledPrograms) {
  // 1025 bytes is one more than a KiB, so the size must come out as 2; rounding down would give 1.
  std::vector<RegistryValue> values =
      UninstallEntryValues(kUninstallKey, "C:\\My Games\\Drift 3D", 1025);
  // std::get throws when the value is held as another type, so a wrong type fails the test as
  // well. The fallback equals none of the strings expected below.
  auto text = [&](const std::string& name) -> std::string {
    for (const auto& v : values)
      if (v.name == name) return std::get<std::string>(v.data);
    return "<missing>";
  };
  auto number = [&](const std::string& name) -> std::uint32_t {
    for (const auto& v : values)
      if (v.name == name) return std::get<std::uint32_t>(v.data);
    // None of the numbers expected below, so a missing value cannot pass.
    return 12345;
  };
  EXPECT_EQ(text("DisplayName"), "Stardrift 3D");
  EXPECT_EQ(text("Publisher"), "LUMINARY media");
  EXPECT_EQ(text("DisplayVersion"), "1.0");
  EXPECT_EQ(text("DisplayIcon"), "C:\\My Games\\Drift 3D\\Drift3d.exe");
  EXPECT_EQ(text("InstallLocation"), "C:\\My Games\\Drift 3D");
  // The directory contains blanks, so the program path needs its quotes; the switches stay outside
  // them.
  EXPECT_EQ(text("UninstallString"), "\"C:\\My Games\\Drift 3D\\UNINSTAL.EXE\" /uninstall");
  EXPECT_EQ(text("QuietUninstallString"), "\"C:\\My Games\\Drift 3D\\UNINSTAL.EXE\" /uninstall /S");
  EXPECT_EQ(number("EstimatedSize"), 2u) << "KiB, rounded up";
  EXPECT_EQ(number("NoModify"), 1u);
  EXPECT_EQ(number("NoRepair"), 1u);
  // Windows leaves entries without a DisplayName out of its list, so a key written in this order
  // does not show up half filled.
  EXPECT_EQ(values.back().name, "DisplayName") << "written last";
  // The root already ends in a backslash and must not get a second one.
  EXPECT_EQ(UninstallerPath("C:\\"), "C:\\UNINSTAL.EXE") << "the root";
}

}  // namespace
}  // namespace sd
