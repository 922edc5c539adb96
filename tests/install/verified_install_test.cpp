// Installs from a medium that carries a checksum list, on the headless desktop with real files
// made by mscompress: every file is checked as it is expanded, and a file that expands cleanly
// to the wrong content is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "checksum/sum_list.h"
#include "setup/install/files.h"
#include "setup/pages/install.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

void onPage(Machine& m, const std::string& what, std::function<void(TInstallForm&)> check) {
  m.desktop().Do(what, [check] { check(*InstallForm); });
}

TEST(VerifiedInstall, EveryFileMatchesTheList) {
  for (bool full : {true, false}) {
    Machine m;
    m.WriteChecksumList();
    m.ToInstallPage();
    if (!full) m.desktop().Click("MinRadioButton");
    m.desktop().Click("InstallButton").Click("ExitButton");
    std::string stopped;
    std::string log = m.RunLogged({}, &stopped);
    ASSERT_EQ(stopped, "");
    EXPECT_TRUE(MessageBoxTexts(m).empty()) << full;
    EXPECT_EQ(m.LastExitLabel(), "Installation Complete") << full;
    for (const auto& name : GameFileNames(full))
      EXPECT_TRUE(ReadFile(m.driveC() / "DRIFT3D" / name) == m.originals().at(name)) << name;
    // The list is read before the target is made, and each file is checked against it.
    EXPECT_LT(log.find("Checksum list D:\\SHA256.SUM: 18 files"),
              log.find("Made the target directory"))
        << log;
    for (const auto& name : GameFileNames(full))
      EXPECT_NE(log.find(" as C:\\DRIFT3D\\" + name + " (" +
                         std::to_string(m.originals().at(name).size()) + " bytes, checked)"),
                std::string::npos)
          << name << "\n"
          << log;
  }
}

// The premise: the format itself does not notice one changed literal.
TEST(VerifiedInstall, AFlippedLiteralExpandsWithoutAnErrorOnAMediumWithoutAList) {
  Machine m;
  FlipLiteral(m.medium() / "Drift3d.bm_");
  m.ToInstallPage();
  m.desktop().Click("InstallButton").Click("ExitButton");
  std::string stopped;
  std::string log = m.RunLogged({}, &stopped);
  ASSERT_EQ(stopped, "");
  EXPECT_EQ(m.LastExitLabel(), "Installation Complete");
  EXPECT_NE(log.find("No checksum list on the medium"), std::string::npos) << log;
  EXPECT_EQ(log.find(", checked)"), std::string::npos) << "nothing checked\n" << log;
  std::string installed = ReadFile(m.driveC() / "DRIFT3D" / "Drift3d.bmp");
  EXPECT_EQ(installed.size(), m.originals().at("Drift3d.bmp").size());
  EXPECT_FALSE(installed == m.originals().at("Drift3d.bmp"));
}

// What the list catches: the file is refused, the earlier installation's copy of it stays,
// nothing of the run is left half-written and no group is made.
TEST(VerifiedInstall, CorruptFilesEndInTheCopyError) {
  struct Case {
    const char* why;
    std::function<void(Machine&)> arrange;
    std::string refused;  // the installed name of the file that is not installed
    Strings before;       // the files installed before it
  };
  const Strings firstThree{"Drift3d.exe", "Drift3d.hlp", "File_id.diz"};
  const Case cases[] = {
      {"one literal byte flipped", [](Machine& m) { FlipLiteral(m.medium() / "Drift3d.bm_"); },
       "Drift3d.bmp", firstThree},
      {"an uncompressed file changed",
       [](Machine& m) {
         std::string data = ReadFile(m.medium() / "Readme.txt");
         data[data.size() / 2] ^= 0x20;
         WriteFile(m.medium() / "Readme.txt", data);
       },
       "Readme.txt",
       {"Drift3d.bmp", "Drift3d.exe", "Drift3d.hlp", "Dsplash.bmp", "File_id.diz"}},
      {"a file the list does not name",
       [](Machine& m) {
         std::string list = ReadFile(m.medium() / checksum::kSumListName);
         std::size_t at = list.find(" Drift3d.bmp\r\n");
         std::size_t begin = list.rfind('\n', at) + 1;
         WriteFile(m.medium() / checksum::kSumListName, list.erase(begin, at + 14 - begin));
       },
       "Drift3d.bmp", firstThree},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    c.arrange(m);
    WriteFile(m.driveC() / "DRIFT3D" / c.refused, "from an earlier installation");
    m.ToInstallPage();
    m.desktop().Click("InstallButton").Answer(kOk).Click("ExitButton");
    ASSERT_EQ(m.Run(), "") << c.why;
    EXPECT_EQ(MessageBoxTexts(m), Strings{"Information: ERROR copying file!!"}) << c.why;
    ExpectFailureExit(m, "ERROR copying file!!", c.why);
    Strings left = c.before;
    left.push_back(c.refused);
    // The record lists exactly what the run installed, so that its uninstall removes that.
    left.push_back(sd::kRecordName);
    left.push_back(sd::kUninstallerName);
    auto record = RecordIn(m.driveC() / "DRIFT3D" / sd::kRecordName);
    ASSERT_TRUE(record) << c.why;
    Strings recorded;
    for (const auto& f : record->files) recorded.push_back(f.name);
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, c.before) << c.why << ": not the refused file";
    EXPECT_EQ(m.desktop().System().Registry().ReadString(sd::kUninstallKey, "DisplayName"),
              sd::kIncompleteDisplayName)
        << c.why;
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    EXPECT_EQ(Machine::FilesIn(m.driveC() / "DRIFT3D"), left) << c.why << ": no partial file";
    EXPECT_EQ(ReadFile(m.driveC() / "DRIFT3D" / c.refused), "from an earlier installation")
        << c.why;
    EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << c.why;
  }
}

// A list that cannot be used stops the run before anything is made or sent.
TEST(VerifiedInstall, AListThatCannotBeUsedStopsTheRunBeforeTheDirectoryIsMade) {
  struct Case {
    const char* why;
    std::function<void(Machine&)> arrange;
    std::string reason;  // as the log gives it
  };
  const fs::path list = checksum::kSumListName;
  const Case cases[] = {
      {"not a checksum list",
       [&list](Machine& m) { WriteFile(m.medium() / list, "not a checksum list\r\n"); },
       "line 1: it does not begin with a SHA-256"},
      {"one damaged line",
       [&list](Machine& m) {
         WriteFile(m.medium() / list, ReadFile(m.medium() / list) + "e3b0c442 0 Extra.txt\r\n");
       },
       "line 19: it does not begin with a SHA-256"},
      {"far too long",
       [&list](Machine& m) {
         WriteFile(m.medium() / list, ReadFile(m.medium() / list) + std::string(70000, ' '));
       },
       "it is longer than 65536 bytes"},
      {"a damaged medium: the list cannot be read",
       [&list](Machine& m) {
         // A file whose reading fails: this process's memory at address 0, never mapped.
         fs::remove(m.medium() / list);
         fs::create_symlink("/proc/self/mem", m.medium() / list);
       },
       "Read fault"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    c.arrange(m);
    m.ToInstallPage();
    m.desktop().Click("InstallButton").Answer(kOk);
    onPage(m, c.why, [&c](TInstallForm& p) {
      EXPECT_EQ(p.Gauge1->Progress(), 0) << c.why;
      EXPECT_EQ(p.Panel1->Caption(), "") << c.why << ": no file started";
    });
    m.desktop().Click("ExitButton");
    std::string stopped;
    std::string log = m.RunLogged({}, &stopped);
    ASSERT_EQ(stopped, "") << c.why;
    EXPECT_TRUE(m.desktop().TakenAt(c.why)) << c.why << ": the page was looked at";
    EXPECT_EQ(MessageBoxTexts(m), Strings{"Information: ERROR copying file!!"}) << c.why;
    ExpectFailureExit(m, "ERROR copying file!!", c.why);
    EXPECT_NE(log.find("The checksum list D:\\SHA256.SUM cannot be used: " + c.reason),
              std::string::npos)
        << c.why << "\n"
        << log;
    EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D")) << c.why;
    EXPECT_TRUE(m.desktop().Progman().Executes().empty()) << c.why;
  }
}

}  // namespace

namespace {

// The list as mkmedium writes it, but for the sizes: those given, and 0 for every other file.
void claimSizes(Machine& m, const std::map<std::string, std::uint64_t>& sizes) {
  fs::path path = m.medium() / "SHA256.SUM";
  std::string text = ReadFile(path), out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    std::string line = text.substr(start, end - start);
    std::size_t sizeAt = line.find(' ') + 1, nameAt = line.find(' ', sizeAt) + 1;
    auto claimed = sizes.find(line.substr(nameAt));
    std::uint64_t size = claimed == sizes.end() ? 0 : claimed->second;
    line = line.substr(0, sizeAt) + std::to_string(size) + line.substr(nameAt - 1);
    out += line + "\r\n";
    start = end + 2;
  }
  WriteFile(path, out);
}

// With a checksum list, each install type needs what its listed files weigh, in whole Kb, or
// the figure it states when that is more: on the page, in the space check and in the log.
TEST(VerifiedInstall, TheSpaceRequiredIsWhatTheListedFilesNeed) {
  struct Case {
    const char* why;
    std::optional<std::map<std::string, std::uint64_t>> sizes;  // claimed by the list
    const char* full;
    const char* minimum;
  };
  const Case cases[] = {
      {"the files as they are: the stated figures", std::nullopt, "1300 Kb", "1200 Kb"},
      {"a 258 MB program", {{{"Drift3d.exe", 258'000'000}}}, "258000 Kb", "258000 Kb"},
      {"a large help file, in the full install only",
       {{{"Drift3d.exe", 1'000'000}, {"Drift3d.hlp", 5'000'999}}},
       "6000 Kb",
       "1200 Kb"},
      {"past the stated figures, rounded down",
       {{{"Drift3d.exe", 1'301'999}}},
       "1301 Kb",
       "1301 Kb"},
      {"a part of a Kb more is none", {{{"Drift3d.exe", 1'300'999}}}, "1300 Kb", "1300 Kb"},
  };
  for (const Case& c : cases) {
    Machine m;
    m.WriteChecksumList();
    if (c.sizes) claimSizes(m, *c.sizes);
    m.ToInstallPage();
    std::string full, minimum;
    onPage(m, "the full figure", [&](TInstallForm& p) { full = p.RequiredEdit->Text(); });
    m.desktop().Click("MinRadioButton");
    onPage(m, "the minimum figure", [&](TInstallForm& p) { minimum = p.RequiredEdit->Text(); });
    m.desktop().Click("FullRadioButton").Click("ExitButton").Click("ExitButton");
    EXPECT_EQ(m.Run(), "") << c.why;
    EXPECT_EQ(full, c.full) << c.why;
    EXPECT_EQ(minimum, c.minimum) << c.why;
  }
  // The exact figures, and the check that uses them: 500000 Kb free.
  for (bool minimum : {false, true}) {
    Machine m;
    m.WriteChecksumList();
    claimSizes(m, {{"Drift3d.exe", 600'000'999}, {"Drift3d.hlp", 2'000}});
    Strings args{"/S"};
    if (minimum) args.push_back("/MIN");
    std::string log = m.RunLogged(args);
    std::string required = minimum ? "600000" : "600002";
    EXPECT_NE(log.find("Space: 500000 Kb available, " + required + " Kb required\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Not enough space: the installation did not start\r\nExit code 3\r\n"),
              std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(m.driveC() / "DRIFT3D")) << "nothing made";
  }
}

}  // namespace
