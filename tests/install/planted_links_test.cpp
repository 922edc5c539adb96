// What the file system can put in setup's way, on the headless desktop with real files: Unix
// symlinks and hard links planted under the temporary names, the game's files, the record, the
// uninstaller and the group's folder, and deletes that report success and leave the file. Each
// is refused and named; the user's files stay whole, and once the user has taken away what was
// planted, the installation is removed completely.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "setup/process/exit_codes.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kUninstaller = "C:\\DRIFT3D\\UNINSTAL.EXE";

// The game installed with /S into C:\DRIFT3D beside the user's own folder C:\USER.
struct World {
  Machine m;
  World() {
    m.WriteChecksumList();
    fs::create_directories(m.driveC() / "TEMP");
    WriteFile(user() / "thesis.txt", "my thesis, three years of it");
    WriteFile(user() / "diary.txt", "my diary");
    WriteFile(user() / "letter.txt", "my letter");
    fs::create_directories(user() / "Empty");
    EXPECT_EQ(run({"/S"}), sd::kExitOk);
  }
  fs::path target() const { return m.driveC() / "DRIFT3D"; }
  fs::path user() const { return m.driveC() / "USER"; }
  fs::path group() const { return m.programs() / "DirectX Games"; }
  bool registered() { return m.desktop().System().Registry().HasKey(sd::kUninstallKey); }

  // Runs setup from `exe` (the medium's when ""); its exit code. The log's text in *log.
  int run(Strings args, const std::string& exe = "", std::string* log = nullptr) {
    fs::create_directories(m.root() / "L");
    fs::remove(m.root() / "L" / "run.log");
    m.desktop().Drives().Map('L', (m.root() / "L").string());
    args.push_back("/LOG=L:\\run.log");
    std::string stopped;
    int code = m.RunWith(args, exe.empty() ? "D:\\SETUP.EXE" : exe, &stopped);
    EXPECT_EQ(stopped, "");
    if (log) *log = ReadFile(m.root() / "L" / "run.log");
    return code;
  }

  // Every file and folder under the user's folder, with the files' content.
  std::map<std::string, std::string> userState() const {
    std::map<std::string, std::string> state;
    for (const auto& e : fs::recursive_directory_iterator(user()))
      state[fs::relative(e.path(), user()).string()] =
          e.is_directory() ? std::string("(folder)") : ReadFile(e.path());
    return state;
  }
};

void symlink(const fs::path& target, const fs::path& link) {
  fs::remove(link);
  fs::create_symlink(target, link);
}

void hardLink(const fs::path& existing, const fs::path& link) {
  fs::remove(link);
  fs::create_hard_link(existing, link);
}

TEST(PlantedLinks, AreRefusedAndNamedAndTheUsersFilesStayWhole) {
  struct Case {
    const char* why;
    std::function<void(World&)> plant;
    Strings args;                         // the run after the planting
    const char* exe;                      // "" for the medium's setup
    int code;                             // its exit code
    std::string logged;                   // in its log
    std::function<void(World&)> unplant;  // what the user takes away after reading the report
  };
  auto removeIn = [](std::vector<const char*> names) {
    return [names](World& w) {
      for (const char* name : names) fs::remove(w.target() / name);
    };
  };
  const Case cases[] = {
      {"a hard link to the user's thesis under a game file's temporary name, then a reinstall",
       [](World& w) { hardLink(w.user() / "thesis.txt", w.target() / "Readme.txt.~"); },
       {"/S"},
       "",
       sd::kExitFile,
       "C:\\DRIFT3D\\Readme.txt.~: it has more than one name (a hard link), which setup never "
       "writes through",
       removeIn({"Readme.txt.~"})},
      {"a symlink to the user's diary under a game file's temporary name, then a reinstall",
       [](World& w) { symlink(w.user() / "diary.txt", w.target() / "Wave1.wav.~"); },
       {"/S"},
       "",
       sd::kExitFile,
       "C:\\DRIFT3D\\Wave1.wav.~: it is a link, which setup never follows",
       removeIn({"Wave1.wav.~"})},
      {"a symlink to nothing under a game file's temporary name, then a reinstall",
       [](World& w) { symlink(w.user() / "nothing.txt", w.target() / "Wave1.wav.~"); },
       {"/S"},
       "",
       sd::kExitFile,
       "C:\\DRIFT3D\\Wave1.wav.~: it is a link, which setup never follows",
       removeIn({"Wave1.wav.~"})},
      {"a game file replaced by a symlink to the user's thesis, then a reinstall",
       [](World& w) { symlink(w.user() / "thesis.txt", w.target() / "Readme.txt"); },
       {"/S"},
       "",
       sd::kExitFile,
       "C:\\DRIFT3D\\Readme.txt: it is a link, which setup never follows",
       removeIn({"Readme.txt"})},
      {"a game file replaced by a hard link to the user's thesis, then a reinstall",
       [](World& w) { hardLink(w.user() / "thesis.txt", w.target() / "Readme.txt"); },
       {"/S"},
       "",
       sd::kExitFile,
       "C:\\DRIFT3D\\Readme.txt: it has more than one name",
       removeIn({"Readme.txt"})},
      {"a symlink under the record's temporary name, then a reinstall",
       [](World& w) { symlink(w.user() / "letter.txt", w.target() / "UNINSTAL.LST.~"); },
       {"/S"},
       "",
       sd::kExitRegistration,
       "C:\\DRIFT3D\\UNINSTAL.LST.~: it is a link, which setup never follows",
       removeIn({"UNINSTAL.LST.~"})},
      {"a symlink under the uninstaller's temporary name, then a reinstall",
       [](World& w) { symlink(w.user() / "letter.txt", w.target() / "UNINSTAL.EXE.~"); },
       {"/S"},
       "",
       sd::kExitRegistration,
       "C:\\DRIFT3D\\UNINSTAL.EXE.~: it is a link, which setup never follows",
       removeIn({"UNINSTAL.EXE.~"})},
      {"symlinks under three temporary names, then the uninstaller",
       [](World& w) {
         symlink(w.user() / "thesis.txt", w.target() / "Drift3d.exe.~");
         symlink(w.user() / "diary.txt", w.target() / "UNINSTAL.LST.~");
         symlink(w.user() / "letter.txt", w.target() / "UNINSTAL.EXE.~");
       },
       {"/uninstall", "/S"},
       kUninstaller,
       sd::kExitNotAllRemoved,
       "Not removed: C:\\DRIFT3D\\Drift3d.exe.~: it is a link, which setup never follows",
       removeIn({"Drift3d.exe.~", "UNINSTAL.LST.~", "UNINSTAL.EXE.~"})},
      {"the record's and the uninstaller's temporary names alone, then the uninstaller",
       [](World& w) {
         symlink(w.user() / "diary.txt", w.target() / "UNINSTAL.LST.~");
         symlink(w.user() / "letter.txt", w.target() / "UNINSTAL.EXE.~");
       },
       {"/uninstall", "/S"},
       kUninstaller,
       sd::kExitNotAllRemoved,
       "Not removed: C:\\DRIFT3D\\UNINSTAL.EXE.~: it is a link",
       removeIn({"UNINSTAL.LST.~", "UNINSTAL.EXE.~"})},
      {"the game's program replaced by a symlink to the user's copy of it, then an uninstall",
       [](World& w) {
         fs::copy_file(w.target() / "Drift3d.exe", w.user() / "my copy.exe");
         symlink(w.user() / "my copy.exe", w.target() / "Drift3d.exe");
       },
       {"/uninstall", "/S"},
       "",
       sd::kExitNotAllRemoved,
       "Not removed: C:\\DRIFT3D\\Drift3d.exe: it is a link, which setup never follows",
       removeIn({"Drift3d.exe"})},
      {"the game's program with a second name the user gave it, then an uninstall",
       [](World& w) { hardLink(w.target() / "Drift3d.exe", w.user() / "backup.exe"); },
       {"/uninstall", "/S"},
       "",
       sd::kExitNotAllRemoved,
       "Not removed: C:\\DRIFT3D\\Drift3d.exe: it has more than one name",
       [](World& w) { fs::remove(w.user() / "backup.exe"); }},
      {"the record replaced by a symlink to a copy of it, then an uninstall",
       [](World& w) {
         fs::copy_file(w.target() / "UNINSTAL.LST", w.user() / "record copy");
         symlink(w.user() / "record copy", w.target() / "UNINSTAL.LST");
       },
       {"/uninstall", "/S"},
       "",
       sd::kExitNotAllRemoved,
       "C:\\DRIFT3D\\UNINSTAL.LST: it is a link, which setup never follows",
       [](World& w) {
         fs::remove(w.target() / "UNINSTAL.LST");
         fs::copy_file(w.user() / "record copy", w.target() / "UNINSTAL.LST");
         fs::remove(w.user() / "record copy");
       }},
      {"the uninstaller replaced by a symlink to the user's copy of it, then the uninstaller",
       [](World& w) {
         fs::copy_file(w.target() / "UNINSTAL.EXE", w.user() / "my uninstaller.exe");
         symlink(w.user() / "my uninstaller.exe", w.target() / "UNINSTAL.EXE");
       },
       {"/uninstall", "/S"},
       kUninstaller,
       sd::kExitNotAllRemoved,
       "Not removed: C:\\DRIFT3D\\UNINSTAL.EXE: it is a link, which setup never follows",
       removeIn({"UNINSTAL.EXE"})},
      {"the group's folder replaced by a symlink to an empty folder of the user's",
       [](World& w) {
         fs::remove_all(w.group());
         symlink(w.user() / "Empty", w.group());
       },
       {"/uninstall", "/S"},
       "",
       sd::kExitNotAllRemoved,
       "Start Menu: not removed: U:\\Start Menu\\Programs\\DirectX Games: it is a link",
       [](World& w) { fs::remove(w.group()); }},
      {"deletes in the game's folder that report success and leave the files",
       [](World& w) { w.m.desktop().Files().SetDeletesThatLie("C:\\DRIFT3D"); },
       {"/uninstall", "/S"},
       "",
       sd::kExitNotAllRemoved,
       "Not removed: C:\\DRIFT3D\\Drift3d.exe: it is still there after the system reported it "
       "deleted",
       [](World& w) { w.m.desktop().Files().SetDeletesThatLie(""); }},
  };
  for (const Case& c : cases) {
    World w;
    c.plant(w);
    auto before = w.userState();
    std::string log;
    EXPECT_EQ(w.run(c.args, c.exe, &log), c.code) << c.why << "\n" << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.why << "\n" << log;
    EXPECT_EQ(w.userState(), before) << c.why << ": the user's files are whole";
    EXPECT_TRUE(w.registered()) << c.why << ": still listed, to be removed";
    EXPECT_EQ(log.find("was kept: it still holds"), std::string::npos)
        << c.why << ": the game's own files are not named as the user's\n"
        << log;

    c.unplant(w);
    auto left = w.userState();
    EXPECT_EQ(w.run({"/uninstall", "/S"}, "", &log), sd::kExitOk) << c.why << "\n" << log;
    EXPECT_FALSE(fs::exists(w.target())) << c.why << ": removed completely\n" << log;
    EXPECT_FALSE(fs::exists(w.group())) << c.why;
    EXPECT_FALSE(w.registered()) << c.why;
    EXPECT_EQ(w.userState(), left) << c.why << ": the user's files are whole";
  }
}

// Program Manager's DeleteGroup, too, would remove what the folder's link names (under Wine, the
// user's folder once it is empty): the uninstall with its questions, over DDE, never asks for it.
TEST(PlantedLinks, AGroupFolderThatIsALinkIsNeverHandedToProgramManager) {
  World w;
  fs::remove_all(w.group());
  symlink(w.user() / "Empty", w.group());
  w.m.desktop().Answer(kYes).Answer(kOk);
  std::string log;
  EXPECT_EQ(w.run({"/uninstall"}, "", &log), sd::kExitNotAllRemoved) << log;
  for (const std::string& command : w.m.desktop().Progman().Commands())
    EXPECT_EQ(command.find("DeleteGroup"), std::string::npos) << command;
  EXPECT_NE(log.find("Start Menu: not removed: U:\\Start Menu\\Programs\\DirectX Games: it is a "
                     "link"),
            std::string::npos)
      << log;
  EXPECT_TRUE(fs::is_directory(w.user() / "Empty"));
}

// A game file the user made read-only is still the installation's while its content is the
// installed one: the uninstall clears the attribute and removes it. A changed one stays.
TEST(PlantedLinks, AReadOnlyGameFileGoesOnlyWhileItIsTheInstalledOne) {
  struct Case {
    const char* why;
    const char* content;  // written before it is made read-only; nullptr: the installed one
    bool removed;
  };
  const Case cases[] = {
      {"unchanged", nullptr, true},
      {"changed", "my own wave", false},
  };
  for (const Case& c : cases) {
    World w;
    fs::path wave = w.target() / "Wave3.wav";
    if (c.content) WriteFile(wave, c.content);
    fs::permissions(wave, fs::perms::owner_read);
    std::string log;
    EXPECT_EQ(w.run({"/uninstall", "/S"}, "", &log), sd::kExitOk) << c.why << "\n" << log;
    EXPECT_EQ(fs::exists(wave), !c.removed) << c.why << "\n" << log;
    EXPECT_FALSE(w.registered()) << c.why;
    if (c.content) {
      EXPECT_EQ(ReadFile(wave), c.content) << c.why;
    }
  }
}

// A reinstall over a read-only game file ends with "ERROR copying file!!", as a read-only
// destination always does, and leaves it as it was.
TEST(PlantedLinks, AReinstallOverAReadOnlyGameFileFails) {
  World w;
  fs::path wave = w.target() / "Wave3.wav";
  std::string installed = ReadFile(wave);
  fs::permissions(wave, fs::perms::owner_read);
  std::string log;
  EXPECT_EQ(w.run({"/S"}, "", &log), sd::kExitFile) << log;
  EXPECT_NE(log.find("Wave3.wav: Access denied"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(wave), installed);
  EXPECT_FALSE(fs::exists(w.target() / "Wave3.wav.~"));
}

// What setup must find again after a loss of power is on the disk before it is moved into
// place: the record, the uninstaller's copy, the cleanup's hand-off and copy, and each game file
// the record names.
TEST(PlantedLinks, EveryFileIsFlushedBeforeItIsMovedIntoPlace) {
  World w;
  EXPECT_EQ(w.run({"/uninstall", "/S"}, kUninstaller), sd::kExitOk);
  EXPECT_EQ(w.m.desktop().Files().UnflushedRenames(), Strings{});
}

}  // namespace
