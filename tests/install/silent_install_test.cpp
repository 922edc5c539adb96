// setup /S and the other options on the headless desktop, with real files: the same run as the
// install page's, showing nothing, with an exit code for each way it ends and a log of it.
#include <gtest/gtest.h>

#include <functional>

#include "checksum/sum_list.h"
#include "setup/exit_codes.h"
#include "setup/install_files.h"
#include "setup/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

Strings gameFiles(bool full) {
  Strings names;
  for (const auto& f : sd::FileList(full)) names.push_back(f.installed);
  std::sort(names.begin(), names.end());
  return names;
}

Strings withUninstaller(Strings names) {
  names.push_back("UNINSTAL.EXE");
  names.push_back("UNINSTAL.LST");
  std::sort(names.begin(), names.end());
  return names;
}

// The links the run saved, as "path -> target (description)".
Strings savedLinks(Machine& m) {
  Strings out;
  for (const auto& saved : m.desktop().Links().Saved())
    out.push_back(saved.path + " -> " + saved.link.target + " (" + saved.link.description + ")");
  return out;
}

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
  EXPECT_EQ(Machine::FilesIn(m.driveC() / "DRIFT3D"), withUninstaller(gameFiles(true)));
  for (const auto& name : gameFiles(true))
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
  EXPECT_TRUE(m.desktop().Registry().HasKey(sd::kUninstallKey));
}

TEST(SilentInstall, TakesTheDirectoryGroupAndModeAndWritesAUtf8Log) {
  Machine m;
  m.WriteChecksumList();
  EXPECT_EQ(run(m, {"/S", "/D=C:\\My Games\\Drift 3D", "/GROUP=Jeux é, (3D)", "/MIN",
                    "/LOG=C:\\setup.log"}),
            sd::kExitOk);
  fs::path dir = m.driveC() / "My Games" / "Drift 3D";
  EXPECT_EQ(Machine::FilesIn(dir), withUninstaller(gameFiles(false)));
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
       sd::kExitGroup,
       "ERROR Could not create group!!",
       true},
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
         m.WriteChecksumList();
         m.desktop().Registry().SetWritable(false);
       },
       {"/S"},
       sd::kExitRegistration,
       "ERROR Could not register the uninstall!!",
       true},
      {"an unknown option",
       [](Machine&) {},
       {"/S", "/QUIET"},
       sd::kExitUsage,
       "Unknown option: /QUIET\r\n\r\nUsage:",
       false},
  };
  for (const Case& c : cases) {
    Machine m;
    c.arrange(m);
    Strings args = c.args;
    args.push_back("/LOG=C:\\setup.log");
    EXPECT_EQ(run(m, args), c.code) << c.why;
    EXPECT_TRUE(m.desktop().MessageBoxes().empty()) << c.why << ": no message box";
    EXPECT_TRUE(m.desktop().Showings().empty()) << c.why << ": no page";
    std::string log = ReadFile(m.driveC() / "setup.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.why << "\n--- in ---\n" << log;
    EXPECT_NE(log.find("Exit code " + std::to_string(c.code) + "\r\n"), std::string::npos) << c.why;
    // The directory case aims elsewhere (C:\GAMES\DRIFT3D), so C:\DRIFT3D stays absent there too.
    EXPECT_EQ(fs::is_directory(m.driveC() / "DRIFT3D"), c.targetMade) << c.why;
    EXPECT_FALSE(m.desktop().Registry().HasKey(sd::kUninstallKey))
        << c.why << ": nothing registered";
  }
}

// A log that cannot be written is a command line that cannot be used: nothing is installed.
TEST(SilentInstall, ALogThatCannotBeWrittenStopsTheRun) {
  Machine m;
  m.WriteChecksumList();
  EXPECT_EQ(run(m, {"/S", "/LOG=C:\\NO SUCH DIR\\setup.log"}), sd::kExitUsage);
  EXPECT_TRUE(m.desktop().MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D"));
  EXPECT_FALSE(fs::exists(m.driveC() / "NO SUCH DIR"));
}

TEST(SilentInstall, ASecondSetupIsRefusedWithAnExitCode) {
  Machine m;
  m.desktop().HoldLockElsewhere("Stardrift3D.Setup.Instance");
  EXPECT_EQ(run(m, {"/S"}), sd::kExitAlreadyRunning);
  EXPECT_TRUE(m.desktop().MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D"));
  for (const Strings& args : {Strings{"/uninstall"}, Strings{"/MIN"}}) {
    m.desktop().Answer(1);
    EXPECT_EQ(run(m, args), sd::kExitAlreadyRunning) << args[0];
    EXPECT_EQ(m.desktop().MessageBoxes().back().text, "Setup is Already Active!!") << args[0];
  }
}

TEST(SilentInstall, AnUnknownOptionWithoutSShowsTheUsageAndDoesNothingElse) {
  Machine m;
  m.desktop().Answer(1);
  EXPECT_EQ(run(m, {"/INSTALL"}), sd::kExitUsage);
  ASSERT_EQ(m.desktop().MessageBoxes().size(), 1u);
  EXPECT_EQ(m.desktop().MessageBoxes()[0].caption, "Setup");
  EXPECT_EQ(m.desktop().MessageBoxes()[0].text.rfind("Unknown option: /INSTALL\n\nUsage:", 0), 0u);
  EXPECT_TRUE(m.desktop().Showings().empty());
  EXPECT_TRUE(m.desktop().LocksHeld().empty()) << "not even the lock is taken";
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
  EXPECT_EQ(Machine::FilesIn(m.root() / "E" / "GAMES"), gameFiles(false));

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
