/*
 * Runs the installation step against a fake host that logs events in order and keeps the latest
 * cursor, status, gauge and result, so that both the outcome and the sequence can be checked.
 * settings() supplies sizes and source, and RunOnce holds the host and starts RunInstallation on
 * it. A successful run goes from the space check through the target directory, the files and the
 * Program Manager commands to the closing result; the tests follow that path and the ways out of
 * it. Whatever a test changes on the host must be in place before the run starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls.h"
#include "setup/install_files.h"
#include "setup/install_run.h"
#include "setup/pageresult.h"
#include "tests/install/fake_run_host.h"

namespace sd {
namespace {

using testing::FakeRunHost;
using Strings = std::vector<std::string>;

// Program Manager takes its commands as bracketed text like this. The items name the files in
// upper case, although the program is installed as Drift3d.exe.
const char* const kGroup = "[CreateGroup(DirectX Games)]";
const char* const kProgram = "[AddItem(C:\\DRIFT3D\\DRIFT3D.EXE,Stardrift 3D)]";
const char* const kHelp = "[AddItem(C:\\DRIFT3D\\DRIFT3D.HLP,Stardrift Help)]";

// A full install needs 1300 KB and a minimum one 1200. The default of 50000 is ample, so the space
// question comes up only when a test passes a smaller figure.
TInstallState settings(bool full, std::int32_t available = 50000) {
  TInstallState s;
  s.FullInstall = full;
  s.RequiredKb = full ? 1300 : 1200;
  s.AvailableKb = available;
  s.SourceDir = "D:\\";
  return s;
}

// The host and copyResult live as long as the object, so a second call on it meets what the first
// one left behind.
struct RunOnce {
  FakeRunHost host;
  std::int32_t copyResult = 0;
  void operator()(const TInstallState& s) { RunInstallation(host, s, copyResult); }
};

// Needs a run that got as far as resetting the gauge, since begin() + 1 is not valid on an empty
// list. A run stopped at the space question does not get there.
std::vector<int> gaugeAfterFiles(const FakeRunHost& h) {
  // The first value is the reset to 0, the last (on success) the final 100.
  return std::vector<int>(h.gauge.begin() + 1, h.gauge.end());
}

TEST(InstallRun, FullInstallShowsEachFileAndRegistersBothItems) {
  RunOnce run;
  run(settings(true));
  const FakeRunHost& h = run.host;
  EXPECT_EQ(h.result, PageResult::Next);
  EXPECT_EQ(h.cursor, crArrow);
  EXPECT_EQ(h.progress, 100);
  EXPECT_EQ(h.status, "Installation Complete!!");
  // The group command goes out twice before the items, which makes commands[2] the program item.
  EXPECT_EQ(h.commands, (Strings{kGroup, kGroup, kProgram, kHelp}));
  EXPECT_EQ(h.dirName, "C:\\DRIFT3D\\") << "the backslash stays on the page";
  EXPECT_EQ(h.events.front(), "cursor -11") << "no space question with room enough";
  EXPECT_EQ(h.events.back(), "result 1");
  EXPECT_TRUE(h.dialogs.empty());

  // The first of 18 files ends on 15 and each further one adds 5: 15 + 17 * 5 = 100. The last file
  // thus reaches 100 by itself, and the closing step sets 100 once more, hence the extra value.
  std::vector<int> expected{15, 20, 25, 30, 35, 40};
  for (int g = 45; g <= 100; g += 5) expected.push_back(g);
  expected.push_back(100);
  EXPECT_EQ(gaugeAfterFiles(h), expected);
  ASSERT_EQ(h.expanded.size(), 18u);
  // The last status is the completion text and belongs to no file, so it is left out of the
  // comparison.
  Strings statuses(h.statuses.begin(), h.statuses.end() - 1);
  for (std::size_t i = 0; i < 18; ++i) {
    const InstallFile& f = FileList(true)[i];
    EXPECT_EQ(statuses[i], "Copying D:\\" + f.source);
    EXPECT_EQ(h.expanded[i].first, "D:\\" + f.source);
    EXPECT_EQ(h.expanded[i].second, "C:\\DRIFT3D\\" + f.installed);
  }
}

TEST(InstallRun, EachFileIsShownBeforeAndCountedAfterItsExpansion) {
  RunOnce run;
  run(settings(false));
  const Strings& e = run.host.events;
  // Neighbouring events are checked by their distance from the expansion. Status and repaint must
  // precede it, or the page would still show the previous file while this one is being expanded.
  auto at = std::find(e.begin(), e.end(), "expand D:\\Drift3d.ex_");
  ASSERT_NE(at, e.end());
  EXPECT_EQ(*(at - 2), "status Copying D:\\Drift3d.ex_");
  EXPECT_EQ(*(at - 1), "repaint");
  EXPECT_EQ(*(at + 1), "gauge 20");
  EXPECT_EQ(*(at + 2), "repaint");
  // After the registration the page closes without another repaint.
  auto done = std::find(e.begin(), e.end(), "status Installation Complete!!");
  ASSERT_NE(done, e.end());
  // "result 1" is PageResult::Next. The comparison runs to the end of the log, so one extra event
  // after the completion text would fail it.
  EXPECT_EQ(Strings(done - 2, e.end()),
            (Strings{"cursor -2", "gauge 100", "status Installation Complete!!", "closelink",
                     "result 1"}));
}

TEST(InstallRun, MinimumInstallLeavesOutTheHelpFile) {
  RunOnce run;
  run(settings(false));
  const FakeRunHost& h = run.host;
  EXPECT_EQ(h.result, PageResult::Next);
  EXPECT_EQ(h.commands, (Strings{kGroup, kGroup, kProgram}));
  // Leaving out the help file makes 17 files, and the first ends on 20 instead of 15: 20 + 16 * 5
  // = 100. Both kinds of install therefore arrive at 100 with their last file.
  std::vector<int> expected{20, 25, 30, 35, 40};
  for (int g = 45; g <= 100; g += 5) expected.push_back(g);
  expected.push_back(100);
  EXPECT_EQ(gaugeAfterFiles(h), expected);
  EXPECT_EQ(h.expanded.size(), 17u);
  for (const auto& [source, dest] : h.expanded) EXPECT_NE(source, "D:\\Drift3d.hl_");
  for (const auto& s : h.statuses) EXPECT_EQ(s.find("Drift3d.hl_"), std::string::npos) << s;
}

TEST(InstallRun, TargetDirectoryRules) {
  struct Case {
    std::string dir;
    std::string firstDest;
    std::string dirAfter;
    std::string programCommand;
    const char* why;
  };
  const Case cases[] = {
      {"C:\\DRIFT3D", "C:\\DRIFT3D\\Drift3d.exe", "C:\\DRIFT3D\\", kProgram, "the default"},
      {"C:\\GAMES\\DRIFT3D", "C:\\GAMES\\DRIFT3D\\Drift3d.exe", "C:\\GAMES\\DRIFT3D\\",
       "[AddItem(C:\\GAMES\\DRIFT3D\\DRIFT3D.EXE,Stardrift 3D)]", "two levels"},
      {"C:\\", "C:\\\\Drift3d.exe", "C:\\", "[AddItem(C:\\DRIFT3D.EXE,Stardrift 3D)]",
       "the root: a doubled backslash in file paths, none added for the item"},
      {"C:\\DRIFT3D\\", "C:\\DRIFT3D\\\\Drift3d.exe", "C:\\DRIFT3D\\", kProgram,
       "a second run sees the backslash the first one added"},
  };
  for (const Case& c : cases) {
    RunOnce run;
    run.host.dirName = c.dir;
    run(settings(true));
    EXPECT_EQ(run.host.result, PageResult::Next) << c.why;
    ASSERT_FALSE(run.host.expanded.empty()) << c.why;
    EXPECT_EQ(run.host.expanded[0].second, c.firstDest) << c.why;
    EXPECT_EQ(run.host.dirName, c.dirAfter) << c.why;
    // Must stop the test on a wrong count, because the next line indexes the third command.
    ASSERT_EQ(run.host.commands.size(), 4u) << c.why;
    EXPECT_EQ(run.host.commands[2], c.programCommand) << c.why;
  }
}

TEST(InstallRun, MissingTargetDirectoryIsCreatedBeforeTheFirstFile) {
  RunOnce run;
  run.host.dirName = "C:\\GAMES\\SPACE\\DRIFT3D";
  run(settings(true));
  const Strings& e = run.host.events;
  auto force = std::find(e.begin(), e.end(), "force C:\\GAMES\\SPACE\\DRIFT3D");
  auto first = std::find(e.begin(), e.end(), "expand D:\\Drift3d.ex_");
  ASSERT_NE(force, e.end());
  EXPECT_LT(force, first);
  EXPECT_EQ(run.host.result, PageResult::Next);

  RunOnce existing;
  existing.host.existingDirs.insert("C:\\DRIFT3D");
  existing(settings(true));
  // rfind from position 0 matches only a prefix, so this says that no event is a directory
  // creation when the directory already exists.
  for (const auto& ev : existing.host.events) EXPECT_NE(ev.rfind("force", 0), 0u) << ev;
}

TEST(InstallRun, SpaceQuestion) {
  struct Case {
    std::int32_t available;
    int answer;
    bool asked;
    bool runs;
    const char* why;
  };
  // The full install needs 1300 KB, and the question comes only below that. The first row answers
  // 7, No, so a question asked there by mistake would also stop the run. Only 7 stops; 2 goes on
  // just as 6 does. Read as unsigned, -5 would be 4294967291, more than enough, and the question
  // would be skipped.
  const Case cases[] = {
      {1300, 7, false, true, "equal is enough"},
      {1299, 6, true, true, "one short: asked, Yes goes on"},
      {1299, 7, true, false, "one short: No stops"},
      {0, 2, true, true, "any answer but No goes on"},
      {-5, 6, true, true, "a signed comparison"},
  };
  for (const Case& c : cases) {
    RunOnce run;
    run.host.confirmAnswer = c.answer;
    // Stands for what an earlier run left on the page. A run that ends at No must not touch it,
    // and a reset gauge or a new status would show that it had gone further.
    run.host.progress = 35;
    run.host.status = "Copying D:\\Readme.txt";
    run(settings(true, c.available));
    const FakeRunHost& h = run.host;
    bool asked = !h.dialogs.empty() && h.dialogs[0] ==
                                           "confirm: You may not have enough space on the "
                                           "current drive! Continue anyway?";
    EXPECT_EQ(asked, c.asked) << c.why;
    EXPECT_EQ(!h.expanded.empty(), c.runs) << c.why;
    if (c.asked) {
      EXPECT_EQ(h.events[0], "notopmost") << c.why;
    }
    if (c.asked && c.runs) {
      // events[1] is the question itself: the page leaves the topmost band for it and returns once
      // it is answered with anything but No.
      EXPECT_EQ(h.events[2], "topmost") << c.why;
    }
    // After No the page does not go back to the topmost band, and the result stays 0, which is
    // neither Next (1) nor Cancel (2).
    if (!c.runs) {
      EXPECT_EQ(h.events, (Strings{"notopmost", h.dialogs[0]})) << c.why << ": nothing else";
      EXPECT_EQ(h.result, 0) << c.why;
      EXPECT_EQ(h.cursor, 0) << c.why << ": the cursor is untouched";
      EXPECT_EQ(h.progress, 35) << c.why;
      EXPECT_EQ(h.status, "Copying D:\\Readme.txt") << c.why;
      EXPECT_EQ(h.dirName, "C:\\DRIFT3D") << c.why;
    }
  }
}

// Where a run ends: each way out, with what it showed and what it left done.
TEST(InstallRun, FailureExits) {
  struct Case {
    const char* why;
    std::function<void(FakeRunHost&)> arrange;
    bool full;
    std::string dialog;
    // Includes the expansion that failed, but not a file that could not be opened.
    std::size_t filesExpanded;
    // The gauge moves only after a file has succeeded. Three files of a full install give 15, 20,
    // 25; 16 of the minimum install's 17 give 20 + 15 * 5 = 95.
    int gauge;
    // Includes the refused command, which is also the last one sent. An empty list beside a gauge
    // of 100 means the group name was turned down before anything was sent, but after the files
    // were copied.
    Strings commands;
  };
  // The directory failure reaches the user through a different host call from the other failures,
  // so its text carries the prefix "message: " instead.
  const std::string inform = "inform: ";
  // The group name becomes part of a bracketed command, where a quote, parenthesis or bracket
  // could end the command early; that is why the name in the last row must not be sent.
  const Case cases[] = {
      {"the directory cannot be created",
       [](FakeRunHost& h) { h.canCreateDirs = false; },
       true,
       "message: ERROR could not creat directory!!",
       0,
       0,
       {}},
      {"the fourth file's expansion fails",
       [](FakeRunHost& h) { h.expandResults["D:\\Drift3d.bm_"] = -3; },
       true,
       inform + "ERROR copying file!!",
       4,
       25,
       {}},
      {"the first file cannot be opened",
       [](FakeRunHost& h) { h.unopenable.insert("D:\\Drift3d.ex_"); },
       true,
       inform + "ERROR copying file!!",
       0,
       0,
       {}},
      {"the last file is corrupt",
       [](FakeRunHost& h) { h.expandResults["D:\\Wave12.wa_"] = -7; },
       false,
       inform + "ERROR copying file!!",
       17,
       95,
       {}},
      {"no Program Manager",
       [](FakeRunHost& h) { h.connected = false; },
       true,
       inform + "ERROR Could not create group!!",
       18,
       100,
       {kGroup}},
      {"the first group command refused",
       [](FakeRunHost& h) { h.refused.insert(kGroup); },
       true,
       inform + "ERROR Could not create group!!",
       18,
       100,
       {kGroup}},
      {"the program item refused",
       [](FakeRunHost& h) { h.refused.insert(kProgram); },
       true,
       inform + "ERROR Could not create icon!!",
       18,
       100,
       {kGroup, kGroup, kProgram}},
      {"the help item refused",
       [](FakeRunHost& h) { h.refused.insert(kHelp); },
       true,
       inform + "ERROR Could not create icon!!",
       18,
       100,
       {kGroup, kGroup, kProgram, kHelp}},
      {"a group name that would not name a group",
       [](FakeRunHost& h) { h.groupName = ".."; },
       true,
       inform + "ERROR Could not create group!!",
       18,
       100,
       {}},
      {"a group name of blanks",
       [](FakeRunHost& h) { h.groupName = "   "; },
       false,
       inform + "ERROR Could not create group!!",
       17,
       100,
       {}},
      {"a group name with a double quote",
       [](FakeRunHost& h) { h.groupName = "A\")]["; },
       true,
       inform + "ERROR Could not create group!!",
       18,
       100,
       {}},
  };
  for (const Case& c : cases) {
    RunOnce run;
    c.arrange(run.host);
    run(settings(c.full));
    const FakeRunHost& h = run.host;
    EXPECT_EQ(h.result, PageResult::Cancel) << c.why;
    EXPECT_EQ(h.cursor, crArrow) << c.why;
    EXPECT_EQ(h.dialogs, Strings{c.dialog}) << c.why;
    EXPECT_EQ(h.expanded.size(), c.filesExpanded) << c.why;
    EXPECT_EQ(h.progress, c.gauge) << c.why;
    EXPECT_EQ(h.commands, c.commands) << c.why;
    EXPECT_NE(h.status, "Installation Complete!!") << c.why;
    // The page's directory gets its backslash only once the group step has succeeded, so it is
    // there just for the runs that sent a third command, the program item.
    EXPECT_EQ(h.dirName.back() == '\\', c.commands.size() >= 3) << c.why;
    // The page leaves the topmost band just before the message, and the run ends with it.
    auto msg = std::find(h.events.begin(), h.events.end(), c.dialog);
    ASSERT_NE(msg, h.events.end()) << c.why;
    EXPECT_EQ(*(msg - 1), "notopmost") << c.why;
    // "result 2" is PageResult::Cancel. The cursor is restored before the result is set, and
    // nothing else may follow the message.
    EXPECT_EQ(Strings(msg + 1, h.events.end()), (Strings{"cursor -2", "result 2"})) << c.why;
  }
}

TEST(InstallRun, EveryRunStartsAgainFromTheSpaceCheck) {
  RunOnce run;
  run.host.expandResults["D:\\Drift3d.bm_"] = -3;
  run(settings(true));
  ASSERT_EQ(run.host.result, PageResult::Cancel);
  // The host's lists grow from run to run, so they are emptied to count the second run alone. The
  // result needs no clearing: it holds Cancel from the first run, so Next can come only from the
  // second.
  run.host.expandResults.clear();
  run.host.expanded.clear();
  run.host.commands.clear();
  run(settings(true));
  EXPECT_EQ(run.host.result, PageResult::Next);
  // 18 and not 15: the three files that succeeded in the first run are expanded again, not
  // skipped.
  EXPECT_EQ(run.host.expanded.size(), 18u) << "all files again";
  EXPECT_EQ(run.host.commands.size(), 4u);
}

}  // namespace
}  // namespace sd
