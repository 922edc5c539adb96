// The install page on the headless desktop, run by the real program from a medium of
// mscompress-made files: what it shows, the directory dialog, and whole installation runs with
// their files, Program Manager commands, messages and exit pages.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/forms.h"
#include "setup/install/files.h"
#include "setup/pages/install.h"
#include "setup/process/exit_codes.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

// The items name the files in upper case although they are installed as Drift3d.exe and
// Drift3d.hlp. The tests compare commands as text, so the case matters here.
const char* const kGroup = "[CreateGroup(DirectX Games)]";
const char* const kProgram = "[AddItem(C:\\DRIFT3D\\DRIFT3D.EXE,Stardrift 3D)]";
const char* const kHelp = "[AddItem(C:\\DRIFT3D\\DRIFT3D.HLP,Stardrift Help)]";

// Filled by onPage and emptied by run, so a case that queues checks has to end in run, or they
// would be counted against the next one. Checks are looked up by their text, which should
// therefore differ within a run.
std::vector<std::string> pendingChecks;

// Checks, from inside the run's program, the install page as it is at that moment.
void onPage(Machine& m, std::string what, std::function<void(TInstallForm&)> check) {
  // The text is copied here before the next line moves it away. The check itself is captured by
  // value because it is called later, from inside run, when this function has long returned.
  pendingChecks.push_back(what);
  m.desktop().Do(std::move(what), [check] { check(*InstallForm); });
}

// Runs the program; every check queued with onPage must have been reached. With `log`, the
// run keeps a log and *log gets it.
std::string run(Machine& m, std::string* log = nullptr) {
  std::string result;
  if (log)
    *log = m.RunLogged({}, &result);
  else
    result = m.Run();
  // A check that is never reached would otherwise pass silently, for example when the program ends
  // before the page is shown again. The desktop is asked whether it took the action with that
  // text.
  for (const auto& what : pendingChecks)
    EXPECT_TRUE(m.desktop().TakenAt(what).has_value()) << "the check '" << what << "' never ran";
  pendingChecks.clear();
  return result;
}

// The positions in the log of the lines "Installed <source> as <dest> (", in the order of the
// file list, with each source and dest as given; npos for one that is missing or out of order.
std::vector<std::size_t> installedLines(const std::string& log, bool full, const std::string& dir) {
  std::vector<std::size_t> at;
  std::size_t from = 0;
  for (const auto& f : sd::FileList(full)) {
    std::size_t pos =
        log.find("Installed D:\\" + f.source + " as " + dir + f.installed + " (", from);
    at.push_back(pos);
    // The search position advances when a line is found and stays put otherwise. One missing file
    // therefore gives a single npos, and the lines after it are still found; a line that comes too
    // early is not seen and counts as missing.
    if (pos != std::string::npos) from = pos;
  }
  return at;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Moving on by one character also counts occurrences that overlap. For the log texts searched
  // here that makes no difference.
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
    ++n;
  return n;
}

void expectIdentical(Machine& m, const fs::path& dir, bool full, const std::string& why) {
  EXPECT_EQ(Machine::FilesIn(dir), GameFileNames(full)) << why << ": exactly these files";
  for (const auto& name : GameFileNames(full))
    EXPECT_TRUE(ReadFile(dir / name) == m.originals().at(name)) << why << ": " << name;
}

TEST(InstallPage, FullInstallFromTheMedium) {
  Machine m;
  m.ToInstallPage();
  onPage(m, "check the fresh page", [](TInstallForm& p) {
    EXPECT_EQ(p.RequiredEdit->Text(), "1300 Kb");
    EXPECT_EQ(p.AvailableEdit->Text(), "500000 Kb");
    EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D");
    EXPECT_EQ(p.GroupsComboBox->Text(), "DirectX Games");
    EXPECT_TRUE(p.FullRadioButton->Checked());
  });
  m.desktop().Click("InstallButton");
  onPage(m, "the page after the run", [&m](TInstallForm& p) {
    EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D\\") << "the backslash stays on the page";
    EXPECT_EQ(p.Gauge1->Progress(), 100);
    EXPECT_EQ(p.Panel1->Caption(), "Installation Complete!!");
    EXPECT_EQ(m.desktop().Progman().OpenConversations(), 0) << "the run closed its conversation";
  });
  m.desktop().Click("ExitButton");
  std::string log;
  ASSERT_EQ(run(m, &log), "");
  expectIdentical(m, m.driveC() / "DRIFT3D", true, "full install");
  for (std::size_t at : installedLines(log, true, "C:\\DRIFT3D\\"))
    EXPECT_NE(at, std::string::npos) << "each file from the medium, in order\n" << log;
  EXPECT_EQ(m.desktop().Progman().Commands(), (Strings{kGroup, kGroup, kProgram, kHelp}));
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
  EXPECT_NE(m.LastExitMessage().find("DirectX Games"), std::string::npos);
  EXPECT_TRUE(MessageBoxTexts(m).empty());
  const auto& cursors = m.desktop().Cursors();
  ASSERT_GE(cursors.size(), 2u);
  EXPECT_EQ(cursors[cursors.size() - 2], sd::crHourGlass);
  EXPECT_EQ(cursors.back(), sd::crArrow);
  // The group list was read on a conversation of its own, the commands went on the page's.
  EXPECT_EQ(m.desktop().Progman().Requests(), Strings{"Groups"});
  for (const auto& e : m.desktop().Progman().Executes()) EXPECT_NE(e.conversation, 2) << e.command;
}

// The run's last steps: the arrow cursor, the gauge full and the status, and no forced repaint
// of the page after them; the page closes before it would show them.
TEST(InstallPage, ASuccessIsNotPaintedOnThePage) {
  Machine m;
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(run(m), "");
  Strings notes = m.Notes();
  auto hidden = std::find(notes.begin(), notes.end(), "hide InstallForm");
  ASSERT_NE(hidden, notes.end());
  auto arrow = std::find(std::make_reverse_iterator(hidden), notes.rend(), "cursor crArrow");
  ASSERT_NE(arrow, notes.rend());
  EXPECT_NE(std::find(arrow, notes.rend(), "update InstallForm"), notes.rend())
      << "each file was painted at once";
  EXPECT_EQ(std::find(arrow.base(), hidden, "update InstallForm"), hidden)
      << "nothing painted at once after the run";
}

TEST(InstallPage, MinimumInstallIntoTheRoot) {
  Machine m;
  m.ToInstallPage();
  m.desktop().Click("MinRadioButton");
  onPage(m, "minimum shows 1200", [](TInstallForm& p) {
    EXPECT_EQ(p.RequiredEdit->Text(), "1200 Kb");
    p.DirName->SetText("C:\\");
  });
  m.desktop().Click("InstallButton");
  onPage(m, "the page after the run", [](TInstallForm& p) {
    EXPECT_EQ(p.DirName->Text(), "C:\\") << "no backslash added to the root";
  });
  m.desktop().Click("ExitButton");
  std::string log;
  ASSERT_EQ(run(m, &log), "");
  // The root's backslash and the one before each name make two in the file paths.
  for (std::size_t at : installedLines(log, false, "C:\\\\"))
    EXPECT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("Drift3d.hl"), std::string::npos) << log;
  Strings inRoot = Machine::FilesIn(m.driveC());
  EXPECT_EQ(inRoot, GameFileNames(false)) << "no help file, nothing else";
  EXPECT_EQ(m.desktop().Progman().Commands(),
            (Strings{kGroup, kGroup, "[AddItem(C:\\DRIFT3D.EXE,Stardrift 3D)]"}));
}

// The install type by keys, as in every dialog: the checked radio button is the group's tab
// stop, the arrows move through the group checking what they reach, and Tab goes on from the
// focus however it got there.
TEST(InstallPage, KeysChooseTheInstallType) {
  using sd::ssShift;
  using sd::VK_DOWN, sd::VK_TAB, sd::VK_UP;
  struct Case {
    const char* what;
    std::function<void(sd::headless::Desktop&)> keys;  // from the focus on "&Next >"
    const char* focus;
    const char* required;
  };
  auto back = [](sd::headless::Desktop& d) { d.Key(VK_TAB, {ssShift}).Key(VK_TAB, {ssShift}); };
  const Case cases[] = {
      {"Shift+Tab twice reaches Full Install, the group's stop", back, "FullRadioButton",
       "1300 Kb"},
      {"Down checks Minimum Install",
       [&](sd::headless::Desktop& d) {
         back(d);
         d.Key(VK_DOWN);
       },
       "MinRadioButton", "1200 Kb"},
      {"Down again wraps around to Full Install",
       [&](sd::headless::Desktop& d) {
         back(d);
         d.Key(VK_DOWN).Key(VK_DOWN);
       },
       "FullRadioButton", "1300 Kb"},
      {"Up wraps around to Minimum Install",
       [&](sd::headless::Desktop& d) {
         back(d);
         d.Key(VK_UP);
       },
       "MinRadioButton", "1200 Kb"},
      {"after a click on Minimum Install, Tab goes on after the group",
       [](sd::headless::Desktop& d) { d.Click("MinRadioButton").Key(VK_TAB); }, "BackButton",
       "1200 Kb"},
      {"after a click on Minimum Install, Shift+Tab goes on before the group",
       [](sd::headless::Desktop& d) { d.Click("MinRadioButton").Key(VK_TAB, {ssShift}); },
       "DirButton", "1200 Kb"},
      {"Tab enters the group at Minimum Install once it is chosen",
       [](sd::headless::Desktop& d) {
         d.Click("MinRadioButton").Key(VK_TAB, {ssShift}).Key(VK_TAB);
       },
       "MinRadioButton", "1200 Kb"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.ToInstallPage();
    c.keys(m.desktop());
    onPage(m, c.what, [&c](TInstallForm& p) {
      ASSERT_NE(p.ActiveControl(), nullptr) << c.what;
      EXPECT_EQ(p.ActiveControl()->Name(), c.focus) << c.what;
      EXPECT_EQ(p.RequiredEdit->Text(), c.required) << c.what;
    });
    m.desktop().Key(sd::VK_ESCAPE).Click("ExitButton");
    ASSERT_EQ(run(m), "") << c.what;
  }
  // Enter on the radio button is the page's default button: a minimum install by keys alone.
  Machine m;
  m.ToInstallPage();
  back(m.desktop());
  m.desktop().Key(VK_DOWN).Key(sd::VK_RETURN).Key(sd::VK_RETURN);
  ASSERT_EQ(run(m), "");
  expectIdentical(m, m.driveC() / "DRIFT3D", false, "a minimum install by keys");
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
}

TEST(InstallPage, TheRunCreatesMissingLevelsOfTheTarget) {
  Machine m;
  m.ToInstallPage();
  // The text is set from inside the program, in a queued action. Actions are taken in the order
  // they were queued, so the target is in place before the click on Install.
  onPage(m, "a target two levels below anything that exists",
         [](TInstallForm& p) { p.DirName->SetText("C:\\GAMES\\SPACE\\DRIFT3D"); });
  m.desktop().Click("InstallButton").Click("ExitButton");
  std::string log;
  ASSERT_EQ(run(m, &log), "");
  expectIdentical(m, m.driveC() / "GAMES" / "SPACE" / "DRIFT3D", true, "three new levels");
  // The log words this differently for a directory that was there already, which the reinstall
  // case looks for.
  EXPECT_NE(log.find("Made the target directory C:\\GAMES\\SPACE\\DRIFT3D\r\n"), std::string::npos)
      << log;
  // Index 2 is the program item: the two group commands come before it.
  EXPECT_EQ(m.desktop().Progman().Commands()[2],
            "[AddItem(C:\\GAMES\\SPACE\\DRIFT3D\\DRIFT3D.EXE,Stardrift 3D)]");
}

// The file paths then hold two backslashes in a row, as in C:\DRIFT3D\\Drift3d.exe, which still
// name the same directory. The page and the items must not gain another.
TEST(InstallPage, ATargetEndingInABackslashKeepsIt) {
  // As a second run sees the target after a first one added the backslash.
  Machine m;
  m.ToInstallPage();
  onPage(m, "type the target", [](TInstallForm& p) { p.DirName->SetText("C:\\DRIFT3D\\"); });
  m.desktop().Click("InstallButton");
  onPage(m, "the page after the run",
         [](TInstallForm& p) { EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D\\"); });
  m.desktop().Click("ExitButton");
  std::string log;
  ASSERT_EQ(run(m, &log), "");
  expectIdentical(m, m.driveC() / "DRIFT3D", true, "the same directory");
  for (std::size_t at : installedLines(log, true, "C:\\DRIFT3D\\\\"))
    EXPECT_NE(at, std::string::npos) << log;
  EXPECT_EQ(m.desktop().Progman().Commands(), (Strings{kGroup, kGroup, kProgram, kHelp}))
      << "no second backslash in the items";
}

TEST(InstallPage, GroupListFromProgramManager) {
  struct Case {
    const char* what;
    bool present;
    std::optional<std::string> reply;
    Strings items;
  };
  const Case cases[] = {
      {"CR LF",
       true,
       std::string("Accessories\r\nGames\r\nMain\r\n"),
       {"Accessories", "Games", "Main"}},
      {"LF", true, std::string("Accessories\nGames\nMain"), {"Accessories", "Games", "Main"}},
      {"CR", true, std::string("Accessories\rGames\rMain\r"), {"Accessories", "Games", "Main"}},
      {"an empty Programs folder", true, std::string(1, '\0'), {}},
      {"a request without data", true, std::nullopt, {}},
      {"no Program Manager", false, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    Machine m;
    m.desktop().Progman().SetPresent(c.present);
    m.desktop().Progman().SetGroupsReply(c.reply);
    m.ToInstallPage();
    onPage(m, "read the list", [&c](TInstallForm& p) {
      EXPECT_EQ(p.GroupsComboBox->Items().Items(), c.items) << c.what;
      EXPECT_EQ(p.GroupsComboBox->Text(), "DirectX Games") << c.what;
    });
    m.desktop().Click("ExitButton").Click("ExitButton");
    EXPECT_EQ(run(m), "") << c.what;
    EXPECT_TRUE(MessageBoxTexts(m).empty()) << c.what << ": nothing is reported";
    EXPECT_EQ(m.desktop().Progman().OpenConversations(), 0) << c.what;
  }
}

// A Kb is 1000 bytes here and fractions are dropped: 1300999 bytes show as 1300 Kb, and 3 * 2^30 =
// 3221225472 bytes as 3221225 Kb. The last two rows exceed what a signed 32-bit count of Kb can
// hold, 2147483647.
TEST(InstallPage, FreeSpaceOfDriveC) {
  struct Case {
    std::int64_t bytes;
    const char* shown;
    const char* why;
  };
  const Case cases[] = {
      {-1, "0 Kb", "a drive that cannot be queried"},
      {1'300'999, "1300 Kb", "units of 1000 bytes"},
      {std::int64_t{3} << 30, "3221225 Kb", "more than 2 GB does not wrap"},
      {std::int64_t{3} << 40, "3298534883 Kb", "more than 2 TB shows the true figure"},
      {std::int64_t{1} << 52, "4503599627370 Kb", "far beyond 32 bits"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.desktop().Drives().SetFree('C', c.bytes);
    m.ToInstallPage();
    onPage(m, "free space", [&c](TInstallForm& p) {
      EXPECT_EQ(p.AvailableEdit->Text(), c.shown) << c.why;
      // The figure on the page and the number used for the space check are separate values, so
      // both are checked against the same count of bytes.
      EXPECT_EQ(InstallState.AvailableKb, sd::KbFromFreeBytes(c.bytes))
          << c.why << ": the space check keeps the 32-bit count";
    });
    m.desktop().Click("ExitButton").Click("ExitButton");
    EXPECT_EQ(run(m), "") << c.why;
  }
}

// The directory is 90 characters long with its backslashes: 3 for the drive, 41 for each of the
// long names and 5 for "dist". That takes it past a limit of 80.
TEST(InstallPage, InstallerInADeepDirectoryFindsItsFiles) {
  std::string deep = "D:\\" + std::string(40, 'm') + "\\" + std::string(40, 'e') + "\\dist\\";
  Machine m(deep + "SETUP.EXE");
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(run(m), "");
  EXPECT_EQ(InstallState.SourceDir, deep) << "not cut at 80 characters";
  expectIdentical(m, m.driveC() / "DRIFT3D", true, "from a deep directory");
}

TEST(InstallPage, DirectoryDialog) {
  Machine m;
  fs::create_directories(m.root() / "E" / "GAMES");
  m.desktop().Drives().Map('E', (m.root() / "E").string(), 7'000'000);
  m.ToInstallPage();
  m.desktop().Click("DirButton").ChooseDirectory("E:\\GAMES");
  onPage(m, "after choosing E:\\GAMES", [](TInstallForm& p) {
    EXPECT_EQ(p.DirName->Text(), "E:\\GAMES");
    EXPECT_EQ(p.AvailableEdit->Text(), "7000 Kb");
    EXPECT_EQ(p.RequiredEdit->Text(), "1300 Kb");
    EXPECT_EQ(InstallState.BrowseDir, "E:\\GAMES");
  });
  // Cancelled: nothing changes.
  m.desktop().Click("DirButton").CancelDirectory();
  onPage(m, "after cancelling", [](TInstallForm& p) {
    EXPECT_EQ(p.DirName->Text(), "E:\\GAMES");
    EXPECT_EQ(p.AvailableEdit->Text(), "7000 Kb");
  });
  // A new directory two levels down, in lower case; No first goes back to the dialog.
  m.desktop()
      .Click("DirButton")
      .ChooseDirectory("e:\\new\\drift3d")
      .Answer(kNo)
      .ChooseDirectory("e:\\new\\drift3d\\")
      .Answer(kYes);
  onPage(m, "after creating e:\\new\\drift3d", [&m](TInstallForm& p) {
    EXPECT_EQ(p.DirName->Text(), "e:\\new\\drift3d");
    EXPECT_EQ(p.AvailableEdit->Text(), "7000 Kb") << "lower case names drive E";
    EXPECT_TRUE(fs::is_directory(m.root() / "E" / "new" / "drift3d"));
  });
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(run(m), "");
  EXPECT_EQ(m.desktop().DirectoryDialogStarts(),
            (Strings{"C:\\", "E:\\GAMES", "E:\\GAMES", "e:\\new\\drift3d"}));
  EXPECT_EQ(MessageBoxTexts(m),
            (Strings{"Confirm: The specified directory does not exist. Create it?",
                     "Confirm: The specified directory does not exist. Create it?"}));
  expectIdentical(m, m.root() / "E" / "new" / "drift3d", true, "into the chosen directory");
  // The page left the topmost band for the dialog and came back after it.
  const auto& calls = m.desktop().TopmostCalls();
  ASSERT_GE(calls.size(), 2u);
}

TEST(InstallPage, DirectoryDialogTakesOnlyFullPaths) {
  Machine m;
  m.ToInstallPage();
  for (const char* typed : {"GAMES", "C:GAMES", "\\GAMES"})
    m.desktop().Click("DirButton").ChooseDirectory(typed).Answer(kOk).CancelDirectory();
  onPage(m, "nothing chosen", [](TInstallForm& p) {
    EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D");
    EXPECT_EQ(InstallState.BrowseDir, "C:\\");
  });
  m.desktop().Click("ExitButton").Click("ExitButton");
  ASSERT_EQ(run(m), "");
  Strings expected(3,
                   "Error: Please give the directory's full path, with its drive (for example "
                   "C:\\DRIFT3D).");
  EXPECT_EQ(MessageBoxTexts(m), expected);
  // The 18 game files and the installer itself.
  EXPECT_EQ(Machine::FilesIn(m.medium()).size(), 19u) << "nothing made beside the installer";
}

TEST(InstallPage, SpaceQuestion) {
  struct Case {
    std::int64_t freeBytes;
    std::optional<int> answer;
    bool installs;
    const char* why;
    std::optional<std::int32_t> availableKb = std::nullopt;  // what the page holds instead
    bool stays = true;  // without an install, the page stays open for another try
  };
  const Case cases[] = {
      {1'300'000, std::nullopt, true, "1300 Kb available: no question"},
      {1'299'999, kYes, true, "1299 Kb: asked, Yes installs"},
      {1'299'999, kNo, false, "1299 Kb: No leaves everything as it was"},
      {1'299'999, sd::mrCancel, true, "any answer but No goes on"},
      {-1, kYes, true, "a drive that cannot be queried: 0 Kb"},
      {500'000'000, kYes, true, "a signed comparison", -5},
      {1'299'999, 0, false, "a box that cannot be shown is no answer: the run stops", std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    Machine m;
    m.desktop().Drives().SetFree('C', c.freeBytes);
    m.ToInstallPage();
    if (c.availableKb)
      onPage(m, "set the space",
             [&c](TInstallForm&) { InstallState.AvailableKb = *c.availableKb; });
    m.desktop().Click("InstallButton");
    if (c.answer) m.desktop().Answer(*c.answer);
    if (!c.installs && c.stays) {
      onPage(m, "the page after No", [&c](TInstallForm& p) {
        EXPECT_EQ(p.ModalResult(), 0) << c.why;
        EXPECT_EQ(p.Gauge1->Progress(), 0) << c.why;
        EXPECT_EQ(p.Panel1->Caption(), "") << c.why;
        EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D") << c.why;
      });
      m.desktop().Click("ExitButton");
    }
    m.desktop().Click("ExitButton");
    std::string log;
    ASSERT_EQ(run(m, &log), "") << c.why;
    EXPECT_EQ(fs::exists(m.driveC() / "DRIFT3D"), c.installs) << c.why;
    bool answered = log.find("Continue anyway? Yes\r\n") != std::string::npos ||
                    log.find("Continue anyway? No\r\n") != std::string::npos;
    EXPECT_EQ(answered, c.answer.has_value() && c.stays) << c.why << ": the answer logged\n" << log;
    EXPECT_EQ(log.find("The question could not be shown") != std::string::npos, !c.stays)
        << c.why << "\n"
        << log;
    EXPECT_EQ(MessageBoxTexts(m).size(), c.answer ? 1u : 0u) << c.why;
    if (c.answer) {
      EXPECT_EQ(MessageBoxTexts(m)[0],
                "Confirm: You may not have enough space on the current drive! Continue anyway?");
      // The page leaves the topmost band for the question, and goes back only to install.
      Strings notes = m.Notes();
      auto asked = std::find_if(notes.begin(), notes.end(), [](const std::string& n) {
        return n.rfind("message box \"You may not", 0) == 0;
      });
      ASSERT_NE(asked, notes.end()) << c.why;
      EXPECT_EQ(*(asked - 1),
                "SetWindowPos InstallForm after HWND_NOTOPMOST flags SWP_NOSIZE|SWP_NOMOVE")
          << c.why;
      if (c.installs) {
        EXPECT_EQ(*(asked + 1),
                  "SetWindowPos InstallForm after HWND_TOPMOST flags SWP_NOSIZE|SWP_NOMOVE")
            << c.why;
        EXPECT_EQ(*(asked + 2), "cursor crHourGlass") << c.why;
      } else if (c.stays) {
        EXPECT_EQ(*(asked + 1), "action: the page after No") << c.why << ": nothing else";
      }
    }
    if (!c.installs) {
      EXPECT_TRUE(m.desktop().Cursors().empty()) << c.why << ": cursor untouched";
    }
  }
}

// Ways a run can fail on real files, each ending in the failure exit with nothing half done.
TEST(InstallPage, FileFailures) {
  struct Case {
    const char* why;
    std::function<void(Machine&)> arrange;
    Strings left;  // what the target directory holds afterwards
    bool full = true;
    int gauge = 25;  // the steps of the files before the failed one
    const char* failed = "Drift3d.bm_";
  };
  const Strings firstThree{"Drift3d.exe", "Drift3d.hlp", "File_id.diz"};
  Strings allButTheLast = GameFileNames(false);
  allButTheLast.erase(std::find(allButTheLast.begin(), allButTheLast.end(), "Wave12.wav"));
  const Case cases[] = {
      {"the first file missing",
       [](Machine& m) { fs::remove(m.medium() / "Drift3d.ex_"); },
       {},
       true,
       0,
       "Drift3d.ex_"},
      {"the second file of a minimum install missing",
       [](Machine& m) { fs::remove(m.medium() / "File_id.diz"); }, Strings{"Drift3d.exe"}, false,
       20, "File_id.diz"},
      {"the last file of a minimum install cut short",
       [](Machine& m) { fs::resize_file(m.medium() / "Wave12.wa_", 100); }, allButTheLast, false,
       95, "Wave12.wa_"},
      {"a source file missing from the medium",
       [](Machine& m) { fs::remove(m.medium() / "Drift3d.bm_"); }, firstThree},
      {"a compressed file cut short",
       [](Machine& m) {
         fs::resize_file(m.medium() / "Drift3d.bm_", fs::file_size(m.medium() / "Drift3d.bm_") / 2);
       },
       firstThree},
      {"a compressed file with a wrong length in its header",
       [](Machine& m) {
         std::string data = ReadFile(m.medium() / "Drift3d.bm_");
         data[10] = static_cast<char>(data[10] + 1);
         WriteFile(m.medium() / "Drift3d.bm_", data);
       },
       firstThree},
      {"a read-only file of an earlier installation",
       [](Machine& m) {
         WriteFile(m.driveC() / "DRIFT3D" / "Drift3d.bmp", "earlier");
         fs::permissions(m.driveC() / "DRIFT3D" / "Drift3d.bmp", fs::perms::owner_read);
       },
       {"Drift3d.bmp", "Drift3d.exe", "Drift3d.hlp", "File_id.diz"}},
  };
  for (const Case& c : cases) {
    Machine m;
    c.arrange(m);
    m.ToInstallPage();
    if (!c.full) m.desktop().Click("MinRadioButton");
    m.desktop().Click("InstallButton").Answer(kOk);
    onPage(m, "after the failure", [&c](TInstallForm& p) {
      EXPECT_EQ(p.Gauge1->Progress(), c.gauge) << c.why;
      EXPECT_EQ(p.Panel1->Caption(), std::string("Copying D:\\") + c.failed) << c.why;
      EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D") << c.why << ": no backslash added";
    });
    // The exit page says the installation is incomplete; Back returns to the install page.
    m.desktop().Click("BackButton").Click("ExitButton").Click("ExitButton");
    ASSERT_EQ(run(m), "") << c.why;
    EXPECT_EQ(MessageBoxTexts(m), Strings{"Information: ERROR copying file!!"}) << c.why;
    ExpectFailureExit(m, "ERROR copying file!!", c.why);
    EXPECT_EQ(m.desktop().Cursors().back(), sd::crArrow) << c.why;
    EXPECT_EQ(m.desktop().PagesShown(),
              (Strings{"WelcomeForm", "InstallForm", "ExitForm", "InstallForm", "ExitForm"}))
        << c.why;
    EXPECT_EQ(m.LastExitLabel(), "Installation did not Complete") << c.why;
    EXPECT_EQ(Machine::FilesIn(m.driveC() / "DRIFT3D"), c.left) << c.why << ": no partial file";
    EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << c.why;
  }
}

TEST(InstallPage, ATargetThatCannotBeMadeEndsTheRunBeforeAnyFile) {
  Machine m;
  WriteFile(m.driveC() / "GAMES", "a file where a directory should be");
  m.ToInstallPage();
  onPage(m, "a target below the file",
         [](TInstallForm& p) { p.DirName->SetText("C:\\GAMES\\DRIFT3D"); });
  m.desktop().Click("InstallButton").Answer(kOk);
  onPage(m, "after the failure", [](TInstallForm& p) {
    EXPECT_EQ(p.Gauge1->Progress(), 0);
    EXPECT_EQ(p.Panel1->Caption(), "");
  });
  m.desktop().Click("ExitButton");
  ASSERT_EQ(run(m), "");
  EXPECT_EQ(MessageBoxTexts(m), Strings{"Setup: ERROR could not creat directory!!"})
      << "a plain message, not the information dialog";
  ExpectFailureExit(m, "ERROR could not creat directory!!", "the directory");
  EXPECT_TRUE(m.desktop().Progman().Executes().empty());
}

TEST(InstallPage, ASecondRunStartsOverFromTheSpaceCheck) {
  Machine m;
  // Moved away rather than deleted, so that the queued action further down can bring it back
  // between the two runs. The first run then stops at the fourth file.
  fs::rename(m.medium() / "Drift3d.bm_", m.root() / "Drift3d.bm_");
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Answer(kOk);
  m.desktop().Do("the file is back",
                 [&m] { fs::rename(m.root() / "Drift3d.bm_", m.medium() / "Drift3d.bm_"); });
  m.desktop().Click("BackButton").Click("InstallButton").Click("ExitButton");
  std::string log;
  ASSERT_EQ(run(m, &log), "");
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
  // The space check is logged once in each run, so two lines show that the second run did not skip
  // it.
  EXPECT_EQ(count(log, "Space: "), 2u) << log;
  EXPECT_EQ(count(log, "Installed D:\\Drift3d.ex_ as "), 2u) << "all files again\n" << log;
  // The first run installs three files before the missing one. The second takes all 18 again
  // instead of carrying on where the first stopped, which makes 21 lines.
  EXPECT_EQ(count(log, "Installed "), 3u + 18u) << log;
  expectIdentical(m, m.driveC() / "DRIFT3D", true, "the second run");
  EXPECT_EQ(m.desktop().Progman().Commands(), (Strings{kGroup, kGroup, kProgram, kHelp}));
}

TEST(InstallPage, AFailedFileKeepsTheEarlierInstallationsCopy) {
  Machine m;
  WriteFile(m.driveC() / "DRIFT3D" / "Drift3d.bmp", "from an earlier installation");
  // At 100 bytes the file still has its header but not enough data, so the failure comes during
  // the expansion. By then a run that wrote straight over the target would have lost the earlier
  // contents.
  fs::resize_file(m.medium() / "Drift3d.bm_", 100);
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Answer(kOk).Click("ExitButton");
  ASSERT_EQ(run(m), "");
  EXPECT_EQ(ReadFile(m.driveC() / "DRIFT3D" / "Drift3d.bmp"), "from an earlier installation");
}

TEST(InstallPage, AFullDiskEndsTheRunWithoutAPartialFile) {
  Machine m;
  // The largest file system allows a file of 20 000 bytes: Drift3d.exe is larger.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 8000;
  m.ToInstallPage();
  m.desktop().Do("fill the disk", [&small] { setrlimit(RLIMIT_FSIZE, &small); });
  m.desktop().Click("InstallButton").Answer(kOk);
  m.desktop().Do("empty the disk", [&old] { setrlimit(RLIMIT_FSIZE, &old); });
  m.desktop().Click("ExitButton");
  std::string result = run(m);
  setrlimit(RLIMIT_FSIZE, &old);
  ASSERT_EQ(result, "");
  EXPECT_EQ(MessageBoxTexts(m), Strings{"Information: ERROR copying file!!"});
  EXPECT_TRUE(Machine::FilesIn(m.driveC() / "DRIFT3D").empty());
}

TEST(InstallPage, ReinstallOverwritesTheEarlierInstallation) {
  Machine m;
  for (const auto& name : GameFileNames(true)) WriteFile(m.driveC() / "DRIFT3D" / name, "old");
  // What a run stopped half-way would have left: taken over, not left lying about.
  WriteFile(m.driveC() / "DRIFT3D" / "Wave3.wav.~", "half");
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  std::string log;
  ASSERT_EQ(run(m, &log), "");
  expectIdentical(m, m.driveC() / "DRIFT3D", true, "over an earlier installation");
  EXPECT_NE(log.find("\nTarget directory C:\\DRIFT3D\r\n"), std::string::npos)
      << "there already, not made\n"
      << log;
}

// Program Manager's answers, and what the page's conversation does after them.
TEST(InstallPage, Registration) {
  struct Case {
    const char* why;
    std::function<void(sd::headless::FakeProgman&)> arrange;
    std::string message;
    Strings acknowledged;
    Strings sent;  // what reached the server, acknowledged or not
  };
  const Case cases[] = {
      {"no Program Manager",
       [](auto& p) { p.SetPresent(false); },
       "ERROR Could not create group!!",
       {},
       {}},
      {"the group refused",
       [](auto& p) { p.Refuse(kGroup); },
       "ERROR Could not create group!!",
       {},
       {kGroup}},
      {"the first group command times out",
       [](auto& p) { p.TimeOut(kGroup); },
       "ERROR Could not create group!!",
       {},
       {kGroup}},
      {"the program item refused",
       [](auto& p) { p.Refuse(kProgram); },
       "ERROR Could not create icon!!",
       {kGroup, kGroup},
       {kGroup, kGroup, kProgram}},
      {"the help item refused",
       [](auto& p) { p.Refuse(kHelp); },
       "ERROR Could not create icon!!",
       {kGroup, kGroup, kProgram},
       {kGroup, kGroup, kProgram, kHelp}},
  };
  for (const Case& c : cases) {
    Machine m;
    c.arrange(m.desktop().Progman());
    m.ToInstallPage();
    // The backslash is on the page before the items are made, so a failure of an item
    // shows it.
    m.desktop().Click("InstallButton").Answer(kOk, [&c] {
      EXPECT_EQ(InstallForm->DirName->Text(), c.sent.size() > 2 ? "C:\\DRIFT3D\\" : "C:\\DRIFT3D")
          << c.why << ": while the message is up";
    });
    onPage(m, "after the failure", [&c](TInstallForm& p) {
      EXPECT_EQ(p.Gauge1->Progress(), 100) << c.why << ": every file was installed";
      EXPECT_NE(p.Panel1->Caption(), "Installation Complete!!") << c.why;
      // The target gets its backslash only once the groups are made.
      EXPECT_EQ(p.DirName->Text(), c.sent.size() > 2 ? "C:\\DRIFT3D\\" : "C:\\DRIFT3D") << c.why;
    });
    m.desktop().Click("ExitButton");
    ASSERT_EQ(run(m), "") << c.why;
    EXPECT_EQ(MessageBoxTexts(m), Strings{"Information: " + c.message}) << c.why;
    ExpectFailureExit(m, c.message, c.why);
    EXPECT_EQ(m.desktop().Progman().Commands(), c.acknowledged) << c.why;
    Strings sent;
    for (const auto& e : m.desktop().Progman().Executes()) sent.push_back(e.command);
    EXPECT_EQ(sent, c.sent) << c.why;
    EXPECT_EQ(m.LastExitLabel(), "Installation did not Complete") << c.why;
    expectIdentical(m, m.driveC() / "DRIFT3D", true, c.why);
  }
}

// A conversation that failed to open or timed out must not be reused. The first run fails, Program
// Manager recovers while the exit page is showing, and Back followed by Install has to succeed
// within the same program.
TEST(InstallPage, ASecondRunConnectsAgain) {
  struct Case {
    const char* why;
    std::function<void(sd::headless::FakeProgman&)> first;
  };
  const Case cases[] = {
      {"Program Manager started after the installer", [](auto& p) { p.SetPresent(false); }},
      {"the first run's command timed out", [](auto& p) { p.TimeOut(kGroup); }},
  };
  for (const Case& c : cases) {
    Machine m;
    auto& progman = m.desktop().Progman();
    c.first(progman);
    m.ToInstallPage();
    m.desktop().Click("InstallButton").Answer(kOk);
    m.desktop().Do("Program Manager answers now", [&progman] {
      progman.SetPresent(true);
      progman.Clear();
    });
    m.desktop().Click("BackButton").Click("InstallButton").Click("ExitButton");
    ASSERT_EQ(run(m), "") << c.why;
    EXPECT_EQ(m.LastExitLabel(), "Installation Complete") << c.why;
    // The list holds the commands of the second run alone, since the first run had none
    // acknowledged.
    EXPECT_EQ(progman.Commands(),
              (Strings{kGroup, kGroup, "[AddItem(C:\\DRIFT3D\\DRIFT3D.EXE,Stardrift 3D)]",
                       "[AddItem(C:\\DRIFT3D\\DRIFT3D.HLP,Stardrift Help)]"}))
        << c.why;
  }
}

// A name that Program Manager or the file system cannot take is refused before anything is
// made: the page says why and stays open for another.
TEST(InstallPage, NamesThatCannotBeMadeAreRefusedBeforeAnything) {
  struct Case {
    const char* group;
    const char* dir;
    const char* why;  // the end of the message
  };
  const std::string longName(300, 'G');
  const std::string longDir = "C:\\" + std::string(250, 'D');
  const Case cases[] = {
      {"", nullptr, "it is empty."},
      {"   ", nullptr, "it holds only blanks and dots."},
      {"..", nullptr, "it holds only blanks and dots."},
      {"A\"B", nullptr, "it holds one of < > : \" / \\ | ? *."},
      {"A\\B", nullptr, "it holds one of < > : \" / \\ | ? *."},
      {"Games: 3D", nullptr, "it holds one of < > : \" / \\ | ? *."},
      {"Games*", nullptr, "it holds one of < > : \" / \\ | ? *."},
      {"A\nB", nullptr, "it holds a control character."},
      {"A\tB", nullptr, "it holds a control character."},
      {"Games ", nullptr, "it ends in a blank or a dot."},
      {"Games.", nullptr, "it ends in a blank or a dot."},
      {"CON", nullptr, "it is a device name the system reserves."},
      {"nul.txt", nullptr, "it is a device name the system reserves."},
      {"Lpt1", nullptr, "it is a device name the system reserves."},
      {"StartUp", nullptr,
       "it is a folder the system keeps in the Start Menu (StartUp would start the game at every "
       "logon)."},
      {longName.c_str(), nullptr, "it is too long for the Start Menu."},
      {nullptr, "C:\\D3 ", "the folder name \"D3 \" ends in a blank, which the system would drop."},
      {nullptr, "C:\\D3.\\X",
       "the folder name \"D3.\" ends in a dot, which the system would drop."},
      {nullptr, "C:\\GAMES\\..\\D3",
       "the folder name \"..\" is only dots and blanks, which stand for no folder."},
      {nullptr, "C:\\GAMES\\AUX", "\"AUX\" names a device of the system, not a folder."},
      {nullptr, "C:\\A|B", "the folder name \"A|B\" holds \"|\", which no folder name may hold."},
      {nullptr, "C:\\C:\\Games\\Drift Three",
       "the folder name \"C:\" holds \":\", which no folder name may hold."},
      {nullptr, "C:\\A\\\\B", "two backslashes in a row leave a folder without a name."},
      {nullptr, "C:\\A\tB", "the folder name \"A\tB\" holds a control character."},
      {nullptr, "D3", "it is not a full path: it must start with a drive, such as C:\\DRIFT3D."},
      {nullptr, longDir.c_str(),
       "it is too long: the paths of the game's files in it would pass the system's 259 "
       "characters."},
  };
  for (const Case& c : cases) {
    std::string what = c.group ? std::string("group ") + c.group : std::string("dir ") + c.dir;
    Machine m;
    m.WriteChecksumList();
    m.ToInstallPage();
    onPage(m, "type the names", [&c](TInstallForm& p) {
      if (c.group) p.GroupsComboBox->SetText(c.group);
      if (c.dir) p.DirName->SetText(c.dir);
    });
    m.desktop().Click("InstallButton").Answer(kOk);
    onPage(m, "still on the page", [](TInstallForm& p) { EXPECT_TRUE(p.Visible()); });
    m.desktop().Click("ExitButton").Click("ExitButton");
    ASSERT_EQ(run(m), "") << what;
    std::string subject = c.group ? "The group name \"" + std::string(c.group) + "\""
                                  : "The directory " + std::string(c.dir);
    EXPECT_EQ(MessageBoxTexts(m), Strings{"Information: " + subject + " cannot be used: " + c.why})
        << what;
    EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << what;
    EXPECT_EQ(Machine::FilesIn(m.driveC()), Strings{}) << what << ": nothing made";
    EXPECT_FALSE(m.desktop().System().Registry().HasKey(sd::kUninstallKey)) << what;
  }
}

TEST(InstallPage, WhatTheFieldsShowIsWhatTheRunUses) {
  // Another program (an automation or dictation tool) sets both fields' windows: the group
  // field takes its text; the directory field, which only the directory dialog fills, is put
  // back.
  Machine m;
  m.ToInstallPage();
  // These calls act on the windows from outside, unlike the other cases, which set the controls'
  // text from within the program.
  m.desktop().SetText("GroupsComboBox", "Space Games").SetText("DirName", "C:\\ELSEWHERE");
  onPage(m, "the fields as set", [&m](TInstallForm& p) {
    EXPECT_EQ(m.desktop().WindowText(*p.GroupsComboBox), "Space Games");
    EXPECT_EQ(m.desktop().WindowText(*p.DirName), "C:\\DRIFT3D");
  });
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(run(m), "");
  // The first command carries the new name, so the run read the field after the change and not the
  // default it opened with.
  EXPECT_EQ(m.desktop().Progman().Commands()[0], "[CreateGroup(Space Games)]");
  EXPECT_NE(m.LastExitMessage().find("in the Space Games Group."), std::string::npos)
      << m.LastExitMessage();
  expectIdentical(m, m.driveC() / "DRIFT3D", true, "the directory the page showed");
}

TEST(InstallPage, QuotedGroupNameReachesTheExitPage) {
  Machine m;
  m.ToInstallPage();
  onPage(m, "type the name",
         [](TInstallForm& p) { p.GroupsComboBox->SetText("Space, Games (3D)"); });
  m.desktop().Click("InstallButton").Click("ExitButton");
  ASSERT_EQ(run(m), "");
  // The comma and the parentheses have a meaning in the command's own syntax, so the name is sent
  // in quotes. A blank alone does not call for them, as [CreateGroup(DirectX Games)] shows.
  EXPECT_EQ(m.desktop().Progman().Commands()[0], "[CreateGroup(\"Space, Games (3D)\")]");
  EXPECT_NE(m.LastExitMessage().find("Space, Games (3D)"), std::string::npos)
      << "the exit page names the group as typed";
}

}  // namespace

namespace {

// A name the run would refuse is refused by the directory dialog with the run's reason, before
// the question and before any folder is made; the dialog then stays for another name.
TEST(InstallPage, TheDirectoryDialogRefusesWhatTheRunWouldBeforeMakingAnything) {
  struct Case {
    const char* typed;
    const char* why;
  };
  const Case cases[] = {
      {"C:\\C:\\Games\\Drift Three",
       "the folder name \"C:\" holds \":\", which no folder name may hold."},
      {"C:\\Games\\AUX\\Drift3D", "\"AUX\" names a device of the system, not a folder."},
      {"C:\\Games \\Drift3D",
       "the folder name \"Games \" ends in a blank, which the system would drop."},
      {"C:\\Games\\..\\Drift3D",
       "the folder name \"..\" is only dots and blanks, which stand for no folder."},
      {"\\\\server\\share\\Drift3D",
       "it is not a full path: it must start with a drive, such as C:\\DRIFT3D."},
  };
  for (const Case& c : cases) {
    Machine m;
    m.ToInstallPage();
    m.desktop().Click("DirButton").ChooseDirectory(c.typed).Answer(kOk).CancelDirectory();
    onPage(m, "nothing chosen",
           [](TInstallForm& p) { EXPECT_EQ(p.DirName->Text(), "C:\\DRIFT3D"); });
    m.desktop().Click("ExitButton").Click("ExitButton");
    ASSERT_EQ(run(m), "") << c.typed;
    EXPECT_EQ(MessageBoxTexts(m),
              Strings{"Error: The directory " + std::string(c.typed) + " cannot be used: " + c.why})
        << c.typed << ": the run's sentence, and no question";
    EXPECT_EQ(Machine::FilesIn(m.driveC()), Strings{}) << c.typed << ": nothing made";
  }
}

// The levels the dialog makes for the directory the install goes into are the installation's:
// recorded, and removed by the uninstall once empty. Those made for a directory the user then
// left are not.
TEST(InstallPage, TheLevelsTheDialogMadeAreTheInstallationsOwn) {
  struct Case {
    const char* why;
    Strings chosen;  // in turn, each a new directory the dialog makes
    Strings left;    // the folders left on C after the uninstall
  };
  const Case cases[] = {
      {"a new two-level folder", {"C:\\Games\\Drift Three"}, {}},
      {"a folder chosen, then another",
       {"C:\\Left\\Behind", "C:\\Games\\Drift Three"},
       {"Left", "Left/Behind"}},
      {"a folder, then a new one inside it", {"C:\\Games", "C:\\Games\\Drift Three"}, {}},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    m.ToInstallPage();
    for (const std::string& dir : c.chosen)
      m.desktop().Click("DirButton").ChooseDirectory(dir).Answer(kYes);
    m.desktop().Click("InstallButton").Click("ExitButton");
    ASSERT_EQ(run(m), "") << c.why;
    auto record = RecordIn(m.driveC() / "Games" / "Drift Three" / sd::kRecordName);
    ASSERT_TRUE(record) << c.why;
    EXPECT_EQ(record->dirs, (Strings{"C:\\Games", "C:\\Games\\Drift Three"})) << c.why;
    EXPECT_EQ(
        m.desktop().System().Registry().ReadString(sd::kUninstallKey, sd::kCreatedDirectoryValue),
        std::optional<std::string>("C:\\Games"))
        << c.why;
    std::string stopped;
    EXPECT_EQ(m.RunWith({"/uninstall", "/S"}, "D:\\SETUP.EXE", &stopped), sd::kExitOk)
        << c.why << " " << stopped;
    Strings left;
    for (const auto& e : fs::recursive_directory_iterator(m.driveC()))
      left.push_back(fs::relative(e.path(), m.driveC()).generic_string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left) << c.why;
  }
}

}  // namespace
