// Uninstalling on the headless desktop with real files: a verified installation from a medium
// of mscompress-made files, then setup /uninstall from the installer's copy in the target
// directory, with a Program Manager that keeps its groups as folders, as Wine's does.
#include <gtest/gtest.h>

#include <functional>

#include "checksum/sum_list.h"
#include "setup/exit_codes.h"
#include "setup/install_files.h"
#include "setup/install_record.h"
#include "setup/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

constexpr int kOk = 1, kYes = 6, kNo = 7;
const char* const kUninstaller = "C:\\DRIFT3D\\UNINSTAL.EXE";
const char* const kCleanupCopy = "C:\\TEMP\\SD3D4242.EXE";

Strings messages(Machine& m) {
  Strings out;
  for (const auto& b : m.desktop().MessageBoxes()) out.push_back(b.caption + ": " + b.text);
  return out;
}

Strings sorted(Strings s) {
  std::sort(s.begin(), s.end());
  return s;
}

// A machine with the game installed from a verified medium, full or minimum, into C:\DRIFT3D
// and the group "DirectX Games"; the Start Menu is C:\MENU\PROGRAMS.
struct Installed {
  Machine m;
  explicit Installed(bool full = true) {
    m.WriteChecksumList();
    fs::create_directories(m.driveC() / "TEMP");
    m.desktop().SetProgramsFolder("C:\\MENU\\PROGRAMS");
    m.ToInstallPage();
    if (!full) m.desktop().Click("MinRadioButton");
    m.desktop().Click("InstallButton").Click("ExitButton");
    EXPECT_EQ(m.Run(), "");
    EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
    m.desktop().Progman().Clear();
  }
  fs::path target() const { return m.driveC() / "DRIFT3D"; }
  fs::path group() const { return m.driveC() / "MENU" / "PROGRAMS" / "DirectX Games"; }
  bool registered() { return m.desktop().Registry().HasKey(sd::kUninstallKey); }
  std::optional<sd::InstallRecord> record() const { return RecordIn(target() / sd::kRecordName); }
  // setup /uninstall from the copy in the target directory, with the given answers.
  int uninstall(std::vector<std::string> args = {"/uninstall"}) {
    std::string stopped;
    int code = m.RunWith(args, kUninstaller, &stopped);
    EXPECT_EQ(stopped, "");
    return code;
  }
  // What the uninstaller's temporary copy does once the uninstaller has ended.
  int cleanup(const sd::headless::ProcessStart& start) {
    // The copy checks the uninstaller that handed it the work while it still runs.
    m.desktop().SetRunningProcess(4242, kUninstaller);
    std::string stopped;
    int code = m.RunWith(start.args, start.program, &stopped);
    EXPECT_EQ(stopped, "");
    return code;
  }
};

TEST(Uninstall, AnInstallationIsRecordedAndRegistered) {
  Installed i;
  Strings expected;
  for (const auto& f : sd::FileList(true)) expected.push_back(f.installed);
  expected.push_back("UNINSTAL.EXE");
  expected.push_back("UNINSTAL.LST");
  EXPECT_EQ(Machine::FilesIn(i.target()), sorted(expected));
  EXPECT_EQ(ReadFile(i.target() / "UNINSTAL.EXE"), "MZ stand-in installer");
  auto record = i.record();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->files.size(), 18u);
  EXPECT_EQ(record->dirs, Strings{"C:\\DRIFT3D"});
  auto& registry = i.m.desktop().Registry();
  EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "UninstallString"),
            "\"C:\\DRIFT3D\\UNINSTAL.EXE\" /uninstall");
  EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "InstallLocation"), "C:\\DRIFT3D");
  EXPECT_EQ(Machine::FilesIn(i.group()), (Strings{"Stardrift 3D.lnk", "Stardrift Help.lnk"}));
}

TEST(Uninstall, RemovesExactlyWhatWasInstalled) {
  Installed i;
  WriteFile(i.target() / "My saved game.sav", "mine");
  i.m.desktop().Answer(kYes).Answer(kOk);
  EXPECT_EQ(i.uninstall(), sd::kExitOk);
  Strings shown = messages(i.m);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            "Confirm: Do you want to remove Stardrift 3D and all of its components from "
            "C:\\DRIFT3D?");
  EXPECT_EQ(shown[1],
            "Information: Stardrift 3D was removed from your computer.\n\n"
            "The folder C:\\DRIFT3D was kept: it still holds My saved game.sav.")
      << "what stayed is named";
  EXPECT_EQ(Machine::FilesIn(i.target()), (Strings{"My saved game.sav", "UNINSTAL.EXE"}))
      << "the user's file stays; the running uninstaller goes after it has ended";
  EXPECT_FALSE(i.registered());
  EXPECT_FALSE(fs::exists(i.group())) << "the group held nothing else";
  EXPECT_EQ(i.m.desktop().Progman().Commands(),
            (Strings{"[ShowGroup(DirectX Games,7)]", "[DeleteItem(Stardrift 3D)]",
                     "[DeleteItem(Stardrift Help)]", "[DeleteGroup(DirectX Games)]"}));

  // The temporary copy finishes the work once this process has ended.
  const auto& starts = i.m.desktop().ProcessStarts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, kCleanupCopy);
  EXPECT_EQ(starts[0].args, Strings{"/cleanup=4242"}) << "what it removes is handed over";
  EXPECT_EQ(ReadFile(i.m.driveC() / "TEMP" / "SD3D4242.EXE"), "MZ stand-in installer");
  EXPECT_NE(ReadFile(i.m.driveC() / "TEMP" / "SD3D4242.TXT")
                .find("\r\nimage " + std::string(kUninstaller)),
            std::string::npos);
  EXPECT_EQ(i.cleanup(starts[0]), sd::kExitOk);
  EXPECT_EQ(i.m.desktop().ProcessWaits(), std::vector<int>{4242});
  EXPECT_EQ(Machine::FilesIn(i.target()), Strings{"My saved game.sav"});
  EXPECT_EQ(Machine::FilesIn(i.m.driveC() / "TEMP"), Strings{"SD3D4242.EXE"})
      << "the hand-off was taken";
  EXPECT_EQ(i.m.desktop().DeletesAtNextStart(), Strings{kCleanupCopy})
      << "the temporary copy goes at the next start";
}

TEST(Uninstall, AnEmptyDirectoryGoesToo) {
  Installed i(false);
  i.m.desktop().Answer(kYes).Answer(kOk);
  EXPECT_EQ(i.uninstall(), sd::kExitOk);
  ASSERT_EQ(i.m.desktop().ProcessStarts().size(), 1u);
  EXPECT_EQ(i.cleanup(i.m.desktop().ProcessStarts()[0]), sd::kExitOk);
  EXPECT_FALSE(fs::exists(i.target()));
  EXPECT_TRUE(fs::exists(i.m.driveC())) << "never more than the installation made";
}

// What is kept on purpose is named, and the uninstall still counts as complete.
TEST(Uninstall, KeepsChangedFilesAndAGroupThatHoldsOtherItems) {
  Installed i;
  WriteFile(i.target() / "Readme.txt", "my notes");
  WriteFile(i.group() / "My tool.lnk", "C:\\TOOLS\\TOOL.EXE");
  i.m.desktop().Answer(kYes).Answer(kOk);
  EXPECT_EQ(i.uninstall(), sd::kExitOk);
  EXPECT_EQ(messages(i.m).back(),
            "Information: Stardrift 3D was removed from your computer.\n\n"
            "These files were changed after the installation and were kept:\n"
            "    C:\\DRIFT3D\\Readme.txt\n\n"
            "The group \"DirectX Games\" was kept: it holds other items.\n\n"
            "The folder C:\\DRIFT3D was kept: it still holds Readme.txt.");
  EXPECT_EQ(ReadFile(i.target() / "Readme.txt"), "my notes");
  EXPECT_EQ(Machine::FilesIn(i.group()), Strings{"My tool.lnk"});
  EXPECT_FALSE(i.registered());
}

TEST(Uninstall, NoMeansNothingIsTouched) {
  Installed i;
  i.m.desktop().Answer(kNo);
  EXPECT_EQ(i.uninstall(), sd::kExitCancelled);
  EXPECT_EQ(Machine::FilesIn(i.target()).size(), 20u);
  EXPECT_TRUE(i.registered());
  EXPECT_TRUE(i.m.desktop().Progman().Executes().empty());
}

TEST(Uninstall, SilentAsksAndShowsNothing) {
  Installed i;
  EXPECT_EQ(i.uninstall({"/uninstall", "/S"}), sd::kExitOk);
  EXPECT_TRUE(messages(i.m).empty());
  EXPECT_FALSE(i.registered());
  EXPECT_EQ(Machine::FilesIn(i.target()), Strings{"UNINSTAL.EXE"});
  EXPECT_EQ(i.m.desktop().ProcessStarts().size(), 1u);
}

// Whatever could not be removed is reported, and stays listed: the record keeps exactly that,
// and the entry and the uninstaller stay so that the uninstall can be run again.
TEST(Uninstall, WhatCannotBeRemovedStaysRecorded) {
  struct Case {
    const char* why;
    std::function<void(Installed&)> arrange;
    std::string failure;  // in the message
    std::size_t files;    // in the record afterwards
    std::size_t items;    // in the record afterwards
  };
  const Case cases[] = {
      {"a read-only file",
       [](Installed& i) { fs::permissions(i.target() / "Wave3.wav", fs::perms::owner_read); },
       "    C:\\DRIFT3D\\Wave3.wav (it cannot be deleted)", 1, 0},
      {"no Program Manager", [](Installed& i) { i.m.desktop().Progman().SetPresent(false); },
       "    the item \"Stardrift 3D\" in the group \"DirectX Games\"\n"
       "    the item \"Stardrift Help\" in the group \"DirectX Games\"",
       0, 2},
      {"the group refused",
       [](Installed& i) { i.m.desktop().Progman().Refuse("[DeleteGroup(DirectX Games)]"); },
       "    the group \"DirectX Games\"", 0, 0},
      {"the registry refuses", [](Installed& i) { i.m.desktop().Registry().SetDeletable(false); },
       "    the entry in the list of installed programs", 0, 0},
  };
  for (const Case& c : cases) {
    Installed i;
    c.arrange(i);
    i.m.desktop().Answer(kYes).Answer(kOk);
    EXPECT_EQ(i.uninstall(), sd::kExitNotAllRemoved) << c.why;
    std::string shown = messages(i.m).back();
    EXPECT_EQ(shown.rfind("Warning: Stardrift 3D could not be removed completely.\n\n"
                          "These could not be removed:\n",
                          0),
              0u)
        << c.why << ": " << shown;
    EXPECT_NE(shown.find(c.failure), std::string::npos) << c.why << ": " << shown;
    EXPECT_TRUE(i.registered()) << c.why;
    EXPECT_TRUE(i.m.desktop().ProcessStarts().empty()) << c.why;
    EXPECT_TRUE(fs::exists(i.target() / "UNINSTAL.EXE")) << c.why;
    auto record = i.record();
    ASSERT_TRUE(record) << c.why;
    EXPECT_EQ(record->files.size(), c.files) << c.why;
    std::size_t items = 0;
    for (const auto& g : record->groups) items += g.items.size();
    EXPECT_EQ(items, c.items) << c.why;
    EXPECT_EQ(record->dirs, Strings{"C:\\DRIFT3D"}) << c.why;
  }
}

TEST(Uninstall, AnItemTheUserRemovedAlreadyIsNoFailure) {
  Installed i;
  fs::remove(i.group() / "Stardrift Help.lnk");
  i.m.desktop().Answer(kYes).Answer(kOk);
  EXPECT_EQ(i.uninstall(), sd::kExitOk);
  EXPECT_FALSE(fs::exists(i.group()));
}

TEST(Uninstall, FromTheMediumItFindsTheInstallationThroughItsEntry) {
  Installed i;
  i.m.desktop().Answer(kYes).Answer(kOk);
  std::string stopped;
  EXPECT_EQ(i.m.RunWith({"/uninstall"}, "D:\\SETUP.EXE", &stopped), sd::kExitOk) << stopped;
  EXPECT_FALSE(fs::exists(i.target())) << "the uninstaller is not running: it goes at once";
  EXPECT_TRUE(i.m.desktop().ProcessStarts().empty());
}

TEST(Uninstall, WithoutATemporaryCopyTheRestGoesAtTheNextStart) {
  Installed i;
  i.m.desktop().SetProcessesStart(false);
  i.m.desktop().Answer(kYes).Answer(kOk);
  EXPECT_EQ(i.uninstall(), sd::kExitOk);
  EXPECT_EQ(i.m.desktop().DeletesAtNextStart(), (Strings{kUninstaller, "C:\\DRIFT3D"}));
  EXPECT_FALSE(fs::exists(i.m.driveC() / "TEMP" / "SD3D4242.EXE")) << "no copy left behind";
}

TEST(Uninstall, NothingToRemove) {
  struct Case {
    const char* why;
    std::function<void(Installed&)> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"no record", [](Installed& i) { fs::remove(i.target() / "UNINSTAL.LST"); },
       "Warning: Stardrift 3D is not installed here"},
      {"a damaged record",
       [](Installed& i) { WriteFile(i.target() / "UNINSTAL.LST", "item before its group\r\n"); },
       "Warning: Stardrift 3D cannot be removed: its installation record "
       "C:\\DRIFT3D\\UNINSTAL.LST is damaged or not its own (it is not an installation "
       "record). Nothing was removed."},
  };
  for (const Case& c : cases) {
    Installed i;
    c.arrange(i);
    i.m.desktop().Answer(kOk);
    EXPECT_EQ(i.uninstall(), sd::kExitNotInstalled) << c.why;
    EXPECT_EQ(messages(i.m).back().rfind(c.message, 0), 0u)
        << c.why << ": " << messages(i.m).back();
    EXPECT_EQ(Machine::FilesIn(i.target()).size(), c.why == std::string("no record") ? 19u : 20u)
        << c.why << ": nothing removed";
  }
}

}  // namespace
