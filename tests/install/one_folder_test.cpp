// One folder is one installation however it is typed: its short name, or its name in another
// case beyond ASCII, reaches the same folder for the file system (the drive map's spellings
// model the system's), so a second run by that spelling updates the first one's record and
// entry, and the uninstaller started by it removes the installation whole.
#include <gtest/gtest.h>

#include <string>

#include "setup/process/exit_codes.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;

namespace {

TEST(OneFolder, AnotherSpellingIsTheSameInstallation) {
  struct Case {
    const char* why;
    const char* folder;
    const char* other;
  };
  const Case cases[] = {
      {"its short name", "C:\\Stardrift Games", "C:\\STAR~23K"},
      {"another case beyond ASCII", "C:\\\xC3\x84rger", "C:\\\xC3\xA4rger"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    fs::create_directories(m.driveC() / "TEMP");
    m.desktop().Drives().AddSpelling(c.other, c.folder);
    fs::path folder = m.driveC() / std::string(c.folder + 3);
    auto& registry = m.desktop().System().Registry();
    std::string stopped;
    ASSERT_EQ(m.RunWith({"/S", std::string("/D=") + c.folder}, "", &stopped), sd::kExitOk)
        << c.why << stopped;
    ASSERT_EQ(m.RunWith({"/S", "/MIN", std::string("/D=") + c.other}, "", &stopped), sd::kExitOk)
        << c.why << stopped;

    EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "InstallLocation"), c.folder) << c.why;
    EXPECT_FALSE(registry.HasKey(std::string(sd::kUninstallKey) + "-2"))
        << c.why << ": no second entry for the same folder";
    auto record = RecordIn(folder / sd::kRecordName);
    ASSERT_TRUE(record) << c.why << ": the record names the folder as the first run did";
    EXPECT_EQ(record->files.size(), 18u) << c.why << ": the full install's help file stays";
    EXPECT_EQ(ReadFile(m.programs() / "DirectX Games" / "Stardrift 3D.lnk"),
              std::string(c.folder) + "\\DRIFT3D.EXE")
        << c.why << ": the links go by the installation's own spelling";

    EXPECT_EQ(m.RunWith({"/uninstall", "/S"}, std::string(c.other) + "\\UNINSTAL.EXE", &stopped),
              sd::kExitOk)
        << c.why << ": started by the other spelling " << stopped;
    EXPECT_FALSE(fs::exists(folder)) << c.why;
    EXPECT_FALSE(registry.HasKey(sd::kUninstallKey)) << c.why;
    EXPECT_FALSE(fs::exists(m.programs() / "DirectX Games")) << c.why;
  }
}

// An entry that names the folder by another spelling: found through it, the installation goes
// by its record's spelling, which its links start from, and is removed whole.
TEST(OneFolder, AnEntrySpelledOtherwiseGoesByTheRecordsSpelling) {
  Machine m;
  m.WriteChecksumList();
  fs::create_directories(m.driveC() / "TEMP");
  m.desktop().Drives().AddSpelling("C:\\STAR~23K", "C:\\Stardrift Games");
  std::string stopped;
  ASSERT_EQ(m.RunWith({"/S", "/D=C:\\Stardrift Games"}, "", &stopped), sd::kExitOk) << stopped;
  auto& registry = m.desktop().System().Registry();
  registry.Write(sd::kUninstallKey, {{"InstallLocation", std::string("C:\\STAR~23K")}});
  m.desktop().System().SetStandardOutput(true);
  EXPECT_EQ(m.RunWith({"/uninstall", "/S"}, "D:\\SETUP.EXE", &stopped), sd::kExitOk) << stopped;
  EXPECT_FALSE(fs::exists(m.driveC() / "Stardrift Games"));
  EXPECT_FALSE(fs::exists(m.programs() / "DirectX Games")) << "the links went too";
  EXPECT_FALSE(registry.HasKey(sd::kUninstallKey));
  EXPECT_EQ(m.desktop().System().StandardOutput(), "") << "nothing kept, nothing failed";
}

}  // namespace
