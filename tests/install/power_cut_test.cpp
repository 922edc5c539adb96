// A run stopped at any instant, on the headless desktop with real files: the files, the
// registry and Program Manager cut the power at their k-th call, for every k a run makes.
// At each point the data the run wrote and did not flush is then kept, lost or torn
// (HostFiles::LosePower: every change of names stays, in order), the last two only where there
// is such data. After each, a second run completes and its uninstall leaves drive C (the Start
// Menu, the temporary folder and the user's own files included) and the registry exactly as
// they were; and the uninstall alone does the same, but for game files that the loss tore,
// which it keeps and names in its log. Each scenario prints how many cuts it tried and how many
// held, and runs as kShards tests side by side, each over every kShards-th point.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "checksum/sha256.h"
#include "setup/process/exit_codes.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kSetup = "D:\\SETUP.EXE";
// The points of a scenario are shared among this many tests, which ctest runs side by side.
constexpr int kShards = 4;
const char* const kTarget = "C:\\GAMES\\DRIFT3D";

// A machine with the user's own things on it: a file of theirs, a link in another group, the
// temporary folder; the game goes into C:\GAMES\DRIFT3D, two levels the run makes.
struct World {
  Machine m;
  World() {
    m.WriteChecksumList();
    WriteFile(m.driveC() / "USER" / "notes.txt", "mine");
    WriteFile(m.driveC() / "MENU" / "PROGRAMS" / "Accessories" / "Notepad.lnk", "C:\\NOTEPAD");
    fs::create_directories(m.driveC() / "TEMP");
    m.desktop().SetProgramsFolder("C:\\MENU\\PROGRAMS");
  }
  sd::headless::Desktop& desktop() { return m.desktop(); }
  bool exists(const std::string& path) { return fs::exists(desktop().Drives().HostPath(path)); }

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
  // which removes all it was given, by a stopped run too. With `log`, the uninstall's log is
  // kept on a drive of its own, L, whose text it returns.
  std::string uninstall(bool log = false) {
    std::size_t started = desktop().System().ProcessStarts().size();
    std::string uninstaller = std::string(kTarget) + "\\" + sd::kUninstallerName;
    auto quiet =
        desktop().System().Registry().ReadString(sd::kUninstallKey, "QuietUninstallString");
    if (quiet && quiet->size() > 1 && quiet->front() == '"')
      uninstaller = quiet->substr(1, quiet->find('"', 1) - 1);
    std::string exe = exists(uninstaller) ? uninstaller : kSetup;
    Strings args{"/uninstall", "/S"};
    if (log) {
      fs::create_directories(m.root() / "L");
      desktop().Drives().Map('L', (m.root() / "L").string());
      args.push_back("/LOG=L:\\uninstall.log");
    }
    run(args, exe);
    // The copy checks the uninstaller that handed it the work while it still runs.
    desktop().System().SetRunningProcess(desktop().System().ProcessId(), exe);
    for (std::size_t i = started; i < desktop().System().ProcessStarts().size(); ++i) {
      sd::headless::ProcessStart start = desktop().System().ProcessStarts()[i];
      run(start.args, start.program);
    }
    desktop().System().SetRunningProcess(desktop().System().ProcessId(), "");
    if (!desktop().Power().On()) return "";
    // What the system cannot remove at its start (a directory not empty) it leaves.
    std::error_code ignored;
    for (const std::string& path : desktop().System().DeletesAtNextStart())
      fs::remove(desktop().Drives().HostPath(path), ignored);
    return log ? ReadFile(m.root() / "L" / "uninstall.log") : "";
  }

  // Every directory and file of drive C with its content, and the registry.
  std::string State() {
    Strings lines = StateLines();
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + desktop().System().Registry().Dump();
  }
  Strings StateLines() {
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
    return lines;
  }
};

using Unflushed = sd::headless::HostFiles::Unflushed;
const char* nameOf(Unflushed u) {
  return u == Unflushed::Kept ? "kept" : u == Unflushed::Lost ? "lost" : "torn";
}

// After the uninstall alone, what a loss of power left beyond `expected`: only files that the
// loss changed (and the directories that hold them), each named in the uninstall's log. ""
// when that holds, or what does not.
std::string leftNamed(World& w, const Strings& expected, const std::string& expectedRegistry,
                      const std::vector<std::string>& changed, const std::string& log) {
  Strings now = w.StateLines();
  std::string wrong;
  if (w.desktop().System().Registry().Dump() != expectedRegistry)
    wrong += "the registry:\n" + w.desktop().System().Registry().Dump();
  for (const std::string& line : expected)
    if (std::find(now.begin(), now.end(), line) == now.end()) wrong += "gone: " + line + "\n";
  for (const std::string& line : now) {
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) continue;
    bool isDir = line.rfind("dir  ", 0) == 0;
    std::string name = line.substr(5, isDir ? std::string::npos : line.rfind(' ') - 5);
    std::string host = (w.m.driveC() / name).string();
    bool holdsChanged = false, wasChanged = false;
    for (const std::string& c : changed) {
      wasChanged = wasChanged || c == host;
      holdsChanged = holdsChanged || c.rfind(host + "/", 0) == 0;
    }
    std::string program = "C:\\" + name;
    std::replace(program.begin(), program.end(), '/', '\\');
    if (isDir ? !holdsChanged : !wasChanged)
      wrong += "left, not changed by the loss: " + line + "\n";
    else if (!isDir && log.find(program) == std::string::npos)
      wrong += "left without a name in the log: " + program + "\n";
  }
  return wrong;
}

struct Scenario {
  const char* name;
  std::function<void(World&)> before;  // what is on the machine before the run that is cut
  std::function<void(World&)> cut;     // the run stopped at every point
  std::function<void(World&)> again;   // the second run, which completes
  // What the uninstall leaves: the machine before anything was installed, with what the user
  // added since.
  std::function<void(World&)> expected;
};

void installFull(World& w) {
  EXPECT_EQ(w.run({"/S", std::string("/D=") + kTarget}), sd::kExitOk);
}

void saveGame(World& w) {
  WriteFile(w.m.driveC() / "GAMES" / "DRIFT3D" / "SAVE.DAT", "my saved game");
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
    World w;
    s.before(w);
    w.desktop().Power().CutAt(0);
    s.cut(w);
    points = w.desktop().Power().Calls();
  }
  ASSERT_GT(points, 0u);
  Strings expectedLines;
  std::string expectedRegistry;
  {
    World w;
    s.expected(w);
    expectedLines = w.StateLines();
    expectedRegistry = w.desktop().System().Registry().Dump();
  }
  std::uint64_t held = 0, tried = 0;
  for (std::uint64_t k = static_cast<std::uint64_t>(shard) + 1; k <= points; k += kShards)
    for (Unflushed loss : {Unflushed::Kept, Unflushed::Lost, Unflushed::Torn}) {
      bool holds = true, anyUnflushed = false;
      for (bool alone : {false, true}) {
        World w;
        s.before(w);
        // The earlier run ended a while ago: only the cut run's own writes may be lost.
        w.desktop().Files().WriteBack();
        std::optional<std::string> keyBefore = sd::FindUninstallEntry(kTarget);
        w.desktop().Power().CutAt(k);
        s.cut(w);
        EXPECT_FALSE(w.desktop().Power().On()) << s.name << ": the power was cut at " << k;
        std::vector<std::string> changed = w.desktop().Files().LosePower(loss);
        anyUnflushed = anyUnflushed || !changed.empty();
        // Nothing was written unflushed: the loss is the cut already tried with all kept.
        if (loss != Unflushed::Kept && changed.empty()) break;
        w.desktop().Power().Restore();
        // At every point the installation is listed, under the key it had, or nothing of it is
        // left: no moment leaves files that no entry offers to remove.
        std::optional<std::string> listed = sd::FindUninstallEntry(kTarget);
        bool left = false;
        for (const char* name : {"UNINSTAL.LST", "UNINSTAL.EXE", "DRIFT3D.EXE"})
          left = left || w.exists(std::string(kTarget) + "\\" + name);
        std::string at = std::string(s.name) + ", cut at call " + std::to_string(k) + " of " +
                         std::to_string(points) + ", unflushed data " + nameOf(loss);
        if ((left && !listed) || (keyBefore && listed && *listed != *keyBefore)) {
          holds = false;
          ADD_FAILURE() << at << ": "
                        << (listed ? "listed under " + *listed + ", not " + *keyBefore
                                   : std::string("its files are left with no entry"));
        }
        if (!alone) s.again(w);
        std::string log = w.uninstall(alone);
        // A game file that the loss tore is the user's to the uninstall alone: kept, and named.
        std::string wrong = alone && !changed.empty()
                                ? leftNamed(w, expectedLines, expectedRegistry, changed, log)
                                : (w.State() == expected ? "" : "--- left ---\n" + w.State());
        if (!wrong.empty()) {
          holds = false;
          ADD_FAILURE() << at << ", then "
                        << (alone ? "the uninstall alone" : "a second run and its uninstall")
                        << ":\n"
                        << wrong << "--- expected ---\n"
                        << expected;
        }
      }
      if (loss != Unflushed::Kept && !anyUnflushed) continue;
      ++tried;
      if (holds) ++held;
    }
  std::printf(
      "%s, every %dth point from %d of %llu, each with its unflushed data kept, lost "
      "and torn where there is any: %llu of %llu hold\n",
      s.name, kShards, shard + 1, static_cast<unsigned long long>(points),
      static_cast<unsigned long long>(held), static_cast<unsigned long long>(tried));
  EXPECT_EQ(held, tried) << s.name;
}

void stoppedFull(World& w) {
  w.run({"/S", std::string("/D=") + kTarget});
}

class PowerCut : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(, PowerCut, testing::Range(0, kShards));

TEST_P(PowerCut, AFullInstallStoppedAtEveryPoint) {
  proveEveryCut({"a full install", [](World&) {}, stoppedFull, installFull, [](World&) {}},
                GetParam());
}

TEST_P(PowerCut, AMinimumInstallOverAFullOneStoppedAtEveryPoint) {
  auto minimum = [](World& w) {
    EXPECT_EQ(w.run({"/S", "/MIN", std::string("/D=") + kTarget}), sd::kExitOk);
  };
  proveEveryCut({"a minimum install over a full one",
                 [](World& w) {
                   installFull(w);
                   saveGame(w);
                 },
                 [](World& w) {
                   w.run({"/S", "/MIN", std::string("/D=") + kTarget});
                 },
                 minimum, saveGame},
                GetParam());
}

// The uninstall and its temporary copy, stopped anywhere: the record stays beside the
// uninstaller until the uninstaller is gone, and the entry, marked incomplete, until the record
// and the directories are; the copy and its hand-off are given to the next start before they
// are written.
TEST_P(PowerCut, AnUninstallStoppedAtEveryPoint) {
  proveEveryCut({"an uninstall",
                 [](World& w) {
                   installFull(w);
                   saveGame(w);
                 },
                 [](World& w) { w.uninstall(); }, installFull, saveGame},
                GetParam());
}

}  // namespace

namespace {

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
