// What a completed installation from a verified medium leaves to undo it, on the headless
// desktop with real files: the record in the target directory, the installer's copy beside it
// and the entry in the list of installed programs; and how the run ends when one cannot be made.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "checksum/sum_list.h"
#include "setup/install/files.h"
#include "setup/pages/install.h"
#include "setup/process/exit_codes.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kInstaller = "MZ stand-in installer";  // the fixture's D:\SETUP.EXE

std::optional<sd::InstallRecord> recordIn(const fs::path& dir) {
  return RecordIn(dir / sd::kRecordName);
}

std::uint32_t estimatedSize(Machine& m) {
  auto value = m.desktop().System().Registry().Value(sd::kUninstallKey, "EstimatedSize");
  return value ? std::get<std::uint32_t>(value->data) : 0;
}

std::optional<std::string> location(Machine& m) {
  return m.desktop().System().Registry().ReadString(sd::kUninstallKey, "InstallLocation");
}

// Runs the install page once, into `dir` when given, with every message answered OK.
std::string installFromThePage(Machine& m, bool full, const std::string& dir = "") {
  m.ToInstallPage();
  if (!full) m.desktop().Click("MinRadioButton");
  if (!dir.empty())
    m.desktop().Do("type the target", [dir] { InstallForm->DirName->SetText(dir); });
  m.desktop().Click("InstallButton").Answer(kOk).Click("ExitButton");
  std::string stopped;
  std::string log = m.RunLogged({}, &stopped);
  EXPECT_EQ(stopped, "");
  return log;
}

TEST(Registration, ACompletedVerifiedRunRecordsCopiesAndRegistersItself) {
  Machine m;
  m.WriteChecksumList();
  std::string log = installFromThePage(m, true, "C:\\GAMES\\DRIFT3D");
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
  fs::path target = m.driveC() / "GAMES" / "DRIFT3D";

  auto record = recordIn(target);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->files.size(), 18u);
  for (std::size_t i = 0; i < 18; ++i) {
    const std::string& name = sd::FileList(true)[i].installed;
    EXPECT_EQ(record->files[i].name, name);
    EXPECT_EQ(record->files[i].sha256, checksum::Sha256Of(m.originals().at(name))) << name;
  }
  EXPECT_EQ(record->dirs, (Strings{"C:\\GAMES", "C:\\GAMES\\DRIFT3D"})) << "both levels were made";
  ASSERT_EQ(record->groups.size(), 1u);
  EXPECT_EQ(record->groups[0].name, "DirectX Games");
  EXPECT_EQ(record->groups[0].items, (Strings{"Stardrift 3D", "Stardrift Help"}));
  EXPECT_EQ(ReadFile(target / sd::kUninstallerName), kInstaller);

  // The size counts the game's files, the record and the uninstaller, in KiB rounded up.
  std::uint64_t bytes = fs::file_size(target / sd::kRecordName) + std::string(kInstaller).size();
  for (const auto& [name, data] : m.originals()) bytes += data.size();
  EXPECT_EQ(estimatedSize(m), (bytes + 1023) / 1024);
  EXPECT_EQ(location(m), "C:\\GAMES\\DRIFT3D");
  EXPECT_EQ(m.desktop().System().Registry().ReadString(sd::kUninstallKey, "DisplayName"),
            "Stardrift 3D")
      << "complete";

  // In order: the entry before anything is made, the record and the uninstaller as soon as the
  // directory is there, and the entry's mark gone once the items are in place.
  Strings steps = {
      "Registered the uninstall entry " + std::string(sd::kUninstallKey) + " as incomplete\r\n",
      "Made the target directory C:\\GAMES\\DRIFT3D\r\n",
      "Recorded the installation in C:\\GAMES\\DRIFT3D\\UNINSTAL.LST\r\n",
      "Copied the installer to C:\\GAMES\\DRIFT3D\\UNINSTAL.EXE\r\n",
      "Installed D:\\Drift3d.ex_ as ",
      "Program Manager: [AddItem(C:\\GAMES\\DRIFT3D\\DRIFT3D.HLP,Stardrift Help)]\r\n",
      "Registered the uninstall entry " + std::string(sd::kUninstallKey) + "\r\n",
      "Installation complete\r\n",
  };
  std::size_t at = 0;
  for (const std::string& step : steps) {
    std::size_t next = log.find(step, at);
    ASSERT_NE(next, std::string::npos) << step << "\n--- in order in ---\n" << log;
    at = next;
  }
}

TEST(Registration, AMediumWithoutAChecksumListRegistersNothing) {
  Machine m;
  installFromThePage(m, true);
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
  EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D" / sd::kRecordName));
  EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D" / sd::kUninstallerName));
  EXPECT_FALSE(m.desktop().System().Registry().HasKey(sd::kUninstallKey));
}

TEST(Registration, IntoTheRootAndIntoADirectoryThatWasThere) {
  Machine root;
  root.WriteChecksumList();
  installFromThePage(root, false, "C:\\");
  auto record = recordIn(root.driveC());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->files.size(), 17u);
  EXPECT_TRUE(record->dirs.empty()) << "the root is never made, nor removed";
  EXPECT_EQ(ReadFile(root.driveC() / sd::kUninstallerName), kInstaller);
  EXPECT_EQ(location(root), "C:\\");

  Machine there;
  there.WriteChecksumList();
  fs::create_directories(there.driveC() / "DRIFT3D");
  installFromThePage(there, true);
  record = recordIn(there.driveC() / "DRIFT3D");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->dirs.empty()) << "a directory that was there is not the installation's";
}

TEST(Registration, ARunOverAnEarlierInstallationUpdatesTheRecord) {
  Machine m;
  m.WriteChecksumList();
  ASSERT_EQ(m.RunWith({"/S"}), sd::kExitOk);
  m.desktop().System().DeleteRegistryKey(sd::kUninstallKey);
  ASSERT_EQ(m.RunWith({"/S", "/MIN", "/GROUP=Games"}), sd::kExitOk);
  auto record = recordIn(m.driveC() / "DRIFT3D");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->files.size(), 18u) << "the help file of the first run stays recorded";
  EXPECT_EQ(record->dirs, Strings{"C:\\DRIFT3D"}) << "made by the first run";
  ASSERT_EQ(record->groups.size(), 2u);
  EXPECT_EQ(record->groups[0].name, "Games");
  EXPECT_EQ(record->groups[0].items, Strings{"Stardrift 3D"});
  EXPECT_EQ(record->groups[1].name, "DirectX Games");
  EXPECT_TRUE(m.desktop().System().Registry().HasKey(sd::kUninstallKey))
      << "the entry is written again";
}

// Each step is complete before the next: a failed one leaves the later ones undone, and
// nothing of the game is made. An entry that would tell of nothing goes again.
TEST(Registration, FailuresEndTheRunWithTheRegistrationError) {
  struct Case {
    const char* why;
    std::function<void(Machine&)> arrange;
    bool copied;  // the installer's copy is in place afterwards
    bool entry;   // the entry is left, marked incomplete, for the record it offers
  };
  auto readOnly = [](Machine& m, const char* name, const std::string& data) {
    WriteFile(m.driveC() / "DRIFT3D" / name, data);
    fs::permissions(m.driveC() / "DRIFT3D" / name, fs::perms::owner_read);
  };
  const Case cases[] = {
      {"the record cannot be written",
       [&](Machine& m) { readOnly(m, sd::kRecordName, "not a record\r\n"); }, false, false},
      {"the installer cannot be copied",
       [&](Machine& m) { readOnly(m, sd::kUninstallerName, "earlier"); }, false, true},
      {"the registry refuses the entry",
       [](Machine& m) { m.desktop().System().Registry().SetWritable(false); }, false, false},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    c.arrange(m);
    installFromThePage(m, true);
    std::vector<std::string> shown;
    for (const auto& b : m.desktop().MessageBoxes()) shown.push_back(b.caption + ": " + b.text);
    EXPECT_EQ(shown, Strings{"Information: ERROR Could not register the uninstall!!"}) << c.why;
    ExpectFailureExit(m, "ERROR Could not register the uninstall!!", c.why);
    EXPECT_EQ(ReadFile(m.driveC() / "DRIFT3D" / sd::kUninstallerName) == kInstaller, c.copied)
        << c.why;
    EXPECT_EQ(m.desktop().System().Registry().HasKey(sd::kUninstallKey), c.entry) << c.why;
    EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << c.why;
    EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D" / "Drift3d.exe")) << c.why;
  }
}

// An entry whose InstallLocation is not text (REG_DWORD here; REG_BINARY, REG_MULTI_SZ and
// REG_EXPAND_SZ under Wine) is neither free nor trusted: it stays as it was, and an installation
// into a new folder takes the next key.
TEST(Registration, AnEntryWhoseLocationIsNoTextIsKept) {
  Machine m;
  m.WriteChecksumList();
  auto& registry = m.desktop().System().Registry();
  ASSERT_TRUE(registry.Write(sd::kUninstallKey, {{"InstallLocation", std::uint32_t{7}},
                                                 {"DisplayName", std::string("Another program")}}));
  std::string stopped;
  ASSERT_EQ(m.RunWith({"/S"}, "", &stopped), sd::kExitOk) << stopped;
  std::string second = std::string(sd::kUninstallKey) + "-2";
  EXPECT_EQ(registry.ReadString(second, "InstallLocation"), "C:\\DRIFT3D");
  auto kept = registry.Value(sd::kUninstallKey, "InstallLocation");
  ASSERT_TRUE(kept);
  EXPECT_EQ(std::get<std::uint32_t>(kept->data), 7u) << "the other entry is not taken over";
  EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "DisplayName"), "Another program");
}

}  // namespace
