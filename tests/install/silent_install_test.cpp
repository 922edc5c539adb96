// setup /S and the other options on the headless desktop, with real files: the same run as the
// install page's, showing nothing, with an exit code for each way it ends and a log of it.
#include <gtest/gtest.h>

#include <functional>

#include "checksum/sum_list.h"
#include "setup/command_line.h"
#include "setup/install/files.h"
#include "setup/process/exit_codes.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

// Adds the two files that a run with a checksum list leaves beside the game's own. A test whose
// medium has no such list compares with gameFiles alone. The names are sorted again because the
// additions belong in the middle of the list.
Strings withUninstaller(Strings names) {
  names.push_back("UNINSTAL.EXE");
  names.push_back("UNINSTAL.LST");
  std::sort(names.begin(), names.end());
  return names;
}

// The links the run saved, as "path -> target (description)".
Strings savedLinks(Machine& m) {
  // The links stay in the order they were saved, so comparing the result also checks that the
  // game's link is made before the help file's.
  Strings out;
  for (const auto& saved : m.desktop().Links().Saved())
    out.push_back(saved.path + " -> " + saved.link.target + " (" + saved.link.description + ")");
  return out;
}

// Runs setup and returns its exit code, failing the test if the run was stopped for a reason. Runs
// without /S come through here too: the clicks and answers they need must be queued on the desktop
// beforehand. A test that expects a stop, such as a power cut, calls RunWith itself, since the
// check here would fail.
int run(Machine& m, const Strings& args, std::string* stopped = nullptr) {
  std::string reason;
  int code = m.RunWith(args, "", &reason);
  if (stopped) *stopped = reason;
  EXPECT_EQ(reason, "") << "a silent run must not wait for anyone";
  return code;
}

TEST(SilentInstall, InstallsWithoutAPageOrAQuestion) {
  Machine m;
  m.WriteChecksumList();
  EXPECT_EQ(run(m, {"/S"}), sd::kExitOk);
  EXPECT_TRUE(m.desktop().Showings().empty()) << "no page";
  EXPECT_TRUE(m.desktop().MessageBoxes().empty());
  EXPECT_EQ(Machine::FilesIn(m.driveC() / "DRIFT3D"), withUninstaller(GameFileNames(true)));
  for (const auto& name : GameFileNames(true))
    EXPECT_TRUE(ReadFile(m.driveC() / "DRIFT3D" / name) == m.originals().at(name)) << name;
  EXPECT_EQ(m.desktop().Progman().Connections(), 0)
      << "Program Manager, whose server opens a group window, is not asked";
  EXPECT_EQ(savedLinks(m),
            (Strings{"U:\\Start Menu\\Programs\\DirectX Games\\Stardrift 3D.lnk -> "
                     "C:\\DRIFT3D\\DRIFT3D.EXE (Stardrift 3D)",
                     "U:\\Start Menu\\Programs\\DirectX Games\\Stardrift Help.lnk -> "
                     "C:\\DRIFT3D\\DRIFT3D.HLP (Stardrift Help)"}))
      << "the links Program Manager would make";
  EXPECT_EQ(ReadFile(m.programs() / "DirectX Games" / "Stardrift 3D.lnk"),
            "C:\\DRIFT3D\\DRIFT3D.EXE")
      << "on disk as the fake Program Manager keeps an item";
  EXPECT_TRUE(m.desktop().System().Registry().HasKey(sd::kUninstallKey));
}

TEST(SilentInstall, TakesTheDirectoryGroupAndModeAndWritesAUtf8Log) {
  Machine m;
  m.WriteChecksumList();
  EXPECT_EQ(run(m, {"/S", "/D=C:\\My Games\\Drift 3D", "/GROUP=Jeux é, (3D)", "/MIN",
                    "/LOG=C:\\setup.log"}),
            sd::kExitOk);
  fs::path dir = m.driveC() / "My Games" / "Drift 3D";
  EXPECT_EQ(Machine::FilesIn(dir), withUninstaller(GameFileNames(false)));
  EXPECT_EQ(savedLinks(m), (Strings{"U:\\Start Menu\\Programs\\Jeux é, (3D)\\Stardrift 3D.lnk -> "
                                    "C:\\My Games\\Drift 3D\\DRIFT3D.EXE (Stardrift 3D)"}));
  std::string log = ReadFile(m.driveC() / "setup.log");
  for (const char* line : {
           "Minimum install from D:\\ into C:\\My Games\\Drift 3D, group \"Jeux é, (3D)\"\r\n",
           "Space: 500000 Kb available, 1200 Kb required\r\n",
           "Checksum list D:\\SHA256.SUM: 18 files\r\n",
           "Made the target directory C:\\My Games\\Drift 3D\r\n",
           "Installed D:\\Drift3d.ex_ as C:\\My Games\\Drift 3D\\Drift3d.exe (",
           "Start Menu: the group folder U:\\Start Menu\\Programs\\Jeux é, (3D)\r\n",
           "Start Menu: the link U:\\Start Menu\\Programs\\Jeux é, (3D)\\Stardrift 3D.lnk to "
           "C:\\My Games\\Drift 3D\\DRIFT3D.EXE\r\n",
           "Recorded the installation in C:\\My Games\\Drift 3D\\UNINSTAL.LST\r\n",
           "Registered the uninstall entry ",
           "Installation complete\r\nExit code 0\r\n",
       })
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n--- in ---\n" << log;
}

// Each way a silent run ends has its exit code, and the log says why.
TEST(SilentInstall, FailuresHaveTheirOwnExitCodes) {
  struct Case {
    const char* why;
    // Called on a new machine before setup runs, to put the one obstacle of the case in place.
    std::function<void(Machine&)> arrange;
    Strings args;
    int code;
    std::string logged;
    bool targetMade;  // the run got as far as making C:\DRIFT3D
  };
  const Case cases[] = {
      {"not enough space",
       [](Machine& m) { m.desktop().Drives().SetFree('C', 1'000'000); },
       {"/S"},
       sd::kExitNoSpace,
       "You may not have enough space on the current drive! Continue anyway? No (silent)",
       false},
      {"a directory below a file",
       [](Machine& m) { WriteFile(m.driveC() / "GAMES", "a file"); },
       {"/S", "/D=C:\\GAMES\\DRIFT3D"},
       sd::kExitDirectory,
       "The target directory C:\\GAMES\\DRIFT3D cannot be made\r\nERROR could not creat "
       "directory!!",
       false},
      {"a missing file",
       [](Machine& m) { fs::remove(m.medium() / "Dsplash.bm_"); },
       {"/S"},
       sd::kExitFile,
       "Not installed: D:\\Dsplash.bm_: File not found\r\nERROR copying file!!",
       true},
      {"a corrupt file",
       [](Machine& m) {
         // The list has to describe the file as it was before the change. Made from the altered
         // medium, it would agree with the corrupt file and the run would find nothing wrong.
         m.WriteChecksumList();
         FlipLiteral(m.medium() / "Drift3d.bm_");
       },
       {"/S"},
       sd::kExitFile,
       "Not installed: D:\\Drift3d.bm_: its content is not what the checksum list gives\r\n"
       "ERROR copying file!!",
       true},
      {"a group name that cannot be sent",
       [](Machine&) {},
       {"/S", "/GROUP=A\"B"},
       sd::kExitUsage,
       "The group name \"A\"B\" cannot be used: it holds one of < > : \" / \\ | ? *.",
       false},
      {"the group folder cannot be made",
       [](Machine& m) { WriteFile(m.programs() / "DirectX Games", "a file"); },
       {"/S"},
       sd::kExitGroup,
       "Start Menu: the group folder cannot be made: U:\\Start Menu\\Programs\\DirectX "
       "Games\r\nERROR Could not create group!!",
       true},
      {"the link cannot be written",
       [](Machine& m) { m.desktop().Links().SetSavesFail(true); },
       {"/S"},
       sd::kExitItem,
       "ERROR Could not create icon!!",
       true},
      {"the uninstall entry refused",
       [](Machine& m) {
         // Only a run with a checksum list registers an entry, so without the list the locked
         // registry would go unnoticed. The entry is written before the target directory is made,
         // which is why this case expects no C:\DRIFT3D.
         m.WriteChecksumList();
         m.desktop().System().Registry().SetWritable(false);
       },
       {"/S"},
       sd::kExitRegistration,
       "ERROR Could not register the uninstall!!",
       false},
      {"an unknown option",
       [](Machine&) {},
       {"/S", "/QUIET"},
       sd::kExitUsage,
       "Unknown option: /QUIET\r\n\r\nUsage:",
       false},
  };
  // Every case gets its own machine, so that no file, registry entry or message box of one case
  // can satisfy or spoil the checks of the next.
  for (const Case& c : cases) {
    Machine m;
    c.arrange(m);
    Strings args = c.args;
    // The log lies in the root of C:, outside the target directory, so it can be written even when
    // the run fails before making that directory.
    args.push_back("/LOG=C:\\setup.log");
    EXPECT_EQ(run(m, args), c.code) << c.why;
    EXPECT_TRUE(m.desktop().MessageBoxes().empty()) << c.why << ": no message box";
    EXPECT_TRUE(m.desktop().Showings().empty()) << c.why << ": no page";
    std::string log = ReadFile(m.driveC() / "setup.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.why << "\n--- in ---\n" << log;
    // The line end is part of the search: without it, a run that ended with 10 would also pass for
    // one expected to end with 1.
    EXPECT_NE(log.find("Exit code " + std::to_string(c.code) + "\r\n"), std::string::npos) << c.why;
    // The directory case aims elsewhere (C:\GAMES\DRIFT3D), so C:\DRIFT3D stays absent there too.
    EXPECT_EQ(fs::is_directory(m.driveC() / "DRIFT3D"), c.targetMade) << c.why;
    // A verified run that made something leaves its entry, marked incomplete, to undo that.
    bool leftEntry = std::string(c.why) == "a corrupt file";
    // ReadString gives no value for a missing entry, which is what all cases but the corrupt file
    // expect. The group and link cases copy files too, but their medium has no checksum list, and
    // the refused entry could not be written. The case is picked by its text, so rewording that
    // text means changing the comparison as well.
    EXPECT_EQ(m.desktop().System().Registry().ReadString(sd::kUninstallKey, "DisplayName"),
              leftEntry ? std::optional<std::string>(sd::kIncompleteDisplayName) : std::nullopt)
        << c.why;
  }
}

// A silent run writes its files side by side, the largest first, and begins no more once one
// fails: in order (one thread), exactly the larger ones are installed; in turns, whichever got
// that far. Either way the record lists exactly what was installed, nothing is left
// half-written, and the log tells the files in the table's order, the failure last.
TEST(SilentInstall, FilesGoSideBySideLargestFirstAndAFailureBeginsNoMore) {
  for (int turns : {1, 3}) {
    Machine m;
    m.desktop().System().SetTasksInTurns(turns);
    m.WriteChecksumList();
    // Of the fixture's files, five are larger and three as large (after it in the table).
    std::string readme = ReadFile(m.medium() / "Readme.txt");
    readme[readme.size() / 2] ^= 0x20;
    WriteFile(m.medium() / "Readme.txt", readme);
    EXPECT_EQ(run(m, {"/S", "/LOG=C:\\setup.log"}), sd::kExitFile) << turns;
    fs::path target = m.driveC() / "DRIFT3D";
    Strings installed;
    for (const std::string& name : Machine::FilesIn(target))
      if (name != sd::kRecordName && name != sd::kUninstallerName) installed.push_back(name);
    auto record = RecordIn(target / sd::kRecordName);
    ASSERT_TRUE(record) << turns;
    Strings recorded;
    for (const auto& f : record->files) recorded.push_back(f.name);
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, installed) << turns << ": the record lists what was installed";
    std::size_t failing = m.originals().at("Readme.txt").size();
    Strings larger;
    for (const auto& [name, data] : m.originals())
      if (data.size() > failing) larger.push_back(name);
    if (turns == 1) {
      EXPECT_EQ(installed, larger) << "the larger files, and no smaller one";
    }
    for (const std::string& name : larger)
      EXPECT_NE(std::find(installed.begin(), installed.end(), name), installed.end())
          << turns << ": " << name << " was begun before the failing one";
    std::string log = ReadFile(m.driveC() / "setup.log");
    std::size_t at = 0;
    for (const sd::InstallFile& file : sd::FileList(true)) {
      if (std::find(installed.begin(), installed.end(), file.installed) == installed.end())
        continue;
      std::size_t next = log.find("Installed D:\\" + file.source + " as ", at);
      EXPECT_NE(next, std::string::npos) << turns << ": " << file.source << " in order\n" << log;
      at = next == std::string::npos ? at : next;
    }
    EXPECT_NE(log.find("Not installed: D:\\Readme.txt: its content is not what the checksum "
                       "list gives\r\nERROR copying file!!",
                       at),
              std::string::npos)
        << turns << ": the failure after the files\n"
        << log;
  }
}

// A log that cannot be written is a command line that cannot be used: nothing is installed.
TEST(SilentInstall, ALogThatCannotBeWrittenStopsTheRun) {
  Machine m;
  m.WriteChecksumList();
  // With no log to write and no box allowed, the exit code is the only thing that tells the caller
  // of this failure.
  EXPECT_EQ(run(m, {"/S", "/LOG=C:\\NO SUCH DIR\\setup.log"}), sd::kExitUsage);
  EXPECT_TRUE(m.desktop().MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D"));
  EXPECT_FALSE(fs::exists(m.driveC() / "NO SUCH DIR"));
}

TEST(SilentInstall, ASecondSetupIsRefusedWithAnExitCode) {
  Machine m;
  m.desktop().System().HoldLockElsewhere("Stardrift3D.Setup.Instance");
  EXPECT_EQ(run(m, {"/S"}), sd::kExitAlreadyRunning);
  // Has to come before the loop below, whose runs without /S do show boxes on this same machine.
  EXPECT_TRUE(m.desktop().MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D"));
  for (const Strings& args : {Strings{"/uninstall"}, Strings{"/MIN"}}) {
    // Without /S the refusal is a message box, and the queued answer closes it. The boxes of both
    // rounds add up on one machine, so the check looks at the last one.
    m.desktop().Answer(1);
    EXPECT_EQ(run(m, args), sd::kExitAlreadyRunning) << args[0];
    EXPECT_EQ(m.desktop().MessageBoxes().back().text, "Setup is Already Active!!") << args[0];
  }
}

TEST(SilentInstall, AnUnknownOptionWithoutSShowsTheUsageAndDoesNothingElse) {
  Machine m;
  m.desktop().Answer(1);
  EXPECT_EQ(run(m, {"/INSTALL"}), sd::kExitUsage);
  // An assertion that ends the test, because the lines below index the first box.
  ASSERT_EQ(m.desktop().MessageBoxes().size(), 1u);
  EXPECT_EQ(m.desktop().MessageBoxes()[0].caption, "Setup");
  // rfind with position 0 matches only at the very start, so the complaint must open the text. A
  // box separates lines with \n alone, while the log and the standard output use \r\n.
  EXPECT_EQ(m.desktop().MessageBoxes()[0].text.rfind("Unknown option: /INSTALL\n\nUsage:", 0), 0u);
  EXPECT_TRUE(m.desktop().Showings().empty());
  EXPECT_TRUE(m.desktop().System().LocksHeld().empty()) << "not even the lock is taken";
}

TEST(SilentInstall, HelpShowsTheUsageAndExitsZero) {
  for (const char* spelling : {"/?", "/h", "/help"}) {
    Machine m;
    m.desktop().Answer(1);
    EXPECT_EQ(run(m, {spelling}), sd::kExitOk) << spelling;
    ASSERT_EQ(m.desktop().MessageBoxes().size(), 1u) << spelling;
    EXPECT_EQ(m.desktop().MessageBoxes()[0].text, sd::UsageText("")) << spelling;
    EXPECT_TRUE(m.desktop().Showings().empty()) << spelling << ": no page";
    EXPECT_TRUE(m.desktop().System().LocksHeld().empty())
        << spelling << ": not even the lock is taken";
  }
  // With /S the usage may not appear in a box, so it goes to whichever of the log and the standard
  // output the run has. The three cases cover both, the log alone and the output alone.
  struct Case {
    bool hasOutput;
    Strings args;
    const char* why;
  };
  const Case cases[] = {
      {true, {"/S", "/?", "/LOG=C:\\help.log"}, "to the log and the standard output"},
      {false, {"/S", "/?", "/LOG=C:\\help.log"}, "to the log when there is no standard output"},
      {true, {"/S", "/h"}, "to the standard output alone without /LOG"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.desktop().System().SetStandardOutput(c.hasOutput);
    EXPECT_EQ(run(m, c.args), sd::kExitOk) << c.why;
    EXPECT_TRUE(m.desktop().MessageBoxes().empty()) << c.why;
    EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D")) << c.why << ": nothing installed";
    // Help that was asked for starts directly with the usage, with no complaint before it.
    std::string usage = "Usage: SETUP.EXE [options]\r\n";
    if (c.hasOutput)
      EXPECT_EQ(m.desktop().System().StandardOutput().rfind(usage, 0), 0u) << c.why;
    else
      EXPECT_EQ(m.desktop().System().StandardOutput(), "") << c.why;
    // Tells whether /LOG was given from the number of arguments: three with it, two without. A new
    // case with another mix of options would need a different test here.
    bool logged = c.args.size() == 3;
    EXPECT_EQ(logged, fs::exists(m.driveC() / "help.log")) << c.why;
    if (logged) {
      std::string log = ReadFile(m.driveC() / "help.log");
      // Searched anywhere in the log, unlike the standard output above, which must begin with the
      // usage.
      EXPECT_NE(log.find(usage), std::string::npos) << c.why << "\n" << log;
      EXPECT_NE(log.find("Exit code 0\r\n"), std::string::npos) << c.why << "\n" << log;
    }
  }
}

TEST(SilentInstall, AnUnknownOptionWithSGoesToTheStandardOutputToo) {
  Machine m;
  m.desktop().System().SetStandardOutput(true);
  EXPECT_EQ(run(m, {"/S", "/Bogus"}), sd::kExitUsage);
  // The option is repeated as it was typed, in mixed case, and the usage follows after an empty
  // line.
  EXPECT_EQ(m.desktop().System().StandardOutput().rfind("Unknown option: /Bogus\r\n\r\nUsage: ", 0),
            0u)
      << m.desktop().System().StandardOutput();
}

TEST(SilentInstall, MoreThan2TbFreeIsLoggedInFull) {
  Machine m;
  m.WriteChecksumList();
  // 3 << 40 is 3298534883328 bytes. Divided by 1000 and cut to a whole number, that is the
  // 3298534883 Kb expected below, more than the 2147483647 a signed 32-bit number can hold. An
  // overflow on the way would show as a negative or much smaller figure.
  m.desktop().Drives().SetFree('C', std::int64_t{3} << 40);
  EXPECT_EQ(run(m, {"/S", "/LOG=C:\\setup.log"}), sd::kExitOk);
  std::string log = ReadFile(m.driveC() / "setup.log");
  EXPECT_NE(log.find("Space: 3298534883 Kb available, 1300 Kb required\r\n"), std::string::npos)
      << log;
}

// Without /S the options fill the page in; the exit code then tells whether it installed.
TEST(SilentInstall, OptionsWithoutSFillTheInstallPageIn) {
  Machine m;
  fs::create_directories(m.root() / "E");
  m.desktop().Drives().Map('E', (m.root() / "E").string(), 7'000'000);
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  EXPECT_EQ(run(m, {"/D=E:\\GAMES", "/GROUP=Mine", "/MIN"}), sd::kExitOk);
  const auto& install = m.desktop().Showings().at(1);
  EXPECT_EQ(install.form, "InstallForm");
  EXPECT_EQ(install.controls.at("DirName").text, "E:\\GAMES");
  EXPECT_EQ(install.controls.at("GroupsComboBox").text, "Mine");
  EXPECT_EQ(install.controls.at("RequiredEdit").text, "1200 Kb");
  EXPECT_EQ(install.controls.at("AvailableEdit").text, "7000 Kb") << "the free space of E";
  EXPECT_EQ(Machine::FilesIn(m.root() / "E" / "GAMES"), GameFileNames(false));

  Machine cancelled;
  cancelled.desktop().Click("CancelButton").Click("ExitButton");
  EXPECT_EQ(run(cancelled, {"/MIN"}), sd::kExitCancelled) << "left without installing";
  Machine failed;
  fs::remove(failed.medium() / "Readme.txt");
  failed.ToInstallPage();
  failed.desktop().Click("InstallButton").Answer(1).Click("ExitButton");
  EXPECT_EQ(run(failed, {"/MIN"}), sd::kExitFile) << "the last run's failure";
}

TEST(SilentInstall, UninstallLogsEachStep) {
  Machine m;
  // The user's temporary folder, where the uninstaller moves itself to.
  fs::create_directories(m.driveC() / "TEMP");
  m.WriteChecksumList();
  ASSERT_EQ(run(m, {"/S"}), sd::kExitOk);
  std::string stopped;
  EXPECT_EQ(m.RunWith({"/uninstall", "/S", "/LOG=C:\\uninstall.log"}, "C:\\DRIFT3D\\UNINSTAL.EXE",
                      &stopped),
            sd::kExitOk)
      << stopped;
  std::string log = ReadFile(m.driveC() / "uninstall.log");
  for (const char* line : {
           "Do you want to remove Stardrift 3D and all of its components from C:\\DRIFT3D? Yes "
           "(silent)\r\n",
           "Removing Stardrift 3D from C:\\DRIFT3D\r\n",
           "Removed C:\\DRIFT3D\\Drift3d.exe\r\n",
           "Start Menu: removed the link U:\\Start Menu\\Programs\\DirectX Games\\Stardrift "
           "3D.lnk\r\n",
           "Start Menu: removed the group folder U:\\Start Menu\\Programs\\DirectX Games\r\n",
           "Removed the uninstall entry ",
           "Stardrift 3D was removed from your computer.\r\nExit code 0\r\n",
       })
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n--- in ---\n" << log;
  EXPECT_EQ(m.desktop().Progman().Connections(), 0) << "no group window opened to remove it";
  EXPECT_FALSE(fs::exists(m.programs() / "DirectX Games"));
}

}  // namespace

// Whatever can be checked is checked before the first change: nothing is made, sent or
// registered for a command line or a name the run could not carry through.
TEST(SilentInstall, WhatCanBeCheckedIsCheckedBeforeAnythingIsMade) {
  struct Case {
    const char* why;
    Strings args;
    int code;
    std::string logged;
  };
  const Case cases[] = {
      {"/S twice", {"/S", "/S"}, sd::kExitUsage, "Given twice: /S"},
      {"/MIN twice", {"/S", "/MIN", "/MIN"}, sd::kExitUsage, "Given twice: /MIN"},
      {"a drive that is not there",
       {"/S", "/D=Q:\\nodrive"},
       sd::kExitDirectory,
       "The drive Q:\\ is not there\r\nERROR could not creat directory!!"},
      {"a directory ending in a blank",
       {"/S", "/D=C:\\D3 "},
       sd::kExitUsage,
       "The directory C:\\D3  cannot be used: the folder name \"D3 \" ends in a blank, which "
       "the system would drop."},
      {"the console's input device",
       {"/S", "/D=C:\\CONIN$"},
       sd::kExitUsage,
       "The directory C:\\CONIN$ cannot be used: \"CONIN$\" names a device of the system, not a "
       "folder."},
      {"the console's output device, in another case",
       {"/S", "/D=C:\\conout$.d3"},
       sd::kExitUsage,
       "\"conout$.d3\" names a device of the system, not a folder."},
      {"a reserved device name",
       {"/S", "/GROUP=CON"},
       sd::kExitUsage,
       "The group name \"CON\" cannot be used: it is a device name the system reserves."},
      {"a group name of 300 characters",
       {"/S", "/GROUP=" + std::string(300, 'G')},
       sd::kExitUsage,
       "cannot be used: it is too long for the Start Menu."},
      {"a tab in the group name",
       {"/S", "/GROUP=a\tb"},
       sd::kExitUsage,
       "cannot be used: it holds a control character."},
      {"a group of dots",
       {"/S", "/GROUP=.."},
       sd::kExitUsage,
       "cannot be used: it holds only blanks and dots."},
      {"a group name cut inside a character",
       {"/S", "/GROUP=Spiele \xC3"},
       sd::kExitUsage,
       "cannot be used: it holds bytes that are no text (not UTF-8), which the system would take "
       "for other characters."},
      {"a slash spelled in two bytes, which no UTF-8 is",
       {"/S",
        "/GROUP=a\xC0\xAF"
        "b"},
       sd::kExitUsage,
       "cannot be used: it holds bytes that are no text (not UTF-8)"},
      {"a directory with a byte of no character",
       {"/S",
        "/D=C:\\GAMES\\D\xFF"
        "3"},
       sd::kExitUsage,
       "cannot be used: a folder name holds bytes that are no text (not UTF-8), which the system "
       "would take for other characters."},
      {"the StartUp folder, which starts its items at every logon",
       {"/S", "/GROUP=Startup"},
       sd::kExitUsage,
       "The group name \"Startup\" cannot be used: it is a folder the system keeps in the Start "
       "Menu"},
      {"another folder the system keeps, in another case",
       {"/S", "/GROUP=administrative tools"},
       sd::kExitUsage,
       "cannot be used: it is a folder the system keeps in the Start Menu"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    std::string log = m.RunLogged(c.args);
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.why << "\n--- in ---\n" << log;
    EXPECT_NE(log.find("Exit code " + std::to_string(c.code) + "\r\n"), std::string::npos)
        << c.why << "\n--- in ---\n"
        << log;
    EXPECT_EQ(Machine::FilesIn(m.driveC()), Strings{}) << c.why << ": nothing made";
    EXPECT_FALSE(m.desktop().System().Registry().HasKey(sd::kUninstallKey)) << c.why;
    EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << c.why;
  }
}

// Names in any script are no reason to refuse: only what the system cannot take is.
TEST(SilentInstall, AGroupNameBeyondLatin1IsNotRefused) {
  Machine m;
  m.WriteChecksumList();
  // The escapes are the UTF-8 bytes of an en dash, an A with diaeresis and two CJK characters. The
  // dash (U+2013) and the CJK characters lie beyond U+00FF. A hex escape runs on through every hex
  // digit after it: \x84 ends here only because r is not one.
  EXPECT_EQ(run(m, {"/S", "/GROUP=Spiele \xE2\x80\x93 \xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC"}),
            sd::kExitOk);
  EXPECT_TRUE(
      fs::exists(m.programs() / "Spiele \xE2\x80\x93 \xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC" /
                 "Stardrift 3D.lnk"));
}

// A run from the page that cannot reach Program Manager at all says so, rather than that it was
// refused; a verified run leaves its files recorded and its entry marked incomplete.
TEST(SilentInstall, NoProgramManagerIsToldApartFromARefusal) {
  Machine m;
  m.WriteChecksumList();
  m.desktop().Progman().SetPresent(false);
  // The page's route: a silent run makes links and asks no server.
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Answer(1);
  std::string log = m.RunLogged({});
  EXPECT_NE(log.find("Program Manager did not answer: [CreateGroup(DirectX Games)] was not sent\r\n"
                     "ERROR Could not create group!!\r\n"),
            std::string::npos)
      << log;
  // That wording belongs to a command Program Manager received and refused, which did not happen
  // here.
  EXPECT_EQ(log.find("was not accepted"), std::string::npos) << log;
  EXPECT_EQ(m.desktop().System().Registry().ReadString(sd::kUninstallKey, "DisplayName"),
            sd::kIncompleteDisplayName);
  auto record = RecordIn(m.driveC() / "DRIFT3D" / "UNINSTAL.LST");
  ASSERT_TRUE(record);
  // All 18 files are recorded because copying comes before the group is made, so an uninstall can
  // still undo them.
  EXPECT_EQ(record->files.size(), 18u);
  ASSERT_EQ(record->groups.size(), 1u) << "recorded before it was asked for";
  EXPECT_TRUE(record->groups[0].items.empty());

  // Once Program Manager is there, a second run completes and clears the mark.
  m.desktop().Progman().SetPresent(true);
  EXPECT_EQ(run(m, {"/S"}), sd::kExitOk);
  // The second run goes into the directory already listed, so it rewrites that entry under the
  // same key.
  EXPECT_EQ(m.desktop().System().Registry().ReadString(sd::kUninstallKey, "DisplayName"),
            "Stardrift 3D");
}

// A run stopped right after making its directory has told of it only in its entry: the next
// run records the directory as the installation's, so that the uninstall removes it.
TEST(SilentInstall, TheDirectoryOfAStoppedRunIsRecordedByTheNext) {
  // The first point at which the directory is there: the run stopped right after making it.
  std::uint64_t cut = 0;
  // Tries later and later cuts, each on a new machine, until one leaves the directory behind. If
  // cuts 1 to 6 left none and cut 7 did, cut would be 7. Searching for the point keeps the test
  // valid when steps are added before it. The loop relies on the installation working: a run that
  // never makes the directory would keep it going forever.
  for (std::uint64_t k = 1; !cut; ++k) {
    Machine probe;
    probe.WriteChecksumList();
    probe.desktop().Power().CutAt(k);
    probe.RunWith({"/S"});
    if (fs::is_directory(probe.driveC() / "DRIFT3D")) cut = k;
  }
  Machine m;
  m.WriteChecksumList();
  auto& power = m.desktop().Power();
  // Repeats the cut found above on a machine prepared in the same way, so the run stops at the
  // same step.
  power.CutAt(cut);
  std::string stopped;
  // Not through the helper, which would report the expected power cut as a failure.
  m.RunWith({"/S"}, "", &stopped);
  ASSERT_EQ(stopped.rfind("power cut", 0), 0u) << stopped;
  ASSERT_TRUE(fs::is_directory(m.driveC() / "DRIFT3D"));
  ASSERT_FALSE(fs::exists(m.driveC() / "DRIFT3D" / "UNINSTAL.LST")) << "stopped before it";
  // Has to come before the second run, which could not finish with the power still cut.
  power.Restore();
  EXPECT_EQ(run(m, {"/S"}), sd::kExitOk);
  auto record = RecordIn(m.driveC() / "DRIFT3D" / "UNINSTAL.LST");
  ASSERT_TRUE(record);
  // The second run finds the directory already there and would have to take it for the user's own,
  // were it not for the entry left by the first.
  EXPECT_EQ(record->dirs, Strings{"C:\\DRIFT3D"});
}
