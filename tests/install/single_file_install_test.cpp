// Installs from setup's own file when it carries the medium (mkmedium --single), on the
// headless desktop with real files: D: holds SETUP.EXE alone. The run is the folder medium's,
// the game read in place from SETUP.EXE, the uninstaller the program alone; a changed byte in
// the carried game or a cut file is refused, and nothing unchecked is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "checksum/sha256.h"
#include "mkmedium/single_file.h"
#include "setup/install/required_space.h"
#include "setup/process/exit_codes.h"
#include "tests/install/install_fixture.h"
#include "tests/mkmedium/pe_image.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

// The program: headers of a PE program and more bytes of its own, so that the medium starts
// past an odd length.
std::string Program() {
  return mkmedium_test::PeImage() + "\x01\x02\x03";
}

// The fixture's medium moved into D:\SETUP.EXE, with its checksum list: nothing else on D.
fs::path MakeSingle(Machine& m) {
  m.WriteChecksumList();
  fs::path folder = m.root() / "folder";
  fs::copy(m.medium(), folder);
  WriteFile(folder / "SETUP.EXE", Program());
  for (const auto& entry : fs::directory_iterator(m.medium())) fs::remove_all(entry.path());
  fs::path single = m.medium() / "SETUP.EXE";
  mkmedium::WriteSingleFile(folder, single, false);
  fs::remove_all(folder);
  return single;
}

// Where the member's bytes stand in the single file.
std::size_t OffsetOf(const fs::path& single, const std::string& bytes) {
  std::size_t at = ReadFile(single).find(bytes);
  EXPECT_NE(at, std::string::npos);
  return at;
}

std::string Installed(Machine& m, const std::string& name) {
  return ReadFile(m.driveC() / "DRIFT3D" / name);
}

TEST(SingleFileInstall, InstallsAsTheFolderDoesAndLeavesTheProgramAsItsUninstaller) {
  for (bool sign : {false, true}) {
    SCOPED_TRACE(sign ? "signed" : "unsigned");
    Machine m;
    fs::path single = MakeSingle(m);
    if (sign) {
      // As osslsigncode leaves it: padded to 8, the table after, the security entry naming it.
      std::string bytes = ReadFile(single);
      bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
      std::string table(2000, 'S');
      for (int i = 0; i < 4; ++i) {
        bytes[0x80 + 24 + 128 + i] = static_cast<char>(bytes.size() >> (8 * i));
        bytes[0x80 + 24 + 132 + i] = static_cast<char>(table.size() >> (8 * i));
        bytes[0x80 + 24 + 64 + i] = static_cast<char>(0x5A);
      }
      WriteFile(single, bytes + table);
    }
    std::string log = m.RunLogged({"/S"});
    EXPECT_EQ(Machine::FilesIn(m.medium()), Strings{"SETUP.EXE"}) << "no copy made beside it";
    for (const std::string& name : GameFileNames(true))
      EXPECT_TRUE(Installed(m, name) == m.originals().at(name)) << name;
    EXPECT_EQ(Installed(m, "UNINSTAL.EXE"), Program()) << "the program as mkmedium took it";
    std::string record = Installed(m, "UNINSTAL.LST");
    std::string line = "uninstaller " + checksum::ToHex(checksum::Sha256Of(Program())) + " " +
                       std::to_string(Program().size()) + " UNINSTAL.EXE\r\n";
    EXPECT_NE(record.find(line), std::string::npos) << record;
    for (const char* expected : {"Checksum list SHA256.SUM carried in D:\\SETUP.EXE: 18 files\r\n",
                                 "Installed D:\\Drift3d.ex_ as C:\\DRIFT3D\\Drift3d.exe (",
                                 "Installation complete\r\nExit code 0\r\n"})
      EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n--- in ---\n" << log;
  }
}

TEST(SingleFileInstall, ThePagesInstallFromIt) {
  Machine m;
  MakeSingle(m);
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  std::string stopped;
  m.RunLogged({}, &stopped);
  ASSERT_EQ(stopped, "");
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
  for (const std::string& name : GameFileNames(true))
    EXPECT_TRUE(Installed(m, name) == m.originals().at(name)) << name;
  EXPECT_EQ(Installed(m, "UNINSTAL.EXE"), Program());
}

TEST(SingleFileInstall, TheSpaceAskedForComesFromTheCarriedList) {
  Machine m;
  m.WriteChecksumList();
  // The list gives the program 5 MB: the space asked for follows the list carried in the file,
  // whatever folder is named.
  std::string list = ReadFile(m.medium() / "SHA256.SUM");
  std::size_t size = list.find(' ') + 1;
  list.replace(size, list.find(' ', size) - size, "5000000");
  WriteFile(m.medium() / "SHA256.SUM", list);
  fs::path folder = m.root() / "folder";
  fs::copy(m.medium(), folder);
  WriteFile(folder / "SETUP.EXE", Program());
  mkmedium::WriteSingleFile(folder, m.medium() / "SETUP.EXE", true);
  fs::remove(m.medium() / "SHA256.SUM");
  EXPECT_GT(sd::RequiredKbFrom(true, "D:\\"), 5000) << "the carried list's sizes";
}

TEST(SingleFileInstall, ADamagedCarriedMediumIsRefusedWithNothingUncheckedInstalled) {
  struct Case {
    const char* what;
    std::function<void(Machine&, const fs::path& single)> damage;
    Strings installed;  // the game's files that are there afterwards, each as the original
    // Or, for a silent run, which expands the largest first and begins none after a failure:
    // the file that fails, after which the larger files are there (the table's order among
    // files of one size).
    const char* fails = nullptr;
  } cases[] = {
      {"a literal of a carried wave changed",
       [](Machine& m, const fs::path& single) {
         // The member's bytes with one literal changed (FlipLiteral), put in its place in the
         // file: it expands cleanly, to the wrong content.
         fs::path member = m.root() / "wave3";
         std::string before = ReadFile(member);
         FlipLiteral(member);
         std::string bytes = ReadFile(single);
         bytes.replace(OffsetOf(single, before), before.size(), ReadFile(member));
         WriteFile(single, bytes);
       },
       {},
       "Wave3.wav"},
      {"the file's tail cut",
       [](Machine&, const fs::path& single) { fs::resize_file(single, fs::file_size(single) - 9); },
       {}},
      {"a byte of the carried directory changed",
       [](Machine&, const fs::path& single) {
         std::string bytes = ReadFile(single);
         bytes[bytes.size() - 80 - 20] ^= 0x04;
         WriteFile(single, bytes);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m;
    std::string wave3 = ReadFile(m.medium() / "Wave3.wa_");
    fs::path single = MakeSingle(m);
    WriteFile(m.root() / "wave3", wave3);
    c.damage(m, single);
    std::string stopped;
    int code = m.RunWith({"/S", "/LOG=C:\\setup.log"}, "", &stopped);
    EXPECT_EQ(code, sd::kExitFile) << ReadFile(m.driveC() / "setup.log");
    fs::path target = m.driveC() / "DRIFT3D";
    Strings there;
    for (const std::string& name : GameFileNames(true))
      if (fs::exists(target / name)) {
        there.push_back(name);
        EXPECT_TRUE(Installed(m, name) == m.originals().at(name)) << name;
      }
    Strings expected = c.installed;
    if (c.fails) {
      Strings table = GameFileNames(true);
      auto failing = std::find(table.begin(), table.end(), c.fails);
      std::size_t size = m.originals().at(c.fails).size();
      for (auto it = table.begin(); it != table.end(); ++it) {
        std::size_t other = m.originals().at(*it).size();
        if (other > size || (other == size && it < failing)) expected.push_back(*it);
      }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(there, expected);
    if (expected.empty()) {
      EXPECT_FALSE(fs::exists(target)) << "refused before anything is made";
    }
  }
}

}  // namespace
