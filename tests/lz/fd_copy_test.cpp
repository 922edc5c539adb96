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

int OpenRead(const std::filesystem::path& p) {
  return ::open(p.c_str(), O_RDONLY);
}
int OpenWrite(const std::filesystem::path& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

TEST(CopyFd, ExpandsIntoARealFileAndLeavesBothHandlesOpen) {
  TempDir dir;
  SzddBuilder b;
  b.Literals("Stardrift 3D ").Match(0xFF0, 13).Literal('\n');
  WriteFile(dir / "Readme.tx_", b.File(27));
  int in = OpenRead(dir / "Readme.tx_");
  int out = OpenWrite(dir / "Readme.txt");
  ASSERT_GE(in, 0);
  ASSERT_GE(out, 0);
  EXPECT_EQ(CopyFd(in, out), 27);
  EXPECT_NE(::fcntl(in, F_GETFD), -1) << "the source is still the caller's";
  EXPECT_EQ(::write(out, "!", 1), 1) << "the destination is still the caller's";
  ::close(in);
  ::close(out);
  EXPECT_EQ(ReadFile(dir / "Readme.txt"), ToBytes("Stardrift 3D Stardrift 3D \n!"));
}

TEST(CopyFd, HandlesThatCannotBeUsedAreReportedAsSuch) {
  TempDir dir;
  WriteFile(dir / "in", ToBytes("data"));
  int good_in = OpenRead(dir / "in");
  int good_out = OpenWrite(dir / "out");
  int write_only = OpenWrite(dir / "wo");
  int read_only = OpenRead(dir / "in");
  int closed = OpenRead(dir / "in");
  ::close(closed);
  struct Case {
    const char* what;
    int in, out;
    int32_t want;
  } cases[] = {
      {"negative source", -1, good_out, LZERROR_BADINHANDLE},
      {"closed source", closed, good_out, LZERROR_BADINHANDLE},
      {"source open only for writing", write_only, good_out, LZERROR_BADINHANDLE},
      {"negative destination", good_in, -1, LZERROR_BADOUTHANDLE},
      {"closed destination", good_in, closed, LZERROR_BADOUTHANDLE},
      {"destination open only for reading", good_in, read_only, LZERROR_BADOUTHANDLE},
  };
  for (auto& c : cases) EXPECT_EQ(CopyFd(c.in, c.out), c.want) << c.what;
  for (int fd : {good_in, good_out, write_only, read_only}) ::close(fd);
}

TEST(CopyFd, ADirectoryAsSourceIsAReadError) {
  TempDir dir;
  int in = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  int out = OpenWrite(dir / "out");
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
  for (const char* name : {"runs", "plain"}) {
    int in = OpenRead(dir / name);
    int out = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(out, 0);
    EXPECT_EQ(CopyFd(in, out), LZERROR_WRITE) << name;
    ::close(in);
    ::close(out);
  }
}

}  // namespace
}  // namespace lz::test
