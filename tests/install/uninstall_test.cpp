// Uninstalling on the headless desktop with real files: a verified installation from a medium
// of mscompress-made files, then setup /uninstall from the installer's copy in the target
// directory, with a Program Manager that keeps its groups as folders, as Wine's does.
#include <gtest/gtest.h>

#include <functional>

#include "checksum/sum_list.h"
#include "setup/install/files.h"
#include "setup/process/exit_codes.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kUninstaller = "C:\\DRIFT3D\\UNINSTAL.EXE";
const char* const kCleanupCopy = "T:\\TEMP\\SD3D4242.EXE";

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
// and the group "DirectX Games"; the Start Menu is C:\MENU\PROGRAMS. The temporary folder is
// T:\TEMP, on a drive of its own: the uninstaller cannot move itself there, and hands its last
// steps to a temporary copy (the same drive: FromItsOwnCopyEverythingIsGoneWhenItEnds).
struct Installed {
  Machine m;
  explicit Installed(bool full = true) {
    m.WriteChecksumList();
    fs::create_directories(temp());
    m.desktop().Drives().Map('T', (m.root() / "T").string());
    m.desktop().System().SetTempDirectory("T:\\TEMP\\");
    m.desktop().SetProgramsFolder("C:\\MENU\\PROGRAMS");
    m.ToInstallPage();
    if (!full) m.desktop().Click("MinRadioButton");
    m.desktop().Click("InstallButton").Click("ExitButton");
    EXPECT_EQ(m.Run(), "");
    EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
    m.desktop().Progman().Clear();
  }
  fs::path target() const { return m.driveC() / "DRIFT3D"; }
  fs::path temp() const { return m.root() / "T" / "TEMP"; }
  fs::path group() const { return m.driveC() / "MENU" / "PROGRAMS" / "DirectX Games"; }
  bool registered() { return m.desktop().System().Registry().HasKey(sd::kUninstallKey); }
  // Listed, until the uninstaller's copy has removed the rest, as an incomplete installation.
  bool listedIncomplete() {
    return m.desktop().System().Registry().ReadString(sd::kUninstallKey, "DisplayName") ==
           std::optional<std::string>(sd::kIncompleteDisplayName);
  }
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
    m.desktop().System().SetRunningProcess(4242, kUninstaller);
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
  auto& registry = i.m.desktop().System().Registry();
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
  EXPECT_EQ(Machine::FilesIn(i.target()),
            (Strings{"My saved game.sav", "UNINSTAL.EXE", "UNINSTAL.LST"}))
      << "the user's file stays; the running uninstaller and its record go after it has ended";
  EXPECT_TRUE(i.listedIncomplete()) << "listed until they are gone";
  EXPECT_FALSE(fs::exists(i.group())) << "the group held nothing else";
  EXPECT_EQ(i.m.desktop().Progman().Commands(),
            (Strings{"[ShowGroup(DirectX Games,7)]", "[DeleteItem(Stardrift 3D)]",
                     "[DeleteItem(Stardrift Help)]", "[DeleteGroup(DirectX Games)]"}));

  // The temporary copy finishes the work once this process has ended.
  const auto& starts = i.m.desktop().System().ProcessStarts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, kCleanupCopy);
  EXPECT_EQ(starts[0].args, Strings{"/cleanup=4242"}) << "what it removes is handed over";
  EXPECT_EQ(ReadFile(i.temp() / "SD3D4242.EXE"), "MZ stand-in installer");
  EXPECT_NE(ReadFile(i.temp() / "SD3D4242.TXT").find("\r\nimage " + std::string(kUninstaller)),
            std::string::npos);
  // The uninstaller waited for its copy to take the hand-off, in short steps.
  const auto& waits = i.m.desktop().System().ProcessWaits();
  const auto& waitTimes = i.m.desktop().System().ProcessWaitTimes();
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits, std::vector<int>(waits.size(), sd::headless::FakeSystem::kFirstStartedId));
  EXPECT_EQ(waitTimes.front(), 5) << "the first look comes soon after the copy's start";
  std::size_t before = waits.size();
  EXPECT_EQ(i.cleanup(starts[0]), sd::kExitOk);
  EXPECT_EQ(std::vector<int>(waits.begin() + static_cast<long>(before), waits.end()),
            std::vector<int>{4242});
  EXPECT_EQ(std::vector<int>(waitTimes.begin() + static_cast<long>(before), waitTimes.end()),
            std::vector<int>{-1})
      << "for as long as the uninstaller runs: its last box may stay open for hours";
  EXPECT_EQ(Machine::FilesIn(i.target()), Strings{"My saved game.sav"});
  EXPECT_FALSE(i.registered());
  EXPECT_EQ(Machine::FilesIn(i.temp()), Strings{"SD3D4242.EXE"}) << "the hand-off was taken";
  EXPECT_EQ(i.m.desktop().System().DeletesAtNextStart(),
            (Strings{"T:\\TEMP\\SD3D4242.OLD", "T:\\TEMP\\SD3D4242.TXT.~", "T:\\TEMP\\SD3D4242.TXT",
                     "T:\\TEMP\\SD3D4242.EXE.~", kCleanupCopy}))
      << "the moved uninstaller's name (it could not be moved), the temporary copy and its "
         "hand-off go at the next start, given before they were written";
}

// A record without its uninstaller's line, started as that uninstaller whose file is gone
// already (renamed away while it runs): nothing of it is left to move, and the rest goes.
TEST(Uninstall, ARunningUninstallerWhoseFileIsGoneAndUnrecordedRemovesTheRest) {
  Installed i;
  std::string text = ReadFile(i.target() / sd::kRecordName);
  std::string kept;
  int lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at) + 2;
    std::string line = text.substr(at, end - at);
    at = end;
    if (line.rfind("uninstaller ", 0) == 0) continue;
    // The end line counts the lines above it, the header among them.
    if (line.rfind("end ", 0) == 0)
      line = "end " + std::to_string(lines) + "\r\n";
    else
      ++lines;
    kept += line;
  }
  WriteFile(i.target() / sd::kRecordName, kept);
  fs::remove(i.target() / sd::kUninstallerName);
  EXPECT_EQ(i.uninstall({"/uninstall", "/S"}), sd::kExitOk);
  EXPECT_FALSE(fs::exists(i.target()));
  EXPECT_FALSE(i.registered());
}

TEST(Uninstall, AnEmptyDirectoryGoesToo) {
  Installed i(false);
  i.m.desktop().Answer(kYes).Answer(kOk);
  EXPECT_EQ(i.uninstall(), sd::kExitOk);
  ASSERT_EQ(i.m.desktop().System().ProcessStarts().size(), 1u);
  EXPECT_EQ(i.cleanup(i.m.desktop().System().ProcessStarts()[0]), sd::kExitOk);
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
  ASSERT_EQ(i.m.desktop().System().ProcessStarts().size(), 1u);
  EXPECT_EQ(i.cleanup(i.m.desktop().System().ProcessStarts()[0]), sd::kExitOk);
  EXPECT_FALSE(i.registered());
  EXPECT_EQ(Machine::FilesIn(i.target()), Strings{"Readme.txt"});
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
  EXPECT_TRUE(i.listedIncomplete());
  EXPECT_EQ(Machine::FilesIn(i.target()), (Strings{"UNINSTAL.EXE", "UNINSTAL.LST"}));
  ASSERT_EQ(i.m.desktop().System().ProcessStarts().size(), 1u);
  EXPECT_EQ(i.cleanup(i.m.desktop().System().ProcessStarts()[0]), sd::kExitOk);
  EXPECT_FALSE(i.registered());
  EXPECT_FALSE(fs::exists(i.target()));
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
      {"a delete that reports success and leaves the file",
       [](Installed& i) { i.m.desktop().Files().SetDeletesThatLie("C:\\DRIFT3D\\Wave3.wav"); },
       "    C:\\DRIFT3D\\Wave3.wav (it is still there after the system reported it deleted)", 1, 0},
      {"a file the running game holds open",
       [](Installed& i) { i.m.desktop().Files().SetHeld("C:\\DRIFT3D\\Drift3d.exe"); },
       "    C:\\DRIFT3D\\Drift3d.exe (it is in use)\n", 1, 0},
      {"no Program Manager", [](Installed& i) { i.m.desktop().Progman().SetPresent(false); },
       "    the item \"Stardrift 3D\" in the group \"DirectX Games\"\n"
       "    the item \"Stardrift Help\" in the group \"DirectX Games\"",
       0, 2},
      {"the group refused",
       [](Installed& i) { i.m.desktop().Progman().Refuse("[DeleteGroup(DirectX Games)]"); },
       "    the group \"DirectX Games\"", 0, 0},
      // The entry is rewritten in place, marked incomplete, before anything it offers goes.
      {"the registry refuses",
       [](Installed& i) { i.m.desktop().System().Registry().SetWritable(false); },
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
    EXPECT_TRUE(i.m.desktop().System().ProcessStarts().empty()) << c.why;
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

// A registry that writes but will not delete: the entry, rewritten as incomplete before the rest
// goes, is the one thing left, and stays listed so. Removing the rest itself (run from the
// medium), the uninstall tells it and ends with 10; removing it through the temporary copy, the
// copy ends with 10. Once the registry deletes again, the next uninstall removes the entry.
TEST(Uninstall, AnEntryTheRegistryWillNotDeleteStaysListedAsIncomplete) {
  for (bool throughTheCopy : {false, true}) {
    const char* route = throughTheCopy ? "through the temporary copy" : "from the medium";
    Installed i;
    auto& registry = i.m.desktop().System().Registry();
    registry.SetDeletable(false);
    i.m.desktop().Answer(kYes).Answer(kOk);
    std::string stopped;
    if (throughTheCopy) {
      EXPECT_EQ(i.uninstall(), sd::kExitOk) << route;
      const auto& starts = i.m.desktop().System().ProcessStarts();
      ASSERT_EQ(starts.size(), 1u) << route;
      EXPECT_EQ(i.cleanup(starts[0]), sd::kExitNotAllRemoved) << route;
    } else {
      EXPECT_EQ(i.m.RunWith({"/uninstall"}, "D:\\SETUP.EXE", &stopped), sd::kExitNotAllRemoved)
          << route << stopped;
      std::string shown = messages(i.m).back();
      EXPECT_EQ(shown,
                "Warning: Stardrift 3D could not be removed completely.\n\n"
                "These could not be removed:\n"
                "    the entry in the list of installed programs\n\n"
                "What remains is still listed with the installed programs: remove it from there "
                "again once the cause is mended.")
          << route;
    }
    EXPECT_FALSE(fs::exists(i.target())) << route << ": everything else went";
    EXPECT_TRUE(i.listedIncomplete()) << route << ": listed as what it is";

    registry.SetDeletable(true);
    i.m.desktop().Answer(kYes).Answer(kOk);
    EXPECT_EQ(i.m.RunWith({"/uninstall"}, "D:\\SETUP.EXE", &stopped), sd::kExitOk)
        << route << stopped;
    EXPECT_FALSE(i.registered()) << route;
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
  EXPECT_TRUE(i.m.desktop().System().ProcessStarts().empty());
}

// Nothing of the installation is given to the system's next start: a later installation into
// the same folder would lose its uninstaller to it. An uninstaller that can neither move itself
// to the temporary folder (another drive) nor hand its last steps to its temporary copy stays,
// says so, ends with exit 10, and stays listed with its record, so that the uninstall can be
// run again.
TEST(Uninstall, AnUninstallerThatCannotRemoveItselfSaysSo) {
  struct Case {
    const char* why;
    bool copyStarts;
    bool nextStart;
  };
  const Case cases[] = {
      {"the copy cannot start, and the next start would take it", false, true},
      {"the copy cannot start, and the next start refuses", false, false},
      {"the copy ends without taking the hand-off", true, true},
  };
  for (const Case& c : cases) {
    std::string why = c.why;
    Installed i;
    i.m.desktop().System().SetProcessesStart(c.copyStarts);
    i.m.desktop().System().SetStartedProcessesRun(false);
    i.m.desktop().System().SetDeletesAtNextStart(c.nextStart);
    i.m.desktop().Answer(kYes).Answer(kOk);
    EXPECT_EQ(i.uninstall(), sd::kExitNotAllRemoved) << why;
    EXPECT_NE(messages(i.m).back().find("    C:\\DRIFT3D\\UNINSTAL.EXE (the running uninstaller "
                                        "cannot remove itself"),
              std::string::npos)
        << why << ": " << messages(i.m).back();
    for (const std::string& path : i.m.desktop().System().DeletesAtNextStart())
      EXPECT_EQ(path.rfind("T:\\TEMP\\", 0), 0u) << why << ": " << path;
    EXPECT_TRUE(i.listedIncomplete()) << why;
    auto record = i.record();
    ASSERT_TRUE(record) << why << ": the record stays beside it";
    EXPECT_TRUE(record->files.empty()) << why << ": the files are gone";
    EXPECT_EQ(record->dirs, Strings{"C:\\DRIFT3D"}) << why;
    EXPECT_TRUE(record->uninstaller) << why;
    EXPECT_FALSE(fs::exists(i.temp() / "SD3D4242.EXE")) << why << ": no copy left behind";
    EXPECT_FALSE(fs::exists(i.temp() / "SD3D4242.TXT")) << why << ": no hand-off either";
  }
}

// Run from its own copy with the temporary folder on the same drive, the uninstaller moves its
// running file there: when it ends, the folder, the record, the uninstaller and the entry are
// gone, nothing is left for a copy to do, and only the moved file goes at the next start.
TEST(Uninstall, FromItsOwnCopyEverythingIsGoneWhenItEnds) {
  struct Case {
    const char* why;
    bool nextStart;
  };
  const Case cases[] = {
      {"the next start removes the moved file", true},
      {"the next start refuses: the moved file stays in the temporary folder", false},
  };
  for (const Case& c : cases) {
    Installed i;
    fs::create_directories(i.m.driveC() / "TEMP");
    i.m.desktop().System().SetTempDirectory("C:\\TEMP\\");
    i.m.desktop().System().SetDeletesAtNextStart(c.nextStart);
    EXPECT_EQ(i.uninstall({"/uninstall", "/S"}), sd::kExitOk) << c.why;
    EXPECT_FALSE(fs::exists(i.target())) << c.why;
    EXPECT_FALSE(i.registered()) << c.why;
    EXPECT_TRUE(i.m.desktop().System().ProcessStarts().empty()) << c.why;
    EXPECT_EQ(i.m.desktop().System().DeletesAtNextStart(),
              c.nextStart ? Strings{"C:\\TEMP\\SD3D4242.OLD"} : Strings{})
        << c.why;
    EXPECT_EQ(ReadFile(i.m.driveC() / "TEMP" / "SD3D4242.OLD"), "MZ stand-in installer") << c.why;
  }
}

// A group's folder goes only when this installation made it, and never one the system keeps:
// an empty folder of the group's name that was there before the install stays, as does the
// user's StartUp folder named by an older record; an older record that says neither keeps
// today's rule (removed when empty).
TEST(Uninstall, OnlyAGroupFolderItMadeIsRemoved) {
  struct Case {
    const char* why;
    const char* group;
    bool folderBefore;
    bool olderRecord;  // the record rewritten without its folder line
    bool folderAfter;
  };
  const Case cases[] = {
      {"made by the installation", "DirectX Games", false, false, false},
      {"there before, empty", "DirectX Games", true, false, true},
      {"an older record, the folder made", "DirectX Games", false, true, false},
      {"an older record naming the StartUp folder", "StartUp", true, true, true},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    fs::create_directories(m.driveC() / "TEMP");
    fs::path folder = m.programs() / c.group;
    if (c.folderBefore) fs::create_directories(folder);
    std::string stopped;
    // StartUp is refused as a group; an older installer took it.
    std::string group = c.olderRecord && std::string(c.group) == "StartUp" ? "G" : c.group;
    ASSERT_EQ(m.RunWith({"/S", "/GROUP=" + group}, "", &stopped), sd::kExitOk) << c.why << stopped;
    fs::path recordFile = m.driveC() / "DRIFT3D" / sd::kRecordName;
    auto record = RecordIn(recordFile);
    ASSERT_TRUE(record) << c.why;
    EXPECT_EQ(record->groups[0].folder,
              c.folderBefore && group == c.group ? sd::GroupFolder::Existed : sd::GroupFolder::Made)
        << c.why;
    if (c.olderRecord) {
      if (group != c.group) {
        fs::rename(m.programs() / group / "Stardrift 3D.lnk", folder / "Stardrift 3D.lnk");
        fs::rename(m.programs() / group / "Stardrift Help.lnk", folder / "Stardrift Help.lnk");
        fs::remove(m.programs() / group);
      }
      record->groups[0] = {c.group, record->groups[0].items, sd::GroupFolder::Unknown};
      WriteFile(recordFile, record->Text("C:\\DRIFT3D"));
    }
    EXPECT_EQ(m.RunWith({"/uninstall", "/S"}, kUninstaller, &stopped), sd::kExitOk)
        << c.why << stopped;
    EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D")) << c.why;
    EXPECT_FALSE(fs::exists(folder / "Stardrift 3D.lnk")) << c.why << ": its links go";
    EXPECT_EQ(fs::exists(folder), c.folderAfter) << c.why;
  }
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

// The record's text with one more line before its end line, the count mended to match: a
// forgery that passes every check of the frame.
std::string withLine(const std::string& record, const std::string& line) {
  std::size_t end = record.rfind("end ");
  int count = std::stoi(record.substr(end + 4)) + 1;
  return record.substr(0, end) + line + "\r\nend " + std::to_string(count) + "\r\n";
}

// Hostile records and entries. Each is refused with exit 9 before anything is touched: the
// installation stays whole and listed, and nothing outside it is touched either.
TEST(Uninstall, HostileRecordsAndEntriesTouchNothing) {
  struct Case {
    const char* what;
    std::function<void(Installed&, const std::string& record)> arrange;
    const char* exe = kUninstaller;
  };
  const std::string sum = "file " + checksum::FormatFileSum({"", 4, checksum::Sha256Of("mine")});
  auto setRecord = [](Installed& i, const std::string& text) {
    WriteFile(i.target() / "UNINSTAL.LST", text);
  };
  auto point = [](Installed& i, const std::string& location) {
    i.m.desktop().System().Registry().Write(sd::kUninstallKey, {{"InstallLocation", location}});
  };
  const Case cases[] = {
      {"a line appended",
       [&](Installed& i, const std::string& r) {
         setRecord(i, r + sum + "..\\victim\\a.txt\r\n");
       }},
      {"traversal",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, sum + "..\\victim\\a.txt"));
       }},
      {"traversal through a level, another case",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, sum + "Sub\\..\\..\\VICTIM\\W.INI"));
       }},
      {"forward slashes",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, sum + "../victim/a.txt"));
       }},
      {"a dot level",
       [&](Installed& i, const std::string& r) { setRecord(i, withLine(r, sum + ".\\a.txt")); }},
      {"another drive",
       [&](Installed& i, const std::string& r) { setRecord(i, withLine(r, sum + "E:\\a.txt")); }},
      {"a UNC path",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, sum + "\\\\server\\share\\a.txt"));
       }},
      {"a long path prefix",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, sum + "\\\\?\\C:\\victim\\a.txt"));
       }},
      {"a trailing dot",
       [&](Installed& i, const std::string& r) { setRecord(i, withLine(r, sum + "Readme.txt.")); }},
      {"dir C:\\emptyuser",
       [&](Installed& i, const std::string& r) { setRecord(i, withLine(r, "dir C:\\emptyuser")); }},
      {"dir C:\\emptyuser in a short name",
       [&](Installed& i, const std::string& r) { setRecord(i, withLine(r, "dir C:\\EMPTYU~1")); }},
      {"item ..\\Other",
       [&](Installed& i, const std::string& r) {
         std::string text = r;
         text.replace(text.find("item Stardrift Help"), 19, "item ..\\Other");
         setRecord(i, text);
       }},
      {"an empty record", [&](Installed& i, const std::string&) { setRecord(i, ""); }},
      {"a truncated record",
       [&](Installed& i, const std::string& r) { setRecord(i, r.substr(0, r.size() / 2)); }},
      {"a record without its end line",
       [&](Installed& i, const std::string& r) { setRecord(i, r.substr(0, r.rfind("end "))); }},
      {"a duplicate line",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, r.substr(r.find("file "),
                                           r.find("\r\n", r.find("file ")) - r.find("file "))));
       }},
      {"a huge line",
       [&](Installed& i, const std::string& r) {
         setRecord(i, withLine(r, "group " + std::string(5000, 'G')));
       }},
      {"another directory's record",
       [&](Installed& i, const std::string& r) {
         std::string text = r;
         text.replace(text.find("location C:\\DRIFT3D"), 19, "location C:\\VICTIM");
         setRecord(i, text);
       }},
      // Through the link every file would be reached, each of them no link itself.
      {"a record naming its folder by a link to it",
       [&](Installed& i, const std::string& r) {
         fs::create_directory_symlink("DRIFT3D", i.m.driveC() / "LINK");
         std::string text = r;
         text.replace(text.find("location C:\\DRIFT3D"), 19, "location C:\\LINK");
         text.replace(text.find("dir C:\\DRIFT3D"), 14, "dir C:\\LINK");
         setRecord(i, text);
       }},
      {"an entry pointing at another program's folder with an empty record",
       [&](Installed& i, const std::string&) {
         fs::remove(i.target() / "UNINSTAL.LST");
         WriteFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.EXE", "another program's uninstaller");
         WriteFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.LST", "");
         point(i, "C:\\OTHERPRG");
       },
       "D:\\SETUP.EXE"},
      {"an entry pointing at another program's folder with this record",
       [&](Installed& i, const std::string& r) {
         fs::remove(i.target() / "UNINSTAL.LST");
         WriteFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.EXE", "another program's uninstaller");
         WriteFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.LST", r);
         point(i, "C:\\OTHERPRG");
       },
       "D:\\SETUP.EXE"},
      {"an entry whose location climbs out",
       [&](Installed& i, const std::string& r) {
         fs::remove(i.target() / "UNINSTAL.LST");
         WriteFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.EXE", "another program's uninstaller");
         WriteFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.LST", r);
         point(i, "C:\\DRIFT3D\\..\\OTHERPRG");
       },
       "D:\\SETUP.EXE"},
  };
  for (const Case& c : cases) {
    Installed i;
    std::string record = ReadFile(i.target() / "UNINSTAL.LST");
    WriteFile(i.m.driveC() / "victim" / "a.txt", "mine");
    WriteFile(i.m.driveC() / "VICTIM" / "W.INI", "mine");
    WriteFile(i.m.driveC() / "MENU" / "PROGRAMS" / "Other.lnk", "C:\\OTHER\\OTHER.EXE");
    fs::create_directories(i.m.driveC() / "emptyuser");
    c.arrange(i, record);
    auto before = Machine::FilesIn(i.target());
    std::string stopped;
    EXPECT_EQ(i.m.RunWith({"/uninstall", "/S"}, c.exe, &stopped), sd::kExitNotInstalled) << c.what;
    EXPECT_EQ(Machine::FilesIn(i.target()), before) << c.what << ": the installation is whole";
    EXPECT_EQ(Machine::FilesIn(i.group()), (Strings{"Stardrift 3D.lnk", "Stardrift Help.lnk"}))
        << c.what;
    EXPECT_TRUE(i.m.desktop().Progman().Executes().empty()) << c.what;
    EXPECT_TRUE(i.registered()) << c.what << ": still listed";
    EXPECT_TRUE(fs::exists(i.m.driveC() / "victim" / "a.txt")) << c.what;
    EXPECT_TRUE(fs::exists(i.m.driveC() / "VICTIM" / "W.INI")) << c.what;
    EXPECT_TRUE(fs::exists(i.m.driveC() / "MENU" / "PROGRAMS" / "Other.lnk")) << c.what;
    EXPECT_TRUE(fs::exists(i.m.driveC() / "emptyuser")) << c.what;
    if (fs::exists(i.m.driveC() / "OTHERPRG")) {
      EXPECT_EQ(ReadFile(i.m.driveC() / "OTHERPRG" / "UNINSTAL.EXE"),
                "another program's uninstaller")
          << c.what;
    }
    EXPECT_TRUE(i.m.desktop().System().ProcessStarts().empty()) << c.what;
  }
}

// Only the uninstaller this installation wrote goes; another one in its place is kept and named.
TEST(Uninstall, AnUninstallerOfOtherContentIsKept) {
  Installed i;
  WriteFile(i.target() / "UNINSTAL.EXE", "replaced by someone");
  std::string stopped;
  EXPECT_EQ(i.m.RunWith({"/uninstall", "/S"}, "D:\\SETUP.EXE", &stopped), sd::kExitOk);
  EXPECT_EQ(ReadFile(i.target() / "UNINSTAL.EXE"), "replaced by someone");
  EXPECT_FALSE(i.registered());
}

// Two installations side by side, removed in either order: each uninstall removes its own
// files and entry and leaves the other's whole. The group's items are the later installation's
// (its AddItem replaced the links), so only that one's uninstall removes them.
TEST(Uninstall, TwoInstallationsAreRemovedInEitherOrder) {
  const char* const kA = "C:\\D3A";
  const char* const kB = "C:\\D3B";
  for (bool laterFirst : {false, true}) {
    std::string order = laterFirst ? "B then A" : "A then B";
    Machine m;
    m.WriteChecksumList();
    fs::create_directories(m.driveC() / "TEMP");
    m.desktop().SetProgramsFolder("C:\\MENU\\PROGRAMS");
    std::string stopped;
    ASSERT_EQ(m.RunWith({"/S", std::string("/D=") + kA}, "", &stopped), sd::kExitOk) << stopped;
    ASSERT_EQ(m.RunWith({"/S", std::string("/D=") + kB}, "", &stopped), sd::kExitOk) << stopped;
    auto& registry = m.desktop().System().Registry();
    std::string keyB = std::string(sd::kUninstallKey) + "-2";
    EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "InstallLocation"), kA) << order;
    EXPECT_EQ(registry.ReadString(keyB, "InstallLocation"), kB)
        << order << ": the second installation has an entry of its own";
    EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "DisplayName"), "Stardrift 3D");
    EXPECT_EQ(registry.ReadString(keyB, "DisplayName"), "Stardrift 3D (C:\\D3B)");
    fs::path group = m.driveC() / "MENU" / "PROGRAMS" / "DirectX Games";
    fs::path a = m.driveC() / "D3A", b = m.driveC() / "D3B";

    // The uninstaller, which moves itself into the temporary folder on its drive.
    auto uninstall = [&](const char* location) {
      m.desktop().Progman().Clear();
      std::string uninstaller = std::string(location) + "\\UNINSTAL.EXE";
      std::size_t starts = m.desktop().System().ProcessStarts().size();
      int code = m.RunWith({"/uninstall", "/S"}, uninstaller, &stopped);
      EXPECT_EQ(m.desktop().System().ProcessStarts().size(), starts)
          << order << ": nothing is left for a copy";
      return code;
    };
    if (laterFirst) {
      EXPECT_EQ(uninstall(kB), sd::kExitOk) << order;
      EXPECT_FALSE(fs::exists(b)) << order;
      EXPECT_EQ(Machine::FilesIn(a).size(), 20u) << order << ": A is whole";
      EXPECT_FALSE(registry.HasKey(keyB)) << order;
      EXPECT_TRUE(registry.HasKey(sd::kUninstallKey)) << order << ": A is still listed";
      EXPECT_FALSE(fs::exists(group)) << order << ": the links were B's";
      EXPECT_EQ(uninstall(kA), sd::kExitOk) << order;
      EXPECT_FALSE(fs::exists(a)) << order;
    } else {
      EXPECT_EQ(uninstall(kA), sd::kExitOk) << order;
      EXPECT_FALSE(fs::exists(a)) << order;
      EXPECT_EQ(Machine::FilesIn(b).size(), 20u) << order << ": B is whole";
      EXPECT_FALSE(registry.HasKey(sd::kUninstallKey)) << order;
      EXPECT_EQ(registry.ReadString(keyB, "InstallLocation"), kB) << order << ": B is listed";
      EXPECT_EQ(Machine::FilesIn(group), (Strings{"Stardrift 3D.lnk", "Stardrift Help.lnk"}))
          << order << ": B's links stay";
      EXPECT_EQ(ReadFile(group / "Stardrift 3D.lnk"), "C:\\D3B\\DRIFT3D.EXE");
      EXPECT_TRUE(m.desktop().Progman().Executes().empty())
          << order << ": nothing of B's was asked for";
      EXPECT_EQ(uninstall(kB), sd::kExitOk) << order;
      EXPECT_FALSE(fs::exists(b)) << order;
      EXPECT_FALSE(fs::exists(group)) << order;
    }
    EXPECT_FALSE(registry.HasKey(sd::kUninstallKey)) << order;
    EXPECT_FALSE(registry.HasKey(keyB)) << order;
  }
}

// A run into a directory that is listed already rewrites its own entry, whichever key it has.
TEST(Uninstall, ARunIntoAListedDirectoryKeepsItsEntry) {
  Installed i;
  std::string stopped;
  ASSERT_EQ(i.m.RunWith({"/S", "/D=C:\\D3B"}, "", &stopped), sd::kExitOk);
  ASSERT_EQ(i.m.RunWith({"/S", "/D=C:\\DRIFT3D", "/MIN"}, "", &stopped), sd::kExitOk);
  auto& registry = i.m.desktop().System().Registry();
  EXPECT_EQ(registry.ReadString(sd::kUninstallKey, "InstallLocation"), "C:\\DRIFT3D");
  EXPECT_EQ(registry.ReadString(std::string(sd::kUninstallKey) + "-2", "InstallLocation"),
            "C:\\D3B");
  EXPECT_FALSE(registry.HasKey(std::string(sd::kUninstallKey) + "-3"));
}

// An uninstall marks its entry incomplete under the key it has, though an earlier key is free:
// the entry the uninstaller's copy removes at the end is the one the list showed.
TEST(Uninstall, TheEntryMarkedIncompleteKeepsItsKey) {
  Installed i;
  std::string stopped;
  ASSERT_EQ(i.m.RunWith({"/S", "/D=C:\\D3B"}, "", &stopped), sd::kExitOk);
  auto& registry = i.m.desktop().System().Registry();
  std::string keyB = std::string(sd::kUninstallKey) + "-2";
  registry.Delete(sd::kUninstallKey);
  // The uninstaller's copy is not run: the entry stays marked until it has removed the rest.
  EXPECT_EQ(i.m.RunWith({"/uninstall", "/S"}, "C:\\D3B\\UNINSTAL.EXE", &stopped), sd::kExitOk);
  EXPECT_FALSE(registry.HasKey(sd::kUninstallKey)) << "the free key stays free";
  EXPECT_EQ(registry.ReadString(keyB, "DisplayName"),
            "Stardrift 3D (C:\\D3B, incomplete installation)");
}

// A second installation that fails before it makes anything, or is stopped half-way, has an
// entry of its own, or none: the first installation's entry stays exactly as it was.
TEST(Uninstall, AStoppedOrFailedSecondInstallationLeavesTheFirstsEntry) {
  Installed i;
  auto& registry = i.m.desktop().System().Registry();
  std::string first = registry.Dump();
  std::string keyB = std::string(sd::kUninstallKey) + "-2";
  std::string stopped;
  // A file where its directory would be: nothing can be made.
  WriteFile(i.m.driveC() / "D3B", "a file of the user's");
  EXPECT_NE(i.m.RunWith({"/S", "/D=C:\\D3B\\GAME"}, "", &stopped), sd::kExitOk) << stopped;
  EXPECT_EQ(registry.Dump(), first) << "its entry went again; the first one's was not touched";

  i.m.desktop().Power().CutAt(150);
  i.m.RunWith({"/S", "/D=C:\\D3C"}, "", &stopped);
  i.m.desktop().Power().Restore();
  ASSERT_EQ(stopped.rfind("power cut", 0), 0u) << stopped;
  EXPECT_EQ(registry.ReadString(keyB, "DisplayName"),
            "Stardrift 3D (C:\\D3C, incomplete installation)");
  registry.Delete(keyB);
  EXPECT_EQ(registry.Dump(), first);
}

// "Removed the uninstall entry" is logged only when this uninstall removed it.
TEST(Uninstall, AnEntryRemovedAlreadyIsNotReportedRemoved) {
  Installed i;
  i.m.desktop().System().DeleteRegistryKey(sd::kUninstallKey);
  fs::create_directories(i.m.root() / "L");
  i.m.desktop().Drives().Map('L', (i.m.root() / "L").string());
  EXPECT_EQ(i.uninstall({"/uninstall", "/S", "/LOG=L:\\run.log"}), sd::kExitOk);
  std::string log = ReadFile(i.m.root() / "L" / "run.log");
  EXPECT_EQ(log.find("Removed the uninstall entry"), std::string::npos) << log;
  EXPECT_NE(log.find("No uninstall entry names C:\\DRIFT3D: it was removed already"),
            std::string::npos)
      << log;
}

// An item Program Manager refuses to delete, its link still there, is a failure (exit 10); one
// whose link is gone is not asked for, so no refusal is logged before exit 0.
TEST(Uninstall, ARefusedItemIsNeverASuccess) {
  for (bool linkGone : {false, true}) {
    Installed i;
    i.m.desktop().Progman().Refuse("[DeleteItem(Stardrift Help)]");
    if (linkGone) fs::remove(i.group() / "Stardrift Help.lnk");
    fs::create_directories(i.m.root() / "L");
    i.m.desktop().Drives().Map('L', (i.m.root() / "L").string());
    // From the page's route: a silent uninstall removes the links directly, asking no server.
    i.m.desktop().Answer(kYes).Answer(kOk);
    int code = i.uninstall({"/uninstall", "/LOG=L:\\run.log"});
    std::string log = ReadFile(i.m.root() / "L" / "run.log");
    EXPECT_EQ(code, linkGone ? sd::kExitOk : sd::kExitNotAllRemoved) << linkGone;
    EXPECT_EQ(log.find("was not accepted") == std::string::npos, linkGone) << log;
  }
}

// A cleanup that its uninstall did not start removes nothing and schedules nothing: typed by
// hand, from the medium, from a copy with no hand-off, or while the uninstaller named in the
// hand-off is not the one running.
TEST(Uninstall, ACleanupNotHandedItsWorkDoesNothing) {
  struct Case {
    const char* what;
    Strings args;
    const char* exe;
    std::function<void(Installed&)> arrange;
  };
  auto noop = [](Installed&) {};
  const Case cases[] = {
      {"typed by hand with paths",
       {"/cleanup=1", "C:\\DRIFT3D\\UNINSTAL.EXE", "C:\\DRIFT3D"},
       "D:\\SETUP.EXE",
       noop},
      {"typed by hand, from the medium", {"/cleanup=4242"}, "D:\\SETUP.EXE", noop},
      {"a copy with no hand-off", {"/cleanup=4242"}, kCleanupCopy, noop},
      {"a hand-off for another process",
       {"/cleanup=7"},
       "T:\\TEMP\\SD3D7.EXE",
       [](Installed& i) { fs::copy_file(i.temp() / "SD3D4242.TXT", i.temp() / "SD3D7.TXT"); }},
      {"the uninstaller has ended",
       {"/cleanup=4242"},
       kCleanupCopy,
       [](Installed& i) {
         i.m.desktop().System().SetRunningProcess(4242, "C:\\OTHER\\OTHER.EXE");
       }},
      {"a hand-off in a spelling no uninstall writes: the digest in capitals",
       {"/cleanup=4242"},
       kCleanupCopy,
       [](Installed& i) {
         fs::path h = i.temp() / "SD3D4242.TXT";
         std::string text = ReadFile(h);
         std::size_t line = text.find("\r\nuninstaller ");
         ASSERT_NE(line, std::string::npos) << text;
         std::size_t digest = line + 14;
         for (std::size_t n = digest; n < digest + 64; ++n)
           if (text[n] >= 'a' && text[n] <= 'f') text[n] = static_cast<char>(text[n] - 'a' + 'A');
         WriteFile(h, text);
         i.m.desktop().System().SetRunningProcess(4242, kUninstaller);
       }},
      {"a hand-off another copy took first",
       {"/cleanup=4242"},
       kCleanupCopy,
       [](Installed& i) {
         i.m.desktop().System().SetRunningProcess(4242, kUninstaller);
         i.m.desktop().System().SetWhenAskedForAProcess(
             [&i] { fs::remove(i.temp() / "SD3D4242.TXT"); });
       }},
      {"a forged hand-off",
       {"/cleanup=4242"},
       kCleanupCopy,
       [](Installed& i) {
         fs::path h = i.temp() / "SD3D4242.TXT";
         std::string text = ReadFile(h);
         text.replace(text.find("dir C:\\DRIFT3D"), 14, "dir C:\\VICTIM");
         WriteFile(h, text);
         i.m.desktop().System().SetRunningProcess(4242, kUninstaller);
       }},
  };
  for (const Case& c : cases) {
    Installed i;
    i.m.desktop().Answer(kOk);
    ASSERT_EQ(i.uninstall({"/uninstall", "/S"}), sd::kExitOk) << c.what;
    fs::create_directories(i.m.driveC() / "VICTIM");
    c.arrange(i);
    i.m.desktop().System().SetExeName(c.exe);
    Strings scheduled = i.m.desktop().System().DeletesAtNextStart();
    std::vector<int> waited = i.m.desktop().System().ProcessWaits();
    std::string stopped;
    EXPECT_EQ(i.m.RunWith(c.args, c.exe, &stopped), sd::kExitUsage) << c.what << stopped;
    EXPECT_EQ(Machine::FilesIn(i.target()), (Strings{"UNINSTAL.EXE", "UNINSTAL.LST"})) << c.what;
    EXPECT_TRUE(fs::exists(i.m.driveC() / "VICTIM")) << c.what;
    EXPECT_EQ(i.m.desktop().System().ProcessWaits(), waited) << c.what << ": no wait";
    EXPECT_EQ(i.m.desktop().System().DeletesAtNextStart(), scheduled)
        << c.what << ": nothing more than the uninstall gave the next start";
  }
}

// When the uninstaller cannot be removed once it has ended, the copy gives up: the uninstaller,
// the record and the entry stay for the next uninstall, nothing of the installation is given to
// the next start, and it ends with exit 10.
TEST(Uninstall, ACleanupThatGivesUpKeepsTheRecordAndTheEntry) {
  Installed i;
  ASSERT_EQ(i.uninstall({"/uninstall", "/S"}), sd::kExitOk);
  ASSERT_EQ(i.m.desktop().System().ProcessStarts().size(), 1u);
  // Held: it cannot be deleted however long the copy tries.
  fs::permissions(i.target() / "UNINSTAL.EXE", fs::perms::owner_read);
  EXPECT_EQ(i.cleanup(i.m.desktop().System().ProcessStarts()[0]), sd::kExitNotAllRemoved);
  EXPECT_EQ(i.m.desktop().System().DeletesAtNextStart(),
            (Strings{"T:\\TEMP\\SD3D4242.OLD", "T:\\TEMP\\SD3D4242.TXT.~", "T:\\TEMP\\SD3D4242.TXT",
                     "T:\\TEMP\\SD3D4242.EXE.~", kCleanupCopy}))
      << "only the copy and its hand-off";
  EXPECT_EQ(Machine::FilesIn(i.temp()), Strings{"SD3D4242.EXE"})
      << "the copy goes at the next start, the hand-off at once";
  EXPECT_EQ(Machine::FilesIn(i.target()), (Strings{"UNINSTAL.EXE", "UNINSTAL.LST"}));
  EXPECT_TRUE(i.listedIncomplete());
}

}  // namespace

namespace {

// Which installation an uninstall removes: the one /D names, else the only one listed; with
// several and none named, the user chooses by answering in turn, and /S removes none and
// gives the list.
TEST(Uninstall, WhichInstallationGoes) {
  struct Case {
    const char* why;
    Strings args;
    std::vector<int> answers;
    int code;
    bool aStays, bStays;
    const char* told;  // on the standard output ("" for nothing looked for)
  };
  const Case cases[] = {
      {"/S with two listed and none named",
       {"/uninstall", "/S"},
       {},
       sd::kExitUsage,
       true,
       true,
       "Stardrift 3D is installed in 2 folders: C:\\D3A, C:\\D3B. Name the one to remove with "
       "/D=PATH.\r\n"},
      {"/S naming the second",
       {"/uninstall", "/S", "/D=C:\\D3B"},
       {},
       sd::kExitOk,
       true,
       false,
       ""},
      {"/S naming the first with a trailing backslash",
       {"/uninstall", "/S", "/D=c:\\d3a\\"},
       {},
       sd::kExitOk,
       false,
       true,
       ""},
      {"/S naming a folder with no installation",
       {"/uninstall", "/S", "/D=C:\\D3C"},
       {},
       sd::kExitNotInstalled,
       true,
       true,
       "Stardrift 3D is not installed in C:\\D3C"},
      {"the dialogs, No to the first and Yes to the second",
       {"/uninstall"},
       {kNo, kYes, kOk},
       sd::kExitOk,
       true,
       false,
       ""},
      {"the dialogs, Yes to the first", {"/uninstall"}, {kYes, kOk}, sd::kExitOk, false, true, ""},
      {"the dialogs, No to both", {"/uninstall"}, {kNo, kNo}, sd::kExitCancelled, true, true, ""},
      {"the dialogs naming one ask once",
       {"/uninstall", "/D=C:\\D3A"},
       {kYes, kOk},
       sd::kExitOk,
       false,
       true,
       ""},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    std::string stopped;
    ASSERT_EQ(m.RunWith({"/S", "/D=C:\\D3A"}, "", &stopped), sd::kExitOk) << stopped;
    ASSERT_EQ(m.RunWith({"/S", "/D=C:\\D3B"}, "", &stopped), sd::kExitOk) << stopped;
    m.desktop().System().SetStandardOutput(true);
    for (int answer : c.answers) m.desktop().Answer(answer);
    EXPECT_EQ(m.RunWith(c.args, "D:\\SETUP.EXE", &stopped), c.code) << c.why << " " << stopped;
    EXPECT_EQ(fs::exists(m.driveC() / "D3A"), c.aStays) << c.why;
    EXPECT_EQ(fs::exists(m.driveC() / "D3B"), c.bStays) << c.why;
    for (const char* folder : {"D3A", "D3B"}) {
      bool stays = folder[2] == 'A' ? c.aStays : c.bStays;
      EXPECT_EQ(Machine::FilesIn(m.driveC() / folder).size(), stays ? 20u : 0u)
          << c.why << ": " << folder;
    }
    EXPECT_NE(m.desktop().System().StandardOutput().find(c.told), std::string::npos)
        << c.why << "\n"
        << m.desktop().System().StandardOutput();
    if (c.args.size() == 1) {
      Strings asked;
      for (const auto& box : m.desktop().MessageBoxes())
        if (box.caption == "Confirm") asked.push_back(box.text);
      ASSERT_FALSE(asked.empty()) << c.why;
      EXPECT_EQ(asked.front(),
                "Stardrift 3D is installed in 2 folders: C:\\D3A, C:\\D3B.\n\nDo you want to "
                "remove Stardrift 3D and all of its components from C:\\D3A?")
          << c.why;
    }
  }
}

}  // namespace
