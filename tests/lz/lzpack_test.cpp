// The lzpack command: both directions on real files, and on every failure a message, a
// non-zero exit, and nothing left under the output's name or beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "temp_dir.h"
#include "test_data.h"

namespace lz::test {
namespace {

// Runs the lzpack program through the shell and judges it from outside: exit code, error text and
// the files it leaves. runLzpack collects the first two, while listing and ReadFile show whether
// the output or its directory changed. The last test repeats this on a file system too small for
// the result, mounted only for the life of one shell.
struct Outcome {
  int exitCode;
  std::string err;
};

// args goes into the command line unquoted, so callers quote their paths themselves and can add
// redirections such as </dev/null.
Outcome runLzpack(const TempDir& dir, const std::string& args, const std::string& prefix = "") {
  std::string cmd = prefix + Quote(LZPACK) + " " + args + " 2>" + Quote(dir / "stderr");
  int status = std::system(cmd.c_str());
  Bytes err = ReadFile(dir / "stderr");
  // Removed before returning, or listing would count it as something lzpack left behind.
  std::filesystem::remove(dir / "stderr");
  // A run ended by a signal gives -1, which matches no expected exit code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(err.begin(), err.end())};
}

// Taking the array by reference keeps zero bytes inside the literal, where a char pointer would
// stop at the first; N - 1 drops only the terminator.
template <std::size_t N>
Bytes raw(const char (&s)[N]) {
  return Bytes(s, s + N - 1);
}

std::vector<std::string> listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted to make two listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Lzpack, CompressesAndExpandsBack) {
  TempDir dir;
  Bytes data = Generate(Kind::kMixed, 200000);
  WriteFile(dir / "Drift3d.exe", data);
  ASSERT_EQ(runLzpack(dir, Quote(dir / "Drift3d.exe") + " " + Quote(dir / "Drift3d.ex_")).exitCode,
            0);
  Bytes packed = ReadFile(dir / "Drift3d.ex_");
  ASSERT_GE(packed.size(), 14u);
  EXPECT_EQ(packed[9], 'e') << "the header keeps the character the name lost";
  EXPECT_LT(packed.size(), data.size());
  ASSERT_EQ(runLzpack(dir, "-d " + Quote(dir / "Drift3d.ex_") + " " + Quote(dir / "back")).exitCode,
            0);
  EXPECT_TRUE(ReadFile(dir / "back") == data);
  EXPECT_EQ(
      std::filesystem::status(dir / "back").permissions() & std::filesystem::perms::all,
      std::filesystem::status(dir / "Drift3d.exe").permissions() & std::filesystem::perms::all)
      << "a new file's usual permissions, not a temporary file's";
}

TEST(Lzpack, ExpandingAPlainFileCopiesIt) {
  TempDir dir;
  WriteFile(dir / "Readme.txt", ToBytes("Stardrift 3D\r\n"));
  ASSERT_EQ(runLzpack(dir, "-d " + Quote(dir / "Readme.txt") + " " + Quote(dir / "out")).exitCode,
            0);
  EXPECT_EQ(ReadFile(dir / "out"), ToBytes("Stardrift 3D\r\n"));
}

TEST(Lzpack, FailuresSayWhyAndLeaveTheOutputAlone) {
  TempDir dir;
  // A header promising 16 bytes with only three; a header with an unknown method.
  WriteFile(dir / "cut.ex_", raw("SZDD\x88\xF0\x27\x33"
                                 "A\0\x10\0\0\0\xFF"
                                 "abc"));
  // The literals are split because a hex escape takes in every hex digit after it: joined, \x33
  // would swallow the B and \xFF the abc. The stored length of 3 is right, which leaves the method
  // as the only fault.
  WriteFile(dir / "mode.ex_", raw("SZDD\x88\xF0\x27\x33"
                                  "B\0\x03\0\0\0\xFF"
                                  "abc"));
  WriteFile(dir / "plain", ToBytes("plain"));
  // Stands in the output's place with known content, so a run that truncates or replaces it before
  // failing is noticed.
  WriteFile(dir / "old", ToBytes("the old file"));
  std::string old = Quote(dir / "old");
  struct Case {
    const char* what;
    std::string args;
    int exitCode;
    const char* message;
  } cases[] = {
      {"missing input", Quote(dir / "nothere") + " " + old, 1, "cannot open"},
      {"a directory as input", "-d " + Quote(dir.Path()) + " " + old, 1, "Is a directory"},
      {"cut compressed file", "-d " + Quote(dir / "cut.ex_") + " " + old, 1, "cannot expand"},
      {"unknown method", "-d " + Quote(dir / "mode.ex_") + " " + old, 1, "unknown method"},
      {"output in a missing directory", Quote(dir / "plain") + " " + Quote(dir / "no/such"), 1,
       "cannot create"},
      {"output is a directory", Quote(dir / "plain") + " " + Quote(dir.Path()), 1, "cannot write"},
      {"compressing from a pipe", "/dev/stdin " + old + " </dev/null", 1, "not a regular file"},
      {"no arguments", "", 2, "usage"},
      {"one argument", Quote(dir / "plain"), 2, "usage"},
      {"three arguments", Quote(dir / "plain") + " " + old + " x", 2, "usage"},
      {"unknown option", "-x " + Quote(dir / "plain") + " " + old, 2, "unknown option -x"},
  };
  // Taken once all inputs exist, so any later difference comes from lzpack.
  auto before = listing(dir);
  for (auto& c : cases) {
    Outcome o = runLzpack(dir, c.args);
    // 1 means the work failed, 2 that the command line was wrong.
    EXPECT_EQ(o.exitCode, c.exitCode) << c.what;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.what << ": " << o.err;
    EXPECT_EQ(ReadFile(dir / "old"), ToBytes("the old file")) << c.what;
    EXPECT_EQ(listing(dir), before) << c.what << ": no temporary file left";
  }
}

// A real file system that fills up part way: a small tmpfs in a mount namespace of the
// test's own (unprivileged, through a user namespace).
TEST(Lzpack, AFullDiskIsAWriteErrorAndLeavesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "small");
  std::string mount = "mount -t tmpfs -o size=64k none " + Quote(dir / "small");
  // A trial mount in a namespace that ends with its shell; where the system forbids it the test is
  // skipped, not failed.
  if (!Shell("unshare -rm sh -c \"" + mount + "\" >/dev/null 2>&1"))
    GTEST_SKIP() << "no user namespaces here to mount a small file system";
  WriteFile(dir / "big.bin", Generate(Kind::kRandom, 300000));
  // Packed on the ordinary disk first, to have input for -d. Random data does not shrink, so both
  // directions produce far more than 64 KiB.
  ASSERT_EQ(runLzpack(dir, Quote(dir / "big.bin") + " " + Quote(dir / "big.bi_")).exitCode, 0);
  for (std::string args : {"big.bin", "-d big.bi_"}) {
    // The script is passed in double quotes, so $? is escaped to keep the outer shell from filling
    // it in. The listing has to run in the same script, as the mount is gone once that shell ends;
    // code and left are written outside the small file system, which is full.
    std::string script = mount + " && cd " + Quote(dir.Path()) + " && " + Quote(LZPACK) + " " +
                         args + " small/out; echo \\$? >code; ls -A small >left";
    Shell("unshare -rm sh -c \"" + script + "\" 2>" + Quote(dir / "stderr"));
    Bytes err = ReadFile(dir / "stderr");
    EXPECT_EQ(ReadFile(dir / "code"), ToBytes("1\n")) << "lzpack " << args;
    EXPECT_NE(std::string(err.begin(), err.end()).find("write error"), std::string::npos)
        << "lzpack " << args << ": " << std::string(err.begin(), err.end());
    // ls -A lists dot files too, so a hidden temporary file would show up.
    EXPECT_EQ(ReadFile(dir / "left"), Bytes()) << "lzpack " << args << ": nothing left behind";
  }
}

}  // namespace
}  // namespace lz::test
