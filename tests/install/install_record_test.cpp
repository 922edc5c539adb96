#include "setup/install_record.h"

#include <gtest/gtest.h>

#include "setup/uninstall_entry.h"

namespace sd {
namespace {

using Strings = std::vector<std::string>;

InstallRecord sample() {
  InstallRecord r;
  r.files = {{"Drift3d.exe", 61440, checksum::Sha256Of("program")},
             {"Read me.txt", 0, checksum::Sha256Of("")}};
  r.dirs = {"C:\\GAMES", "C:\\GAMES\\DRIFT3D"};
  r.groups = {{"Space, Games (3D)", {"Stardrift 3D", "Stardrift Help"}}, {"Other", {}}};
  return r;
}

TEST(InstallRecord, TextReadsBackAsTheSameRecord) {
  InstallRecord r = sample();
  std::string text = r.Text();
  EXPECT_EQ(text.substr(0, 5), "file ");
  EXPECT_NE(
      text.find("\r\ndir C:\\GAMES\\DRIFT3D\r\ngroup Space, Games (3D)\r\nitem Stardrift 3D\r\n"),
      std::string::npos)
      << text;
  std::string error;
  auto back = InstallRecord::Parse(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->files, r.files);
  EXPECT_EQ(back->dirs, r.dirs);
  ASSERT_EQ(back->groups.size(), 2u);
  EXPECT_EQ(back->groups[0].name, "Space, Games (3D)");
  EXPECT_EQ(back->groups[0].items, (Strings{"Stardrift 3D", "Stardrift Help"}));
  EXPECT_TRUE(back->groups[1].items.empty());
}

TEST(InstallRecord, RefusesWhatIsNotARecord) {
  struct Case {
    std::string text;
    const char* error;
    const char* what;
  };
  const Case cases[] = {
      {"item Stardrift 3D\r\n", "line 1: an item before any group", "an item without its group"},
      {"dir C:\\X\r\nfile abc 3 x\r\n", "line 2: it does not begin with a SHA-256", "a bad file"},
      {"group\r\n", "line 1: an entry without a value", "no value"},
      {"dir \r\n", "line 1: an entry without a value", "an empty value"},
      {"link C:\\X\r\n", "line 1: an entry of an unknown kind", "an unknown kind"},
      {"group A\tB\r\n", "line 1: an entry without a value", "a control character"},
      {std::string(kMaxRecordBytes + 1, 'x'), "too long", "too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InstallRecord::Parse(c.text, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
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
  run.files = {{"DRIFT3D.EXE", 3, checksum::Sha256Of("new")}};
  run.groups = {{"games", {"Stardrift 3D", "Extra"}}};
  InstallRecord merged = MergeRecords(earlier, run);
  ASSERT_EQ(merged.files.size(), 2u);
  EXPECT_EQ(merged.files[0], run.files[0]) << "the run's own file, with its new digest";
  EXPECT_EQ(merged.files[1], earlier.files[1]) << "the file this run did not write";
  EXPECT_EQ(merged.dirs, Strings{"C:\\GAMES"});
  ASSERT_EQ(merged.groups.size(), 2u);
  EXPECT_EQ(merged.groups[0].name, "games");
  EXPECT_EQ(merged.groups[0].items, (Strings{"Stardrift 3D", "Extra"}));
  EXPECT_EQ(merged.groups[1].name, "DirectX Games");
  EXPECT_EQ(merged.groups[1].items, (Strings{"Stardrift 3D", "Stardrift Help"}));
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
  std::vector<RegistryValue> values = UninstallEntryValues("C:\\My Games\\Drift 3D", 1025);
  auto text = [&](const std::string& name) -> std::string {
    for (const auto& v : values)
      if (v.name == name) return std::get<std::string>(v.data);
    return "<missing>";
  };
  auto number = [&](const std::string& name) -> std::uint32_t {
    for (const auto& v : values)
      if (v.name == name) return std::get<std::uint32_t>(v.data);
    return 12345;
  };
  EXPECT_EQ(text("DisplayName"), "Stardrift 3D");
  EXPECT_EQ(text("Publisher"), "LUMINARY media");
  EXPECT_EQ(text("DisplayVersion"), "1.0");
  EXPECT_EQ(text("DisplayIcon"), "C:\\My Games\\Drift 3D\\Drift3d.exe");
  EXPECT_EQ(text("InstallLocation"), "C:\\My Games\\Drift 3D");
  EXPECT_EQ(text("UninstallString"), "\"C:\\My Games\\Drift 3D\\UNINSTAL.EXE\" /uninstall");
  EXPECT_EQ(text("QuietUninstallString"), "\"C:\\My Games\\Drift 3D\\UNINSTAL.EXE\" /uninstall /S");
  EXPECT_EQ(number("EstimatedSize"), 2u) << "KiB, rounded up";
  EXPECT_EQ(number("NoModify"), 1u);
  EXPECT_EQ(number("NoRepair"), 1u);
  EXPECT_EQ(values.back().name, "DisplayName") << "written last";
  EXPECT_EQ(UninstallerPath("C:\\"), "C:\\UNINSTAL.EXE") << "the root";
}

}  // namespace
}  // namespace sd
