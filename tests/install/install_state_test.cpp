/*
 * Checks the values an installation works with: free bytes become a Kb figure and its text, a path
 * gives a drive number, fresh settings hold their defaults, and each file entry leads to its
 * source, status and destination text. Tables carry a reason per row, which a failure prints. No
 * test shares state with another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "setup/install/files.h"
#include "setup/install/state.h"

namespace sd {
namespace {

TEST(InstallState, FreeBytesBecomeKbWithoutWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int64_t bytes;
    std::int32_t kb;
    const char* why;
  };
  // The count is bytes / 1000, clamped to 0..kMax: 3 << 30 is 3221225472 bytes, hence 3221225.
  // kMax is widened to 64 bits before the multiplication, which would overflow in 32.
  const Case cases[] = {
      {-1, 0, "a drive that cannot be queried shows 0"},
      {0, 0, "a full drive"},
      {999, 0, "truncated toward zero"},
      {1300000, 1300, "1000 bytes per Kb, not 1024"},
      {1299999, 1299, "just under the full install"},
      {std::int64_t{3} << 30, 3221225, "more than 2 GB, which a 32-bit query wrapped"},
      {std::int64_t{kMax} * 1000 + 999, kMax, "the largest count that fits"},
      {std::int64_t{1} << 52, kMax, "beyond the count saturates"},
  };
  for (const Case& c : cases) EXPECT_EQ(KbFromFreeBytes(c.bytes), c.kb) << c.why;
  EXPECT_EQ(KbText(1300), "1300 Kb");
  EXPECT_EQ(WholeKbFromFreeBytes(-1), 0) << "a drive that cannot be queried";
  // Unlike KbFromFreeBytes, this one does not saturate: 4503599627370496 bytes keep all their
  // digits.
  EXPECT_EQ(WholeKbFromFreeBytes(std::int64_t{1} << 52), 4503599627370) << "the true figure";
  EXPECT_EQ(KbText(4503599627370), "4503599627370 Kb");
}

// Drives count from A = 1, which leaves 0 free to mean that the path names no drive.
TEST(InstallState, DriveIsTheFirstLetterInEitherCase) {
  EXPECT_EQ(DriveNumberOf("C:\\DRIFT3D"), 3);
  EXPECT_EQ(DriveNumberOf("e:\\games"), 5);
  EXPECT_EQ(DriveNumberOf("E:\\GAMES"), 5);
  EXPECT_EQ(DriveNumberOf("a:"), 1);
  EXPECT_EQ(DriveNumberOf("\\\\server\\share"), 0) << "no drive letter";
  EXPECT_EQ(DriveNumberOf(""), 0);
}

TEST(InstallState, FreshSettings) {
  TInstallState s;
  EXPECT_TRUE(s.FullInstall);
  EXPECT_EQ(s.RequiredKb, 1300);
  EXPECT_EQ(s.BrowseDir, "C:\\");
  EXPECT_EQ(s.ProgramItem.FileName, "DRIFT3D.EXE");
  EXPECT_EQ(s.ProgramItem.Description, "Stardrift 3D");
  EXPECT_EQ(s.HelpItem.FileName, "DRIFT3D.HLP");
  EXPECT_EQ(s.HelpItem.Description, "Stardrift Help");
}

TEST(InstallFiles, ListsAndSteps) {
  struct Case {
    bool full;
    std::size_t count;
    int firstStep;
    const char* why;
  };
  for (const Case& c : {Case{true, 18, 15, "full"}, Case{false, 17, 20, "minimum"}}) {
    auto list = FileList(c.full);
    // Stops the test on a wrong count, before the list is indexed below.
    ASSERT_EQ(list.size(), c.count) << c.why;
    EXPECT_EQ(list[0].source, "Drift3d.ex_") << c.why;
    EXPECT_EQ(list[0].step, c.firstStep) << c.why;
    int sum = 0;
    bool help = false;
    for (const auto& f : list) {
      sum += f.step;
      help = help || f.source == "Drift3d.hl_";
    }
    // Without the help file the first step grows from 15 to 20, so the steps still total 100.
    EXPECT_EQ(sum, 100) << c.why;
    EXPECT_EQ(help, c.full) << c.why << ": the help file only in a full install";
    EXPECT_EQ(list.back().source, "Wave12.wa_") << c.why;
    EXPECT_EQ(list.back().installed, "Wave12.wav") << c.why;
  }
  EXPECT_EQ(FileList(true)[2].installed, "Drift3d.hlp");
  EXPECT_EQ(FileList(true)[6].source, "Wave1.wa_");
}

TEST(InstallFiles, Paths) {
  const InstallFile& exe = FileList(true)[0];
  EXPECT_EQ(SourcePath("D:\\", exe), "D:\\Drift3d.ex_");
  EXPECT_EQ(StatusText(SourcePath("D:\\", exe)), "Copying D:\\Drift3d.ex_");
  EXPECT_EQ(DestPath("C:\\DRIFT3D", exe), "C:\\DRIFT3D\\Drift3d.exe");
  EXPECT_EQ(DestPath("C:\\", exe), "C:\\\\Drift3d.exe") << "the backslash is always inserted";
  EXPECT_EQ(DestPath("C:\\GAMES\\DRIFT3D\\", exe), "C:\\GAMES\\DRIFT3D\\\\Drift3d.exe");
}

}  // namespace
}  // namespace sd
