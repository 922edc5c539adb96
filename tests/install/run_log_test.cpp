// The log of /LOG on the headless desktop with real files: what it may name, that it only ever
// grows, and that every run, whichever way it ends, ends it with its exit code.
#include <gtest/gtest.h>

#include <functional>

#include "setup/log_target.h"
#include "setup/process/exit_codes.h"
#include "setup/process/instance_lock.h"
#include "setup/record/record.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kUninstaller = "C:\\DRIFT3D\\UNINSTAL.EXE";

std::string lastLine(const std::string& log) {
  if (log.size() < 2 || log.compare(log.size() - 2, 2, "\r\n") != 0) return "<unended>";
  std::size_t start = log.rfind("\r\n", log.size() - 3);
  return log.substr(start == std::string::npos ? 0 : start + 2, log.size() - 2 - (start + 2));
}

// The names a log is compared by, as the file system resolves them.
TEST(RunLog, ANameIsTheFileTheSystemWouldOpen) {
  const Strings kept{"C:\\DRIFT3D\\UNINSTAL.LST", "C:\\Ärger\\Drift3d.exe", "D:\\SETUP.EXE"};
  struct Case {
    const char* log;
    bool refused;
    const char* why;
  };
  const Case cases[] = {
      {"C:\\DRIFT3D\\UNINSTAL.LST", true, "the very name"},
      {"c:\\drift3d\\uninstal.lst", true, "ASCII letters in either case"},
      {"C:/DRIFT3D/UNINSTAL.LST", true, "forward slashes"},
      {"C:\\DRIFT3D\\\\.\\UNINSTAL.LST", true, "an empty level and a dot level"},
      {"C:\\GAMES\\..\\DRIFT3D\\UNINSTAL.LST", true, "a level taken back by .."},
      {"C:\\DRIFT3D\\UNINSTAL.LST. . ", true, "trailing dots and blanks, which the system drops"},
      {"C:\\DRIFT3D.\\UNINSTAL.LST", true, "a trailing dot on a folder's level"},
      {"C:\\DRIFT3D\\UNINSTAL.LST::$DATA", true, "the file's data stream by name"},
      {"\\\\?\\C:\\DRIFT3D\\UNINSTAL.LST", true, "the long-path prefix"},
      {"C:\\ärger\\DRIFT3D.EXE", true, "a letter beyond ASCII in the other case"},
      {"C:\\ÄRGER\\drift3d.exe", true, "the same, the other way"},
      {"d:\\setup.exe", true, "setup itself"},
      {"UNINSTAL.LST", true, "a name without a folder could be in any of them"},
      {"..\\drift3d\\Uninstal.lst", true, "a relative path is compared by its last level"},
      {"C:\\DRIFT3D\\UNINSTAL.LOG", false, "another file beside them"},
      {"C:\\DRIFT3D\\UNINSTAL.LST.txt", false, "a longer name"},
      {"C:\\DRIFT3DX\\UNINSTAL.LST", false, "another folder"},
      {"C:\\Ärgers\\Drift3d.exe", false, "another folder beyond ASCII"},
      {"C:\\Arger\\Drift3d.exe", false, "a letter is not its base letter"},
      {"setup.log", false, "a relative name of no kept file"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!sd::LogNameProblem(c.log, kept).empty(), c.refused) << c.log << ": " << c.why;
}

// A log over what setup reads or writes is refused before anything is made or opened, with or
// without the pages, for an install and an uninstall.
TEST(RunLog, ALogOverAFileSetupKeepsIsAUsageErrorThatMakesNothing) {
  struct Case {
    const char* why;
    Strings args;
    std::string exe;  // "" for the medium's SETUP.EXE
    fs::path file;    // the file the log names, relative to the machine's root
    bool pages;       // a message box tells, not the standard output
  };
  const Case cases[] = {
      {"the record, on a reinstall",
       {"/S", "/LOG=C:\\DRIFT3D\\UNINSTAL.LST"},
       "",
       "C/DRIFT3D/UNINSTAL.LST",
       false},
      {"the record in another spelling",
       {"/S", "/LOG=c:\\Drift3D\\.\\uninstal.lst."},
       "",
       "C/DRIFT3D/UNINSTAL.LST",
       false},
      {"the record, on an uninstall",
       {"/uninstall", "/S", "/LOG=C:\\DRIFT3D\\UNINSTAL.LST"},
       kUninstaller,
       "C/DRIFT3D/UNINSTAL.LST",
       false},
      {"the uninstaller, on an uninstall from the medium",
       {"/uninstall", "/S", "/LOG=C:\\DRIFT3D\\UNINSTAL.EXE"},
       "",
       "C/DRIFT3D/UNINSTAL.EXE",
       false},
      {"a game file", {"/S", "/LOG=C:\\DRIFT3D\\Drift3d.exe"}, "", "C/DRIFT3D/Drift3d.exe", false},
      {"a game file, with the pages",
       {"/LOG=C:\\DRIFT3D\\Readme.txt"},
       "",
       "C/DRIFT3D/Readme.txt",
       true},
      {"a game file of a target not yet made",
       {"/S", "/D=C:\\Ärger", "/LOG=C:\\ärger\\Wave1.wav"},
       "",
       "C/Ärger",
       false},
      {"the medium's checksum list", {"/S", "/LOG=D:\\SHA256.SUM"}, "", "D/SHA256.SUM", false},
      {"a compressed file of the medium",
       {"/S", "/LOG=D:\\Drift3d.ex_"},
       "",
       "D/Drift3d.ex_",
       false},
      {"setup itself", {"/S", "/LOG=D:\\SETUP.EXE"}, "", "D/SETUP.EXE", false},
      {"the record by the folder's short name",
       {"/S", "/LOG=C:\\DRIFT3~1\\UNINSTAL.LST"},
       "",
       "C/DRIFT3D/UNINSTAL.LST",
       false},
      {"a game file not yet installed, by the folder's short name",
       {"/S", "/MIN", "/LOG=C:\\DRIFT3~1\\Drift3d.hlp"},
       "",
       "C/DRIFT3D/Drift3d.hlp",
       false},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    std::string stopped;
    ASSERT_EQ(m.RunWith({"/S", "/MIN"}, "", &stopped), sd::kExitOk) << stopped;
    m.desktop().Drives().AddSpelling("C:\\DRIFT3~1", "C:\\DRIFT3D");
    fs::path file =
        c.file.begin()->string() == "D" ? m.medium() / c.file.filename() : m.root() / c.file;
    bool existed = fs::exists(file);
    std::string before = existed && fs::is_regular_file(file) ? ReadFile(file) : "";
    m.desktop().System().SetStandardOutput(true);
    if (c.pages) m.desktop().Answer(kOk);
    EXPECT_EQ(m.RunWith(c.args, c.exe, &stopped), sd::kExitUsage) << c.why << " " << stopped;
    EXPECT_EQ(fs::exists(file), existed) << c.why << ": nothing is made";
    if (existed && fs::is_regular_file(file)) {
      EXPECT_TRUE(ReadFile(file) == before) << c.why << ": not a byte written";
    }
    std::string told = c.pages && !m.desktop().MessageBoxes().empty()
                           ? m.desktop().MessageBoxes().back().text
                           : m.desktop().System().StandardOutput();
    EXPECT_NE(told.find("The log cannot be "), std::string::npos) << c.why << "\n" << told;
    EXPECT_TRUE(m.desktop().Showings().empty()) << c.why << ": no page";
    EXPECT_EQ(Machine::FilesIn(m.driveC() / "DRIFT3D").size(), 19u)
        << c.why << ": the installation is whole";
  }
}

// A refused value is no setting: the usage error's log still keeps clear of the files of the
// target the run would have had, here the default's, which no installation lists.
TEST(RunLog, ARefusedValueLeavesTheDefaultTargetKept) {
  struct Case {
    const char* why;
    Strings args;
  };
  const Case cases[] = {
      {"a directory without its drive", {"/S", "/D=GAMES"}},
      {"a directory on a share", {"/S", "/D=\\\\server\\games"}},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    WriteFile(m.driveC() / "DRIFT3D" / "Readme.txt", "a game's own text\r\n");
    m.desktop().System().SetStandardOutput(true);
    Strings args = c.args;
    args.push_back("/LOG=C:\\DRIFT3D\\Readme.txt");
    std::string stopped;
    EXPECT_EQ(m.RunWith(args, "", &stopped), sd::kExitUsage) << c.why << " " << stopped;
    EXPECT_EQ(ReadFile(m.driveC() / "DRIFT3D" / "Readme.txt"), "a game's own text\r\n")
        << c.why << ": not a byte written";
    EXPECT_NE(m.desktop().System().StandardOutput().find("Not a full path with its drive"),
              std::string::npos)
        << c.why << ": the command line's own error is told";
  }
}

TEST(RunLog, AnExistingLogIsAddedToAndNeverCut) {
  Machine m;
  m.WriteChecksumList();
  WriteFile(m.driveC() / "setup.log", "an earlier run\r\n");
  std::string stopped;
  ASSERT_EQ(m.RunWith({"/S", "/LOG=C:\\setup.log"}, "", &stopped), sd::kExitOk) << stopped;
  ASSERT_EQ(m.RunWith({"/S", "/LOG=C:\\setup.log"}, "", &stopped), sd::kExitOk) << stopped;
  std::string log = ReadFile(m.driveC() / "setup.log");
  EXPECT_EQ(log.rfind("an earlier run\r\nFull install from ", 0), 0u) << log;
  std::size_t first = log.find("Exit code 0\r\n");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("Full install from ", first), std::string::npos)
      << "the second run follows the first\n"
      << log;
}

// Whichever way a run ends, its log's last line is its exit code, after a line that says how
// it ended.
TEST(RunLog, EveryRunEndsWithItsExitCode) {
  struct Case {
    const char* why;
    Strings args;
    std::string exe;
    std::function<void(Machine&)> script;
    int code;
    const char* before;  // the line before the exit code
  };
  auto installFirst = [](Machine& m) {
    std::string stopped;
    ASSERT_EQ(m.RunWith({"/S"}, "", &stopped), sd::kExitOk) << stopped;
  };
  const Case cases[] = {
      {"the pages, completed",
       {},
       "",
       [](Machine& m) { m.ToInstallPage().desktop().Click("InstallButton").Click("ExitButton"); },
       sd::kExitOk,
       "Setup was left after a complete installation"},
      {"the pages, cancelled on the welcome page",
       {},
       "",
       [](Machine& m) { m.desktop().Click("CancelButton").Click("ExitButton"); },
       sd::kExitCancelled,
       "Setup was left without an installation"},
      {"the pages, cancelled, Back, then Exit",
       {},
       "",
       [](Machine& m) {
         m.ToInstallPage().desktop().Click("ExitButton").Click("BackButton").Click("ExitButton");
         m.desktop().Click("ExitButton");
       },
       sd::kExitCancelled,
       "Setup was left without an installation"},
      {"the space question with no box to show it",
       {},
       "",
       [](Machine& m) {
         m.desktop().Drives().SetFree('C', 1'299'999);
         m.ToInstallPage().desktop().Click("InstallButton").Answer(0).Click("ExitButton");
       },
       sd::kExitNoDisplay,
       "Setup was left after an installation that did not complete"},
      {"a usage error with the pages",
       {"/Bogus"},
       "",
       [](Machine& m) { m.desktop().Answer(kOk); },
       sd::kExitUsage,
       "\"/D=C:\\My Games\\Drift 3D\""},
      {"a usage error with /S",
       {"/S", "/Bogus"},
       "",
       [](Machine&) {},
       sd::kExitUsage,
       "\"/D=C:\\My Games\\Drift 3D\""},
      {"a group name refused with /S",
       {"/S", "/GROUP=CON"},
       "",
       [](Machine&) {},
       sd::kExitUsage,
       "The group name \"CON\" cannot be used: it is a device name the system reserves."},
      {"the uninstall answered Yes",
       {"/uninstall"},
       kUninstaller,
       [&](Machine& m) {
         installFirst(m);
         m.desktop().Answer(kYes).Answer(kOk);
       },
       sd::kExitOk,
       "Stardrift 3D was removed from your computer."},
      {"the uninstall answered No",
       {"/uninstall"},
       kUninstaller,
       [&](Machine& m) {
         installFirst(m);
         m.desktop().Answer(kNo);
       },
       sd::kExitCancelled,
       "Nothing was removed"},
      {"the uninstall's question with no display to show it on",
       {"/uninstall"},
       "",
       [&](Machine& m) {
         installFirst(m);
         m.desktop().Answer(0);
       },
       sd::kExitNoDisplay,
       "The question could not be shown: no message box could be made for \"Do you want to "
       "remove Stardrift 3D and all of its components from C:\\DRIFT3D?\""},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    fs::create_directories(m.driveC() / "TEMP");
    c.script(m);
    Strings args = c.args;
    args.push_back("/LOG=C:\\run.log");
    std::string stopped;
    int code = m.RunWith(args, c.exe, &stopped);
    EXPECT_EQ(stopped, "") << c.why;
    EXPECT_EQ(code, c.code) << c.why;
    std::string log = ReadFile(m.driveC() / "run.log");
    EXPECT_EQ(lastLine(log), "Exit code " + std::to_string(code)) << c.why << "\n" << log;
    std::string ending = std::string(c.before) + "\r\nExit code " + std::to_string(code) + "\r\n";
    EXPECT_TRUE(log.size() >= ending.size() &&
                log.compare(log.size() - ending.size(), ending.size(), ending) == 0)
        << c.why << "\n"
        << log;
    if (c.code == sd::kExitNoDisplay) {
      EXPECT_EQ(log.find("? No"), std::string::npos) << c.why << ": nobody answered";
    }
  }
}

// What a run that shows nothing fails for is on the standard output too, as a bad option is;
// and the help, when no box can show it.
TEST(RunLog, AnUnattendedFailureTellsTheStandardOutput) {
  struct Case {
    const char* why;
    Strings args;
    std::function<void(Machine&)> arrange;
    int code;
    const char* told;
  };
  const Case cases[] = {
      {"a group name the system reserves",
       {"/S", "/GROUP=CON"},
       [](Machine&) {},
       sd::kExitUsage,
       "The group name \"CON\" cannot be used: it is a device name the system reserves.\r\n"},
      {"a directory with a colon in a level",
       {"/S", "/D=C:\\A:B"},
       [](Machine&) {},
       sd::kExitUsage,
       "The directory C:\\A:B cannot be used: "},
      {"a second setup while one runs",
       {"/S"},
       [](Machine& m) { m.desktop().System().HoldLockElsewhere(sd::kInstanceLockName); },
       sd::kExitAlreadyRunning,
       "Setup is Already Active!!\r\n"},
      {"a damaged medium",
       {"/S"},
       [](Machine& m) { FlipLiteral(m.medium() / "Drift3d.bm_"); },
       sd::kExitFile,
       "Not installed: D:\\Drift3d.bm_: "},
      {"the help with no display",
       {"/?"},
       [](Machine& m) { m.desktop().Answer(0); },
       sd::kExitOk,
       "Usage: SETUP.EXE [options]\r\n"},
      {"a second setup with the pages and no display",
       {"/MIN"},
       [](Machine& m) {
         m.desktop().System().HoldLockElsewhere(sd::kInstanceLockName);
         m.desktop().Answer(0);
       },
       sd::kExitAlreadyRunning,
       "Setup is Already Active!!\r\n"},
      {"a Start Menu that cannot be found",
       {"/S"},
       [](Machine& m) { m.desktop().System().SetProgramsFolder(""); },
       sd::kExitGroup,
       "Start Menu: the Programs folder is unknown\r\nERROR Could not create group!!\r\n"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    m.desktop().System().SetStandardOutput(true);
    c.arrange(m);
    std::string stopped;
    EXPECT_EQ(m.RunWith(c.args, "", &stopped), c.code) << c.why << " " << stopped;
    EXPECT_NE(m.desktop().System().StandardOutput().find(c.told), std::string::npos)
        << c.why << "\n"
        << m.desktop().System().StandardOutput();
  }
}

}  // namespace
