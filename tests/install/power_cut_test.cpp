// A run stopped at any instant, on the headless desktop with real files: the files, the
// registry and Program Manager cut the power at their k-th call, for every k a run makes, and
// the loss takes, in turn, each choice of the unflushed data a journalling file system may lose
// or tear, and the registry's writes since its last flush. After each stop the record is whole,
// a second run completes and its uninstall leaves drive C (the Start Menu, the
// temporary folder and the user's own files included) and the registry exactly as they were;
// and the uninstall alone does the same. The files a silent run writes side by side are
// written in the largest-first order, or by threads taking turns at every call, so that a cut
// finds several of them half-written. Each scenario prints how many points it tried and how
// many held. Each scenario runs as kShards tests side by side, each over every kShards-th point.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "checksum/sha256.h"
#include "platform/replacing_file.h"
#include "setup/install/files.h"
#include "setup/process/exit_codes.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kSetup = "D:\\SETUP.EXE";
// The points of a scenario are shared among this many tests, which ctest runs side by side.
constexpr int kShards = 8;
const char* const kTarget = "C:\\GAMES\\DRIFT3D";

// A machine with the user's own things on it: a file of theirs, a link in another group, the
// temporary folder; the game goes into C:\GAMES\DRIFT3D, two levels the run makes.
struct World {
  Machine m;
  // `turns`: the threads that run the side-by-side tasks in turns (1: one after the other).
  explicit World(int turns = 1) {
    m.desktop().System().SetTasksInTurns(turns);
    m.WriteChecksumList();
    WriteFile(m.driveC() / "USER" / "notes.txt", "mine");
    WriteFile(m.driveC() / "MENU" / "PROGRAMS" / "Accessories" / "Notepad.lnk", "C:\\NOTEPAD");
    fs::create_directories(m.driveC() / "TEMP");
    m.desktop().SetProgramsFolder("C:\\MENU\\PROGRAMS");
  }
  sd::headless::Desktop& desktop() { return m.desktop(); }
  bool exists(const std::string& path) { return fs::exists(desktop().Drives().HostPath(path)); }
  // The files half-written in the target directory: their temporary names.
  std::size_t halfWritten() {
    std::size_t n = 0;
    fs::path dir = desktop().Drives().HostPath(kTarget);
    if (fs::is_directory(dir))
      for (auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().ends_with(".~") ? 1 : 0;
    return n;
  }

  int run(const Strings& args, const std::string& exe = kSetup) {
    if (!desktop().Power().On()) return -1;
    std::string stopped;
    int code = m.RunWith(args, exe, &stopped);
    if (!stopped.empty() && stopped.rfind("power cut", 0) != 0)
      ADD_FAILURE() << "stopped: " << stopped;
    return code;
  }

  // As the user would: the entry's quiet uninstall command, or the uninstaller in the
  // directory, or the medium's; then the uninstaller's temporary copy, then the next start,
  // which removes all it was given, by a stopped run too.
  void uninstall() {
    std::size_t started = desktop().System().ProcessStarts().size();
    std::string uninstaller = std::string(kTarget) + "\\" + sd::kUninstallerName;
    auto quiet =
        desktop().System().Registry().ReadString(sd::kUninstallKey, "QuietUninstallString");
    if (quiet && quiet->size() > 1 && quiet->front() == '"')
      uninstaller = quiet->substr(1, quiet->find('"', 1) - 1);
    std::string exe = exists(uninstaller) ? uninstaller : kSetup;
    run({"/uninstall", "/S"}, exe);
    // The copy checks the uninstaller that handed it the work while it still runs.
    desktop().System().SetRunningProcess(desktop().System().ProcessId(), exe);
    for (std::size_t i = started; i < desktop().System().ProcessStarts().size(); ++i) {
      sd::headless::ProcessStart start = desktop().System().ProcessStarts()[i];
      run(start.args, start.program);
    }
    desktop().System().SetRunningProcess(desktop().System().ProcessId(), "");
    if (!desktop().Power().On()) return;
    // What the system cannot remove at its start (a directory not empty) it leaves.
    std::error_code ignored;
    for (const std::string& path : desktop().System().DeletesAtNextStart())
      fs::remove(desktop().Drives().HostPath(path), ignored);
  }

  // Every directory and file of drive C with its content, and the registry.
  std::string State() {
    Strings lines;
    for (auto& e : fs::recursive_directory_iterator(m.driveC())) {
      std::string name = fs::relative(e.path(), m.driveC()).string();
      if (e.is_directory())
        lines.push_back("dir  " + name);
      else
        lines.push_back("file " + name + " " +
                        checksum::ToHex(checksum::Sha256Of(ReadFile(e.path()))));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + desktop().System().Registry().Dump();
  }
};

struct Scenario {
  const char* name;
  std::function<void(World&)> before;  // what is on the machine before the run that is cut
  std::function<void(World&)> cut;     // the run stopped at every point
  std::function<void(World&)> again;   // the second run, which completes
  // What the uninstall leaves: the machine before anything was installed, with what the user
  // added since.
  std::function<void(World&)> expected;
  int turns = 1;  // World's
};

void installFull(World& w) {
  EXPECT_EQ(w.run({"/S", std::string("/D=") + kTarget}), sd::kExitOk);
}

void saveGame(World& w) {
  WriteFile(w.m.driveC() / "GAMES" / "DRIFT3D" / "SAVE.DAT", "my saved game");
}

// What a loss of power at one point takes: from the files' unflushed data (nothing, all of it,
// each file's alone where there are several, each file torn at its middle alone) and from the
// registry's unflushed writes (nothing, or all since its last flush).
using Unflushed = sd::headless::HostFiles::Unflushed;
struct Loss {
  Unflushed files = Unflushed::Kept;
  std::string only;  // the one file that loses or tears its data; "" for every one
  bool registry = false;
  std::string Text() const {
    std::string text = files == Unflushed::Kept   ? "every write kept"
                       : only.empty()             ? "all unflushed data lost"
                       : files == Unflushed::Lost ? "the data of " + only + " lost"
                                                  : only + " torn";
    return text + (registry ? ", the registry's writes since its flush lost" : "");
  }
};

std::vector<Loss> lossesAt(const Strings& unflushed, bool registryUnflushed) {
  std::vector<Loss> files{{Unflushed::Kept, ""}};
  if (!unflushed.empty()) files.push_back({Unflushed::Lost, ""});
  for (const std::string& path : unflushed) {
    if (unflushed.size() > 1) files.push_back({Unflushed::Lost, path});
    files.push_back({Unflushed::Torn, path});
  }
  std::vector<Loss> losses;
  for (bool registry : {false, true})
    if (!registry || registryUnflushed)
      for (Loss f : files) {
        f.registry = registry;
        losses.push_back(f);
      }
  return losses;
}

// The machine as the run before the cut left it, everything written back since.
void settle(World& w) {
  w.desktop().Files().WriteBack();
  w.desktop().System().Registry().Flush();
}

// The points k = shard + 1, shard + 1 + kShards, ... of the scenario.
void proveEveryCut(const Scenario& s, int shard) {
  std::string expected;
  {
    World w;
    s.expected(w);
    expected = w.State();
  }
  std::uint64_t points = 0;
  {
    World w(s.turns);
    s.before(w);
    w.desktop().Power().CutAt(0);
    s.cut(w);
    points = w.desktop().Power().Calls();
  }
  ASSERT_GT(points, 0u);
  std::uint64_t held = 0, tried = 0, lossesTried = 0, lossesHeld = 0;
  std::size_t mostHalfWritten = 0;
  for (std::uint64_t k = static_cast<std::uint64_t>(shard) + 1; k <= points; k += kShards) {
    ++tried;
    // What may be lost is known at the cut of the first loss, which keeps everything.
    Strings unflushed;
    bool registryUnflushed = false;
    bool holds = true;
    std::vector<Loss> losses{Loss{}};
    for (std::size_t l = 0; l < losses.size(); ++l) {
      const Loss loss = losses[l];
      ++lossesTried;
      bool lossHolds = true;
      std::string where = std::string(s.name) + ", cut at call " + std::to_string(k) + " of " +
                          std::to_string(points) + ", " + loss.Text();
      for (bool alone : {false, true}) {
        World w(s.turns);
        s.before(w);
        settle(w);
        std::optional<std::string> keyBefore = sd::FindUninstallEntry(kTarget);
        w.desktop().Power().CutAt(k);
        s.cut(w);
        EXPECT_FALSE(w.desktop().Power().On()) << where << ": the power was cut";
        mostHalfWritten = std::max(mostHalfWritten, w.halfWritten());
        if (l == 0 && !alone) {
          unflushed = w.desktop().Files().UnflushedFiles();
          registryUnflushed = w.desktop().System().Registry().Unflushed();
          losses = lossesAt(unflushed, registryUnflushed);
        }
        w.desktop().Files().LosePower(loss.files, loss.only);
        if (loss.registry) w.desktop().System().Registry().LosePower();
        w.desktop().Power().Restore();
        // At every point the installation is listed, under the key it had, or nothing of it is
        // left: no moment leaves files that no entry offers to remove.
        std::optional<std::string> listed = sd::FindUninstallEntry(kTarget);
        bool left = false;
        for (const char* name : {"UNINSTAL.LST", "UNINSTAL.EXE", "DRIFT3D.EXE"})
          left = left || w.exists(std::string(kTarget) + "\\" + name);
        if ((left && !listed) || (keyBefore && listed && *listed != *keyBefore)) {
          lossHolds = false;
          ADD_FAILURE() << where << ": "
                        << (listed ? "listed under " + *listed + ", not " + *keyBefore
                                   : std::string("its files are left with no entry"));
        }
        // The record is whole (this run's or the earlier one): the uninstall can read it.
        if (w.exists(sd::RecordPath(kTarget))) {
          sd::RecordRead read = sd::ReadRecord(kTarget);
          if (!read.record) {
            lossHolds = false;
            ADD_FAILURE() << where << ": the record is refused: " << read.error;
          }
        }
        if (!alone) s.again(w);
        w.uninstall();
        std::string state = w.State();
        if (state != expected) {
          lossHolds = false;
          ADD_FAILURE() << where << ", then "
                        << (alone ? "the uninstall alone" : "a second run and its uninstall")
                        << ":\n--- left ---\n"
                        << state << "--- expected ---\n"
                        << expected;
        }
      }
      if (lossHolds) ++lossesHeld;
      holds = holds && lossHolds;
    }
    if (holds) ++held;
  }
  std::printf("%s, every %dth point from %d of %llu: %llu of %llu hold; %llu of %llu losses\n",
              s.name, kShards, shard + 1, static_cast<unsigned long long>(points),
              static_cast<unsigned long long>(held), static_cast<unsigned long long>(tried),
              static_cast<unsigned long long>(lossesHeld),
              static_cast<unsigned long long>(lossesTried));
  EXPECT_EQ(held, tried) << s.name;
  if (s.turns > 1) {
    EXPECT_GE(mostHalfWritten, 2u) << s.name << ": no cut found files half-written side by side";
  }
}

void stoppedFull(World& w) {
  w.run({"/S", std::string("/D=") + kTarget});
}

void stoppedMinimum(World& w) {
  w.run({"/S", "/MIN", std::string("/D=") + kTarget});
}

void installMinimum(World& w) {
  EXPECT_EQ(w.run({"/S", "/MIN", std::string("/D=") + kTarget}), sd::kExitOk);
}

void installedAndPlayed(World& w) {
  installFull(w);
  saveGame(w);
}

class PowerCut : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(, PowerCut, testing::Range(0, kShards));

TEST_P(PowerCut, AFullInstallStoppedAtEveryPoint) {
  proveEveryCut({"a full install", [](World&) {}, stoppedFull, installFull, [](World&) {}},
                GetParam());
}

TEST_P(PowerCut, AMinimumInstallOverAFullOneStoppedAtEveryPoint) {
  proveEveryCut({"a minimum install over a full one", installedAndPlayed, stoppedMinimum,
                 installMinimum, saveGame},
                GetParam());
}

TEST_P(PowerCut, AFullInstallWithItsFilesInTurnsStoppedAtEveryPoint) {
  proveEveryCut({"a full install, its files in turns", [](World&) {}, stoppedFull, installFull,
                 [](World&) {}, 3},
                GetParam());
}

TEST_P(PowerCut, AMinimumInstallOverAFullOneWithItsFilesInTurnsStoppedAtEveryPoint) {
  proveEveryCut({"a minimum install over a full one, its files in turns", installedAndPlayed,
                 stoppedMinimum, installMinimum, saveGame, 3},
                GetParam());
}

// The uninstall and its temporary copy, stopped anywhere: the record stays beside the
// uninstaller until the uninstaller is gone, and the entry, marked incomplete, until the record
// and the directories are; the copy and its hand-off are given to the next start before they
// are written.
TEST_P(PowerCut, AnUninstallStoppedAtEveryPoint) {
  proveEveryCut(
      {"an uninstall", installedAndPlayed, [](World& w) { w.uninstall(); }, installFull, saveGame},
      GetParam());
}

}  // namespace

namespace {

// The record is written once for each step of the run, not once for each file: every file
// listed before the first is written, then the group before it is made, then its items before
// they are. Looked at after a cut at every point, in turns or not, the record goes through
// exactly those versions, and no game file is ever there unlisted.
TEST(PowerCutRecord, IsWrittenOncePerStepWithEveryFileAheadOfTheFirst) {
  const Strings steps{"18 files, no group", "18 files, the group, no item",
                      "18 files, the group, 2 items"};
  for (int turns : {1, 3}) {
    std::uint64_t points = 0;
    {
      World w(turns);
      w.desktop().Power().CutAt(0);
      stoppedFull(w);
      points = w.desktop().Power().Calls();
    }
    Strings versions;
    for (std::uint64_t k = 1; k <= points; ++k) {
      World w(turns);
      w.desktop().Power().CutAt(k);
      stoppedFull(w);
      w.desktop().Power().Restore();
      std::string where = "in turns of " + std::to_string(turns) + ", cut at call " +
                          std::to_string(k) + " of " + std::to_string(points);
      std::string version = "no record";
      if (w.exists(sd::RecordPath(kTarget))) {
        sd::RecordRead read = sd::ReadRecord(kTarget);
        ASSERT_TRUE(read.record) << where << ": " << read.error;
        const sd::InstallRecord& r = *read.record;
        version = std::to_string(r.files.size()) + " files, " +
                  (r.groups.empty() ? "no group"
                   : r.groups[0].items.empty()
                       ? "the group, no item"
                       : "the group, " + std::to_string(r.groups[0].items.size()) + " items");
      }
      bool gameThere = false;
      for (const sd::InstallFile& f : sd::FileList(true)) {
        std::string path = std::string(kTarget) + "\\" + f.installed;
        gameThere = gameThere || w.exists(path) || w.exists(sd::TemporaryNameFor(path));
      }
      if (gameThere) {
        EXPECT_NE(std::find(steps.begin(), steps.end(), version), steps.end())
            << where << ": a game file is there with " << version;
      }
      if (version != "no record" && (versions.empty() || versions.back() != version))
        versions.push_back(version);
    }
    EXPECT_EQ(versions, steps) << "in turns of " << turns;
  }
}

// Through the pages the run is an event handler, whose dispatcher reports what a handler
// raises: a power cut must still go through it, at every point of the run.
TEST_P(PowerCut, ThePagesPassItOn) {
  auto pageRun = [](std::uint64_t cutAt, bool& off) {
    World w;
    w.desktop().Power().CutAt(cutAt);
    w.m.ToInstallPage();
    w.desktop().Click("InstallButton").Click("ExitButton");
    std::string stopped = w.m.Run();
    off = !w.desktop().Power().On();
    return std::make_pair(stopped, w.desktop().Power().Calls());
  };
  bool off = false;
  auto [completed, points] = pageRun(0, off);
  ASSERT_EQ(completed, "");
  for (std::uint64_t k = static_cast<std::uint64_t>(GetParam()) + 1; k <= points; k += kShards) {
    std::string stopped = pageRun(k, off).first;
    ASSERT_TRUE(off) << k;
    // A cut while an error went up ends nothing at once; the run then made no call again.
    if (!stopped.empty()) {
      EXPECT_EQ(stopped, "power cut at call " + std::to_string(k)) << k;
    }
  }
}

}  // namespace
