// The route by which the group and its items are made and removed (Program Manager or the
// shell's links), and the headless links behind it, on the headless desktop with real files.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "setup/install/state.h"
#include "setup/process/exit_codes.h"
#include "setup/progman/start_menu.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

constexpr int kOk = 1, kYes = 6;
const char* const kWideGroup = "Spiele – Ärger 日本";

TEST(StartMenu, TheRouteIsTheLinksWhenSilentOrWhenDdeCannotCarryAName) {
  using sd::StartMenuRoute;
  struct Case {
    const char* why;
    bool silent;
    std::string group;
    std::string dir;
    bool full;
    StartMenuRoute route;
  } const cases[] = {
      {"the page, ASCII names", false, "DirectX Games", "C:\\DRIFT3D\\", true,
       StartMenuRoute::ProgramManager},
      {"the page, Latin-1 up to U+00FF", false, "Jeux é, (3D) ÿ", "C:\\Spiele\\Ärger\\", true,
       StartMenuRoute::ProgramManager},
      {"silent, ASCII names", true, "DirectX Games", "C:\\DRIFT3D\\", true, StartMenuRoute::Links},
      {"the page, an en dash in the group", false, "Spiele – Ärger", "C:\\DRIFT3D\\", true,
       StartMenuRoute::Links},
      {"the page, CJK in the directory", false, "DirectX Games", "C:\\日本\\", false,
       StartMenuRoute::Links},
      {"the page, U+0100", false, "\xC4\x80", "C:\\DRIFT3D\\", true, StartMenuRoute::Links},
      {"the page, a cut UTF-8 sequence", false, "A\xC3", "C:\\DRIFT3D\\", true,
       StartMenuRoute::Links},
      {"the page, a stray continuation byte", false, "A\x80", "C:\\DRIFT3D\\", true,
       StartMenuRoute::Links},
  };
  for (const Case& c : cases) {
    sd::TInstallState state;
    state.FullInstall = c.full;
    EXPECT_EQ(sd::InstallRoute(c.silent, c.group, c.dir, sd::InstallItems(state)), c.route)
        << c.why;
    sd::InstallRecord record;
    record.groups.push_back({c.group, {state.ProgramItem.Description}});
    // The directory is not in the record: only the cases whose directory DDE carries.
    if (c.dir == "C:\\DRIFT3D\\") {
      EXPECT_EQ(sd::UninstallRoute(c.silent, record), c.route) << c.why << ", uninstalled";
    }
  }
  sd::InstallRecord titled;
  titled.groups.push_back({"Games", {"Spiel – 日本"}});
  EXPECT_EQ(sd::UninstallRoute(false, titled), StartMenuRoute::Links) << "an item's title counts";
}

TEST(StartMenu, HeadlessLinksAreFilesOfTheDrivesAndReadBack) {
  Machine m;
  sd::ShellLinks& links = sd::GetBackend().Links();
  std::string path = "U:\\Start Menu\\Programs\\Game.lnk";
  EXPECT_FALSE(links.Read(path)) << "no link yet";
  ASSERT_TRUE(links.Save(path, {"C:\\日本\\GAME.EXE", "", "", "Game"}));
  EXPECT_EQ(ReadFile(m.programs() / "Game.lnk"), "C:\\日本\\GAME.EXE");
  auto read = links.Read(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->target, "C:\\日本\\GAME.EXE");
  EXPECT_EQ(read->description, "Game");
  EXPECT_FALSE(links.Save("Q:\\nodrive\\Game.lnk", {"C:\\GAME.EXE", "", "", ""}))
      << "a path that cannot be written";
  m.desktop().Links().SetSavesFail(true);
  EXPECT_FALSE(links.Save(path, {"C:\\GAME.EXE", "", "", ""}));
}

TEST(StartMenu, TheFakeProgramManagerRefusesWhatWinesRefuses) {
  Machine m;
  auto progman = sd::GetBackend().DdeConnect("PROGMAN", "PROGMAN");
  ASSERT_TRUE(progman);
  EXPECT_TRUE(progman->Execute("[CreateGroup(Jeux é ÿ)]")) << "up to U+00FF";
  EXPECT_FALSE(progman->Execute("[CreateGroup(Spiele – Ärger)]")) << "U+2013";
  EXPECT_FALSE(progman->Execute("[CreateGroup(日本)]"));
  EXPECT_FALSE(fs::exists(m.programs() / "日本"));
}

// A group name and a directory outside Latin-1, through the page: the group and its links are
// made directly, nothing goes to Program Manager, and the uninstall removes them the same way.
TEST(StartMenu, NamesOutsideLatin1AreInstalledAndRemovedInFullFromThePage) {
  Machine m;
  // The user's temporary folder, where the uninstaller moves itself to.
  fs::create_directories(m.driveC() / "TEMP");
  m.WriteChecksumList();
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(m.RunWith({std::string("/GROUP=") + kWideGroup, "/D=C:\\Spiele\\日本"}), sd::kExitOk);
  fs::path group = m.programs() / kWideGroup;
  EXPECT_EQ(Machine::FilesIn(group), (Strings{"Stardrift 3D.lnk", "Stardrift Help.lnk"}));
  EXPECT_EQ(ReadFile(group / "Stardrift 3D.lnk"), "C:\\Spiele\\日本\\DRIFT3D.EXE");
  EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << "DDE cannot carry these names";

  m.desktop().Answer(kYes).Answer(kOk);
  ASSERT_EQ(m.RunWith({"/uninstall"}, "C:\\Spiele\\日本\\UNINSTAL.EXE"), sd::kExitOk);
  EXPECT_FALSE(fs::exists(group));
  EXPECT_TRUE(m.desktop().Progman().Executes().empty());
}

// A link of the installation whose target reads back as no full path (Wine's code-page copy of
// a path it cannot hold, '?' for each character it lacks) cannot be judged: the uninstall fails
// with exit 10 and keeps the links, the record and the entry, so that it can be run again; read
// back whole, the same uninstall removes everything.
TEST(StartMenu, ALinkWhoseTargetCannotBeReadIsAFailureThatKeepsTheRecord) {
  Machine m;
  // The user's temporary folder, where the uninstaller moves itself to.
  fs::create_directories(m.driveC() / "TEMP");
  m.WriteChecksumList();
  const std::string dir = "C:\\Spiele – 日本";
  ASSERT_EQ(m.RunWith({"/S", std::string("/GROUP=") + kWideGroup, "/D=" + dir}), sd::kExitOk);
  fs::path group = m.programs() / kWideGroup;
  fs::path target = m.driveC() / "Spiele – 日本";
  const Strings links{"Stardrift 3D.lnk", "Stardrift Help.lnk"};
  ASSERT_EQ(Machine::FilesIn(group), links);
  fs::create_directories(m.root() / "L");
  m.desktop().Drives().Map('L', (m.root() / "L").string());
  const std::string uninstaller = dir + "\\UNINSTAL.EXE";

  m.desktop().Links().SetTargetsReadInCodePage(true);
  EXPECT_EQ(m.RunWith({"/uninstall", "/S", "/LOG=L:\\run.log"}, uninstaller),
            sd::kExitNotAllRemoved);
  std::string log = ReadFile(m.root() / "L" / "run.log");
  EXPECT_NE(log.find("the item \"Stardrift 3D\" in the group \"" + std::string(kWideGroup) +
                     "\" (its link's target cannot be read)"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("was kept: it starts"), std::string::npos) << "not judged another's";
  EXPECT_EQ(Machine::FilesIn(group), links) << "the links stay";
  EXPECT_TRUE(fs::exists(target / "UNINSTAL.LST")) << "the record stays";
  EXPECT_TRUE(fs::exists(target / "UNINSTAL.EXE"));
  EXPECT_TRUE(m.desktop().System().Registry().HasKey(sd::kUninstallKey)) << "still listed";

  m.desktop().Links().SetTargetsReadInCodePage(false);
  EXPECT_EQ(m.RunWith({"/uninstall", "/S"}, uninstaller), sd::kExitOk);
  EXPECT_FALSE(fs::exists(group));
  EXPECT_FALSE(m.desktop().System().Registry().HasKey(sd::kUninstallKey));
}

// The page keeps its conversation for names DDE carries; a silent uninstall of that group then
// removes the links directly, and keeps a group that holds another program's item.
TEST(StartMenu, ASilentUninstallKeepsAGroupWithOtherItemsAndSendsNothing) {
  Machine m;
  // The user's temporary folder, where the uninstaller moves itself to.
  fs::create_directories(m.driveC() / "TEMP");
  m.WriteChecksumList();
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(m.RunWith({"/GROUP=Jeux é"}), sd::kExitOk);
  EXPECT_EQ(m.desktop().Progman().Commands().at(0), "[CreateGroup(Jeux é)]");
  EXPECT_TRUE(m.desktop().Links().Saved().empty()) << "the page spoke to Program Manager";
  WriteFile(m.programs() / "Jeux é" / "Other.lnk", "C:\\OTHER\\OTHER.EXE");
  m.desktop().Progman().Clear();
  int connections = m.desktop().Progman().Connections();

  EXPECT_EQ(m.RunWith({"/uninstall", "/S"}, "C:\\DRIFT3D\\UNINSTAL.EXE"), sd::kExitOk);
  EXPECT_EQ(Machine::FilesIn(m.programs() / "Jeux é"), Strings{"Other.lnk"});
  EXPECT_EQ(m.desktop().Progman().Connections(), connections) << "no conversation";
  EXPECT_TRUE(m.desktop().Progman().Executes().empty());
}

}  // namespace
