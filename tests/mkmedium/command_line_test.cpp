// mkmedium's command line, parsed and run as a user runs it.
#include <gtest/gtest.h>

#include <optional>

#include "mkmedium/command_line.h"
#include "mkmedium/medium_error.h"
#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

TEST(CommandLine, ParsesFoldersAndOptionsInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    bool force;
    std::optional<std::string> setup;
    bool noSetup;
  } cases[] = {
      {{"game", "out"}, false, std::nullopt, false},
      {{"--force", "game", "out"}, true, std::nullopt, false},
      {{"game", "--setup", "s.exe", "out"}, false, "s.exe", false},
      {{"game", "out", "--setup=s.exe", "--force"}, true, "s.exe", false},
      {{"game", "out", "--no-setup"}, false, std::nullopt, true},
      {{"--", "--game", "out"}, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    mkmedium::CommandLine cl = mkmedium::ParseCommandLine(c.args);
    std::string what = ::testing::PrintToString(c.args);
    EXPECT_FALSE(cl.help) << what;
    EXPECT_EQ(cl.force, c.force) << what;
    EXPECT_EQ(cl.noSetup, c.noSetup) << what;
    EXPECT_EQ(cl.setup.has_value(), c.setup.has_value()) << what;
    if (cl.setup && c.setup) {
      EXPECT_EQ(cl.setup->string(), *c.setup) << what;
    }
    EXPECT_EQ(cl.outDir, "out") << what;
  }
  EXPECT_EQ(mkmedium::ParseCommandLine({"--", "--game", "out"}).gameDir, "--game");
  EXPECT_TRUE(mkmedium::ParseCommandLine({"--help"}).help);
  EXPECT_EQ(mkmedium::ParseCommandLine({"--check=a b"}).check, "a b");
  EXPECT_FALSE(mkmedium::ParseCommandLine({"game", "out"}).jobs) << "all processors, by default";
  EXPECT_EQ(mkmedium::ParseCommandLine({"game", "--jobs", "7", "out"}).jobs, 7);
  EXPECT_EQ(mkmedium::ParseCommandLine({"game", "out", "--jobs=1024"}).jobs, 1024);
}

TEST(CommandLine, RefusesWhatItCannotRead) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "GAME_DIR and OUT_DIR are needed"},
      {{"game"}, "GAME_DIR and OUT_DIR are needed"},
      {{"a", "b", "c"}, "too many arguments"},
      {{"game", "out", "--quick"}, "unknown option --quick"},
      {{"game", "out", "--setup"}, "--setup needs the path"},
      {{"game", "out", "--setup="}, "--setup needs the path"},
      {{"game", "out", "--setup", "s.exe", "--no-setup"}, "exclude each other"},
      {{"--check"}, "--check needs the path of the medium"},
      {{"--check", "medium", "out"}, "--check takes the medium alone"},
      {{"--check", "medium", "--force"}, "--check takes the medium alone"},
      {{"--check", "medium", "--iso", "a.iso"}, "--check takes the medium alone"},
      {{"game", "out", "--iso"}, "--iso needs the path of the CD image"},
      {{"game", "out", "--iso", "a.iso", "--no-setup"}, "--iso needs the installer"},
      {{"--check", "medium", "--jobs", "2"}, "--check takes the medium alone"},
      {{"game", "out", "--jobs"}, "--jobs needs a number of threads from 1 to 1024, not ''"},
      {{"game", "out", "--jobs", "0"}, "--jobs needs a number"},
      {{"game", "out", "--jobs=1025"}, "--jobs needs a number"},
      {{"game", "out", "--jobs=99999999999"}, "--jobs needs a number"},
      {{"game", "out", "--jobs=-2"}, "--jobs needs a number"},
      {{"game", "out", "--jobs", "4x"}, "--jobs needs a number"},
      {{"game", "--single"}, "GAME_DIR and OUT_FILE are needed"},
      {{"game", "out.exe", "--single", "--no-setup"},
       "--single makes the installer itself: it "
       "takes no --no-setup"},
      {{"game", "out.exe", "--single", "--iso", "a.iso"}, "it takes no --iso"},
      {{"--check", "medium", "--single"}, "--check takes the medium alone"},
  };
  for (const Case& c : cases) {
    std::string what = ::testing::PrintToString(c.args);
    try {
      mkmedium::ParseCommandLine(c.args);
      ADD_FAILURE() << what << " was accepted";
    } catch (const mkmedium::MediumError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << what << ": " << e.what();
    }
  }
}

// SetupBeside takes the path of the program, not of its folder. The first call must find nothing
// while the folder holds just the program; the second must return the name as it is spelled on
// disk, "Setup.exe".
TEST(CommandLine, FindsTheInstallerBesideTheProgramInAnyCase) {
  TempDir dir;
  WriteFile(dir.Path() / "mkmedium", "");
  EXPECT_EQ(mkmedium::SetupBeside(dir.Path() / "mkmedium"), std::nullopt);
  WriteFile(dir.Path() / "Setup.exe", "MZ");
  EXPECT_EQ(mkmedium::SetupBeside(dir.Path() / "mkmedium"), dir.Path() / "Setup.exe");
}

TEST(CommandLine, AnInstalledProgramTakesTheInstallerFromItsShareFolderUnlessOneIsBesideIt) {
  TempDir prefix;
  fs::create_directories(prefix.Path() / "bin");
  fs::create_directories(prefix.Path() / "share/stardrift");
  fs::path program = prefix.Path() / "bin/mkmedium";
  EXPECT_EQ(mkmedium::DefaultInstaller(program), std::nullopt);
  WriteFile(prefix.Path() / "share/stardrift/setup.exe", "MZ");
  EXPECT_EQ(mkmedium::DefaultInstaller(program), prefix.Path() / "share/stardrift/setup.exe");
  WriteFile(prefix.Path() / "bin/SETUP.EXE", "MZ");
  EXPECT_EQ(mkmedium::DefaultInstaller(program), prefix.Path() / "bin/SETUP.EXE");
}

// The program itself: exit codes, where its words go, and that a refusal writes nothing.
class Program : public ::testing::Test {
 public:
  // Runs before each test on a new fixture object, so files that one test removes or adds do not
  // reach another.
  void SetUp() override {
    MakeDemoGame(Game());
    // This installer lies beside the game folder, not beside the program at MKMEDIUM_EXE, so a run
    // uses it only when --setup names it.
    WriteFile(root.Path() / "setup.exe", PeImage());
  }
  // `args` goes to the shell as it stands, so callers must quote the paths in it, as Folders()
  // does. `out` and `err` hold the output of the latest run only.
  int Run(const std::string& args) {
    return RunCommand(Quoted(MKMEDIUM_EXE) + " " + args, &out, &err, root.Path());
  }
  fs::path Game() const { return root.Path() / "game"; }
  fs::path Medium() const { return root.Path() / "medium"; }
  std::string Folders() const { return Quoted(Game()) + " " + Quoted(Medium()); }

  TempDir root;
  std::string out, err;
};

TEST_F(Program, MakesAMediumAndReportsIt) {
  ASSERT_EQ(Run(Folders() + " --setup " + Quoted(root.Path() / "setup.exe")), 0) << err;
  EXPECT_NE(out.find("File         Stored as"), std::string::npos) << out;
  EXPECT_NE(out.find("A full install needs"), std::string::npos) << out;
  EXPECT_NE(out.find("Checked: 18 files expand to their listed sizes"), std::string::npos) << out;
  EXPECT_NE(err.find("[1/22] copying the installer as SETUP.EXE"), std::string::npos) << err;
  EXPECT_NE(err.find("[20/22] writing the checksum list SHA256.SUM"), std::string::npos) << err;
  EXPECT_NE(err.find("[21/22] checking the medium"), std::string::npos) << err;
  EXPECT_NE(err.find("[22/22] moving the medium into place"), std::string::npos) << err;
  EXPECT_EQ(err.find("warning"), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(Medium() / "SETUP.EXE"));
  EXPECT_TRUE(fs::exists(Medium() / "SHA256.SUM"));
}

TEST_F(Program, RefusesWithAMessageAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(Program&)> arrange;
    std::string args;
    int code;
    const char* message;
  } cases[] = {
      {"no folders", [](Program&) {}, "", 2, "usage: mkmedium GAME_DIR OUT_DIR"},
      {"no installer given and none beside the program", [](Program&) {}, Folders(), 1,
       "no setup.exe next to mkmedium (looked in "},
      {"a missing game file", [](Program& p) { fs::remove(p.Game() / "Drift3d.bmp"); },
       Folders() + " --no-setup", 1, "Drift3d.bmp: missing"},
      {"an existing medium folder", [](Program& p) { fs::create_directory(p.Medium()); },
       Folders() + " --no-setup", 1, "add --force to replace it"},
      // SETUP.EXE must be a program that Windows can start as the installer.
      {"a text file as the installer", [](Program&) {},
       Folders() + " --setup " + Quoted(Game() / "Readme.txt"), 1,
       "Readme.txt cannot be the installer: it is not a Windows program (no MZ header); "
       "SETUP.EXE must be a 32-bit Windows GUI program (PE, i386)"},
      {"an MZ file without a PE header",
       [](Program& p) { WriteFile(p.root.Path() / "dos.exe", "MZ" + std::string(200, '\0')); },
       Folders() + " --setup " + Quoted(root.Path() / "dos.exe"), 1, "without a PE header"},
      {"a 64-bit program",
       [](Program& p) { WriteFile(p.root.Path() / "x64.exe", PeImage(0x8664, 0x20B)); },
       Folders() + " --setup " + Quoted(root.Path() / "x64.exe"), 1,
       "not a 32-bit program for i386 (machine 0x8664"},
      {"a console program",
       [](Program& p) { WriteFile(p.root.Path() / "cui.exe", PeImage(0x14C, 0x10B, 3)); },
       Folders() + " --setup " + Quoted(root.Path() / "cui.exe"), 1,
       "not a Windows GUI program (subsystem 3, a console program)"},
      {"a DLL",
       [](Program& p) { WriteFile(p.root.Path() / "a.dll", PeImage(0x14C, 0x10B, 2, 0x2102)); },
       Folders() + " --setup " + Quoted(root.Path() / "a.dll"), 1, "a library, not a program"},
      {"an installer that cannot be read", [](Program&) {},
       Folders() + " --setup " + Quoted(root.Path() / "nope.exe"), 1,
       "nope.exe: cannot be read: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange(*this);
    bool hadMedium = fs::exists(Medium());
    EXPECT_EQ(Run(c.args), c.code);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(fs::exists(Medium()), hadMedium);
    if (hadMedium) {
      EXPECT_TRUE(fs::is_empty(Medium()));
    }
  }
}

TEST_F(Program, MakesASingleFileChecksItAndLeavesNothingElse) {
  fs::path single = root.Path() / "out" / "Stardrift.exe";
  ASSERT_EQ(Run(Quoted(Game()) + " " + Quoted(single) + " --single --setup " +
                Quoted(root.Path() / "setup.exe")),
            0)
      << err;
  EXPECT_NE(out.find("The installer is " + single.string() + ", one file of " +
                     std::to_string(fs::file_size(single)) + " bytes"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("checked: 18 files expand to their listed sizes"), std::string::npos) << out;
  EXPECT_EQ(Names(single.parent_path()), std::vector<std::string>{"Stardrift.exe"})
      << "the folder it was made from is gone";
  EXPECT_EQ(Run(Quoted(Game()) + " " + Quoted(single) + " --single --setup " +
                Quoted(root.Path() / "setup.exe")),
            1);
  EXPECT_NE(err.find("exists already; add --force to replace it"), std::string::npos) << err;
  std::uintmax_t size = fs::file_size(single);
  fs::remove(Game() / "Readme.txt");
  EXPECT_EQ(Run(Quoted(Game()) + " " + Quoted(single) + " --single --force --setup " +
                Quoted(root.Path() / "setup.exe")),
            1);
  EXPECT_EQ(fs::file_size(single), size) << "a failed run leaves the earlier file";
  EXPECT_EQ(Names(single.parent_path()), std::vector<std::string>{"Stardrift.exe"});
}

TEST_F(Program, HelpGoesToStandardOutput) {
  EXPECT_EQ(Run("--help"), 0);
  // With position 0, rfind can match only at the very start, so this tests a prefix: the result is
  // 0 or npos.
  EXPECT_EQ(out.rfind("usage: mkmedium", 0), 0u) << out;
  EXPECT_EQ(err, "");
}

}  // namespace
