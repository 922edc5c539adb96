// What mkmedium refuses, and what a failed or interrupted run leaves: in every case the
// folders look exactly as they did before.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "mkmedium/medium_builder.h"
#include "mkmedium/medium_error.h"
#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

// Every path under `root` with its contents ("<dir>" for folders).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> tree;
  // The iterator does not walk into directory symlinks by default, so the link to the game folder
  // that one case makes is not descended into.
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = fs::relative(e.path(), root).string();
    // Folders are entries too, so an empty folder left behind changes the snapshot. Keeping the
    // contents makes an overwritten file show as well.
    tree[rel] = e.is_directory() ? "<dir>" : ReadFile(e.path());
  }
  return tree;
}

struct Setting {
  TempDir root;
  mkmedium::MediumOptions options;
  Setting() {
    MakeDemoGame(Game());
    WriteFile(root.Path() / "setup.exe", PeImage());
    options.gameDir = Game();
    options.outDir = root.Path() / "medium";
    options.setupExe = root.Path() / "setup.exe";
  }
  fs::path Game() const { return root.Path() / "game"; }
};

// One row of the table below. arrange changes a fresh Setting before the first snapshot is taken,
// so its own edits do not count as a difference.
struct Refusal {
  const char* what;
  std::function<void(Setting&)> arrange;
  const char* message;  // a part of the error that must be there
};

// The array also holds the terminating zero, so its user passes the length 8 to take the header
// bytes alone.
const char kSzdd[] = "SZDD\x88\xF0\x27\x33";

const Refusal kRefusals[] = {
    {"a missing game file is named", [](Setting& s) { fs::remove(s.Game() / "Wave7.wav"); },
     "Wave7.wav: missing"},
    {"every missing file is named, not only the first",
     [](Setting& s) {
       // The expected text holds both lines with the break and indent between them, so the order
       // and layout of the list are checked too.
       fs::remove(s.Game() / "Drift3d.hlp");
       fs::remove(s.Game() / "Readme.txt");
     },
     "Drift3d.hlp: missing\n  Readme.txt: missing"},
    {"a folder in place of a game file",
     [](Setting& s) {
       // The name still exists afterwards, so a check for existence alone would accept it.
       fs::remove(s.Game() / "Dsplash.bmp");
       fs::create_directory(s.Game() / "Dsplash.bmp");
     },
     "Dsplash.bmp: not a regular file"},
    {"an existing OUT_DIR without --force",
     [](Setting& s) {
       fs::create_directory(s.options.outDir);
       WriteFile(s.options.outDir / "keep.txt", "mine");
     },
     "exists already; add --force"},
    {"an OUT_DIR that is a file, even with --force",
     [](Setting& s) {
       // With force set, the refusal has to come from what the target is, not from its being there
       // already.
       WriteFile(s.options.outDir, "not a folder");
       s.options.force = true;
     },
     "is not a folder"},
    {"the game folder as OUT_DIR, even with --force",
     [](Setting& s) {
       s.options.outDir = s.Game();
       s.options.force = true;
     },
     "is the game folder or holds it"},
    {"the game folder reached through .., even with --force",
     [](Setting& s) {
       // The path differs from gameDir as text yet leads to the same folder, so comparing strings
       // would not catch it.
       s.options.outDir = s.Game() / ".." / "game";
       s.options.force = true;
     },
     "is the game folder or holds it"},
    {"a link to the game folder, even with --force",
     [](Setting& s) {
       fs::create_directory_symlink(s.Game(), s.root.Path() / "link");
       s.options.outDir = s.root.Path() / "link";
       s.options.force = true;
     },
     "is the game folder or holds it"},
    {"an OUT_DIR that holds the game folder, even with --force",
     [](Setting& s) {
       // This is the root itself, spelled with a dot and a trailing separator. Replacing it would
       // take the game and the installer along.
       s.options.outDir = s.root.Path() / "." / "";
       s.options.force = true;
     },
     "is the game folder or holds it"},
    {"an installer that is not there",
     [](Setting& s) { s.options.setupExe = s.root.Path() / "nope.exe"; },
     "nope.exe does not exist"},
    {"a game folder that is not there",
     [](Setting& s) { s.options.gameDir = s.root.Path() / "none"; },
     "does not exist or is not a folder"},
    {"a file to be copied that the installer would expand",
     [](Setting& s) { WriteFile(s.Game() / "Readme.txt", std::string(kSzdd, 8) + "text"); },
     "Readme.txt: starts like a compressed file"},
    {"a run interrupted half-way",
     [](Setting& s) {
       // The counter is on the heap so that copies of the callback share one count. Calls 1 to 6
       // answer false and the 7th answers true.
       auto calls = std::make_shared<int>(0);
       s.options.cancelled = [calls] { return ++*calls > 6; };
     },
     "interrupted"},
    {"a run interrupted half-way leaves no parent folders it made",
     [](Setting& s) {
       // Neither "new" nor "deeper" exists yet, so the final snapshot shows either of them if it
       // is left behind.
       s.options.outDir = s.root.Path() / "new" / "deeper" / "medium";
       auto calls = std::make_shared<int>(0);
       s.options.cancelled = [calls] { return ++*calls > 6; };
     },
     "interrupted"},
    {"a run interrupted half-way while replacing an old medium",
     [](Setting& s) {
       fs::create_directory(s.options.outDir);
       // With force the old folder may be replaced, but only by a finished medium: after the
       // interruption this file must still be there, unchanged.
       WriteFile(s.options.outDir / "old.txt", "the old medium");
       s.options.force = true;
       auto calls = std::make_shared<int>(0);
       s.options.cancelled = [calls] { return ++*calls > 6; };
     },
     "interrupted"},
};

TEST(Refusals, LeaveEverythingAsItWas) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    Setting s;
    r.arrange(s);
    // Taken after arrange and before the build; any other order would blame the build for the
    // case's own changes.
    auto before = Snapshot(s.root.Path());
    try {
      mkmedium::BuildMedium(s.options);
      // This failure is not fatal, so the folders are still compared and the remaining cases still
      // run.
      ADD_FAILURE() << "made a medium";
    } catch (const mkmedium::MediumError& e) {
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(Snapshot(s.root.Path()), before);
  }
}

TEST(Replacing, ForceReplacesAnOldMediumWhole) {
  Setting s;
  fs::create_directory(s.options.outDir);
  WriteFile(s.options.outDir / "stale.txt", "from an older game");
  s.options.force = true;
  mkmedium::BuildMedium(s.options);
  EXPECT_FALSE(fs::exists(s.options.outDir / "stale.txt"));
  EXPECT_TRUE(fs::exists(s.options.outDir / "Drift3d.ex_"));
  // The full list of names also proves that no staging folder stays beside the medium.
  EXPECT_EQ(Names(s.root.Path()), (std::vector<std::string>{"game", "medium", "setup.exe"}));
}

TEST(Locating, TakesNamesThatDifferOnlyInCaseAndNotesOtherFiles) {
  Setting s;
  // The medium must still use the listed spelling, Drift3d.ex_, and the renamed program must not
  // turn up among the unused files.
  fs::rename(s.Game() / "Drift3d.exe", s.Game() / "DRIFT3D.EXE");
  WriteFile(s.Game() / "notes.txt", "not for the medium");
  s.options.outDir = s.root.Path() / "new" / "parents" / "medium";
  mkmedium::MediumResult result = mkmedium::BuildMedium(s.options);
  EXPECT_EQ(ReadFile(s.options.outDir / "Drift3d.ex_").substr(0, 4), "SZDD");
  EXPECT_EQ(result.unused, std::vector<std::string>{"notes.txt"});
}

}  // namespace
