// Expansion over real file descriptors: files in a temporary directory, handles that
// cannot be used, and a device that is always full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "lz/lz.h"
#include "szdd_builder.h"
#include "temp_dir.h"
#include "test_data.h"

namespace lz::test {
namespace {

// Runs CopyFd on real descriptors and checks the returned count or error code. Descriptors belong
// to the caller throughout: each test opens them, passes them in and closes them itself. The
// failing cases separate a descriptor that cannot be used for its role from one that can be but
// whose read or write then fails.
int openRead(const std::filesystem::path& p) {
  return ::open(p.c_str(), O_RDONLY);
}
int openWrite(const std::filesystem::path& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

TEST(CopyFd, ExpandsIntoARealFileAndLeavesBothHandlesOpen) {
  TempDir dir;
  SzddBuilder b;
  // 13 literals, a match repeating all 13, and the newline give 27 bytes.
  b.Literals("Stardrift 3D ").Match(0xFF0, 13).Literal('\n');
  WriteFile(dir / "Readme.tx_", b.File(27));
  int in = openRead(dir / "Readme.tx_");
  int out = openWrite(dir / "Readme.txt");
  ASSERT_GE(in, 0);
  ASSERT_GE(out, 0);
  EXPECT_EQ(CopyFd(in, out), 27);
  EXPECT_NE(::fcntl(in, F_GETFD), -1) << "the source is still the caller's";
  // The extra byte also shows where the file position was left: it must land right after the
  // expanded text.
  EXPECT_EQ(::write(out, "!", 1), 1) << "the destination is still the caller's";
  ::close(in);
  ::close(out);
  EXPECT_EQ(ReadFile(dir / "Readme.txt"), ToBytes("Stardrift 3D Stardrift 3D \n!"));
}

TEST(CopyFd, HandlesThatCannotBeUsedAreReportedAsSuch) {
  TempDir dir;
  WriteFile(dir / "in", ToBytes("data"));
  int goodIn = openRead(dir / "in");
  int goodOut = openWrite(dir / "out");
  int writeOnly = openWrite(dir / "wo");
  int readOnly = openRead(dir / "in");
  // Opened last and closed at once, because the system hands out the lowest free number: another
  // open after the close could make this number valid again.
  int closed = openRead(dir / "in");
  ::close(closed);
  struct Case {
    const char* what;
    int in, out;
    std::int32_t want;
  } cases[] = {
      {"negative source", -1, goodOut, LZERROR_BADINHANDLE},
      {"closed source", closed, goodOut, LZERROR_BADINHANDLE},
      {"source open only for writing", writeOnly, goodOut, LZERROR_BADINHANDLE},
      {"negative destination", goodIn, -1, LZERROR_BADOUTHANDLE},
      {"closed destination", goodIn, closed, LZERROR_BADOUTHANDLE},
      {"destination open only for reading", goodIn, readOnly, LZERROR_BADOUTHANDLE},
  };
  // The closed descriptor serves once on each side, and the code must name the side it was on.
  for (auto& c : cases) EXPECT_EQ(CopyFd(c.in, c.out), c.want) << c.what;
  for (int fd : {goodIn, goodOut, writeOnly, readOnly}) ::close(fd);
}

TEST(CopyFd, ADirectoryAsSourceIsAReadError) {
  TempDir dir;
  // Opening a directory for reading succeeds and only reading it fails, so the handle itself is
  // not what gets reported.
  int in = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
  int out = openWrite(dir / "out");
  EXPECT_EQ(CopyFd(in, out), LZERROR_READ);
  ::close(in);
  ::close(out);
}

TEST(CopyFd, AFullDeviceIsAWriteError) {
  TempDir dir;
  SzddBuilder b;
  b.Literal('a');
  for (int i = 0; i < 100; ++i) b.Match(0xFF0, 18);
  WriteFile(dir / "runs", b.File(1 + 1800));
  WriteFile(dir / "plain", Generate(Kind::kText, 5000));
  // Expanding and plain copying are both tried, as each has to report the failed write.
  for (const char* name : {"runs", "plain"}) {
    int in = openRead(dir / name);
    // This device opens normally and then refuses every write with "no space left".
    int out = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(out, 0);
    EXPECT_EQ(CopyFd(in, out), LZERROR_WRITE) << name;
    ::close(in);
    ::close(out);
  }
}

}  // namespace
}  // namespace lz::test
