// The last step of an uninstall run from the copy it removes, when the system offers less than
// usual: no temporary folder to start a copy from, a copy that cannot start, and a system that
// refuses to delete at its next start. What it could not arrange stays on disk; no copy is left
// behind in the temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/file_digest.h"
#include "setup/uninstall_cleanup.h"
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
  };
  const Case cases[] = {
      {"no temporary folder: the uninstaller and the directories, innermost first, go at the "
       "next start",
       "",
       true,
       true,
       {kUninstaller, "C:\\DRIFT3D\\DATA", "C:\\DRIFT3D"}},
      {"no temporary folder and the next start refused: everything stays", "", true, false, {}},
      {"the copy does not start and the next start is refused: everything stays",
       "C:\\TEMP\\",
       false,
       false,
       {}},
  };
  for (const Case& c : cases) {
    Machine m;
    fs::create_directories(m.driveC() / "TEMP");
    fs::create_directories(m.driveC() / "DRIFT3D" / "DATA");
    WriteFile(m.driveC() / "DRIFT3D" / "UNINSTAL.EXE", "MZ stand-in uninstaller");
    m.desktop().SetExeName(kUninstaller);
    m.desktop().SetTempDirectory(c.temp);
    m.desktop().SetProcessesStart(c.processesStart);
    m.desktop().SetDeletesAtNextStart(c.deletesAtNextStart);

    sd::UninstallReport report;
    sd::RemoveUninstallerAndDirectories("C:\\DRIFT3D", {"C:\\DRIFT3D", "C:\\DRIFT3D\\DATA"},
                                        sd::FileDigest(kUninstaller), report);

    EXPECT_EQ(m.desktop().DeletesAtNextStart(), c.deletesRecorded) << c.why;
    EXPECT_TRUE(fs::exists(m.driveC() / "DRIFT3D" / "UNINSTAL.EXE"))
        << c.why << ": a running program's file is not removed under it";
    EXPECT_TRUE(fs::exists(m.driveC() / "DRIFT3D" / "DATA")) << c.why;
    EXPECT_TRUE(Machine::FilesIn(m.driveC() / "TEMP").empty()) << c.why << ": no copy left";
    if (std::string(c.temp).empty()) {
      EXPECT_TRUE(m.desktop().ProcessStarts().empty()) << c.why << ": no copy to start";
    }
  }
}

}  // namespace
