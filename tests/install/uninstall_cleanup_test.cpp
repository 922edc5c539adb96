// The last step of an uninstall run from the copy it removes, when the system offers less than
// usual: no temporary folder to move itself to or start a copy from, a copy that cannot start,
// and a system that refuses to delete at its next start. What it could not arrange stays on disk
// and is reported as a failure, never given to the next start; no copy is left behind in the
// temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/record/file_digest.h"
#include "setup/uninstall/final_steps.h"
#include "tests/install/install_fixture.h"

using namespace install_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kUninstaller = "C:\\DRIFT3D\\UNINSTAL.EXE";

TEST(UninstallCleanup, WithoutATemporaryCopyOrADeleteAtTheNextStart) {
  struct Case {
    const char* why;
    const char* temp;
    bool processesStart;
    bool deletesAtNextStart;
    Strings deletesRecorded;
    bool failed;  // reported as not removed: nothing will remove the uninstaller
  };
  const Case cases[] = {
      {"no temporary folder: nothing of the installation is given to the next start",
       "",
       true,
       true,
       {},
       true},
      {"no temporary folder and the next start refused: everything stays",
       "",
       true,
       false,
       {},
       true},
      {"the copy does not start and the next start is refused: everything stays",
       "T:\\TEMP\\",
       false,
       false,
       {},
       true},
  };
  for (const Case& c : cases) {
    Machine m;
    // On a drive of its own: the uninstaller cannot move itself there.
    fs::create_directories(m.root() / "T" / "TEMP");
    m.desktop().Drives().Map('T', (m.root() / "T").string());
    fs::create_directories(m.driveC() / "DRIFT3D" / "DATA");
    WriteFile(m.driveC() / "DRIFT3D" / "UNINSTAL.EXE", "MZ stand-in uninstaller");
    m.desktop().System().SetExeName(kUninstaller);
    m.desktop().System().SetTempDirectory(c.temp);
    m.desktop().System().SetProcessesStart(c.processesStart);
    m.desktop().System().SetDeletesAtNextStart(c.deletesAtNextStart);

    sd::InstallRecord record;
    record.dirs = {"C:\\DRIFT3D", "C:\\DRIFT3D\\DATA"};
    record.uninstaller = sd::FileDigest(kUninstaller);
    sd::UninstallReport report;
    sd::FinishUninstall("C:\\DRIFT3D", record, report);

    EXPECT_EQ(m.desktop().System().DeletesAtNextStart(), c.deletesRecorded) << c.why;
    ASSERT_EQ(report.failures.size(), c.failed ? 1u : 0u) << c.why;
    if (c.failed) {
      EXPECT_NE(report.failures[0].find(kUninstaller), std::string::npos)
          << c.why << ": " << report.failures[0];
    }
    EXPECT_TRUE(fs::exists(m.driveC() / "DRIFT3D" / "UNINSTAL.EXE"))
        << c.why << ": a running program's file is not removed under it";
    EXPECT_TRUE(fs::exists(m.driveC() / "DRIFT3D" / "DATA")) << c.why;
    EXPECT_TRUE(Machine::FilesIn(m.root() / "T" / "TEMP").empty()) << c.why << ": no copy left";
    if (std::string(c.temp).empty()) {
      EXPECT_TRUE(m.desktop().System().ProcessStarts().empty()) << c.why << ": no copy to start";
    }
  }
}

}  // namespace
