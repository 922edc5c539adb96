// Program paths by their spelling: which two name the same file, a directory's backslash and
// levels, what lies inside a location. The rules the uninstall decides by: a wrong answer
// removes another folder's file, or keeps its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/paths.h"

namespace sd {
namespace {

using Strings = std::vector<std::string>;

TEST(Paths, SamePathFoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
    const char* why;
  };
  const Case cases[] = {
      {"C:\\DRIFT3D\\Drift3d.exe", "c:\\drift3d\\DRIFT3D.EXE", true, "ASCII letters in any case"},
      {"C:\\DRIFT3D", "C:\\DRIFT3D\\", false, "a trailing backslash is another spelling"},
      {"C:\\\xC3\x84rger", "C:\\\xC3\xA4rger", false,
       "letters beyond ASCII are the file system's to compare (SameFile)"},
      {"C:\\[a]", "C:\\{A}", false, "brackets are not letters"},
      {"C:\\@", "C:\\`", false, "the bytes beside the letters stay"},
      {"C:\\A", "C:\\AB", false, "another length"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SamePath(c.a, c.b), c.same) << c.why;
    EXPECT_EQ(SamePath(c.b, c.a), c.same) << c.why << " (swapped)";
  }
  EXPECT_TRUE(ContainsPath({"C:\\GAMES", "C:\\GAMES\\DRIFT3D"}, "c:\\games\\drift3d"));
  EXPECT_FALSE(ContainsPath({"C:\\GAMES"}, "C:\\GAMES\\DRIFT3D")) << "a level is not its parent";
  EXPECT_FALSE(ContainsPath({}, "C:\\"));
}

TEST(Paths, AsciiCaseLeavesEveryOtherByte) {
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    bool upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z';
    EXPECT_EQ(AsciiLower(c), upper ? static_cast<char>(b + 32) : c) << "byte " << b;
    EXPECT_EQ(AsciiUpper(c), lower ? static_cast<char>(b - 32) : c) << "byte " << b;
  }
  EXPECT_EQ(AsciiUpperCase("Stardrift \xC3\xA4 3d"), "STARDRIFT \xC3\xA4 3D");
  EXPECT_TRUE(SameIgnoringCase("TForm1", "tform1"));
  EXPECT_FALSE(SameIgnoringCase("\xC3\x84", "\xC3\xA4"));
}

// A directory joined with a name: one backslash between them, never two.
TEST(Paths, WithTrailingBackslashAddsOnlyAMissingOne) {
  // {directory, with its backslash, why}
  const std::string cases[][3] = {
      {"C:\\DRIFT3D", "C:\\DRIFT3D\\", "a directory without one"},
      {"C:\\DRIFT3D\\", "C:\\DRIFT3D\\", "a directory with one keeps it"},
      {"C:\\", "C:\\", "a drive's root"},
      {"", "\\", "nothing"},
      {"C:\\Spiele – 日本", "C:\\Spiele – 日本\\", "UTF-8 names"},
  };
  for (const auto& [dir, with, why] : cases) EXPECT_EQ(WithTrailingBackslash(dir), with) << why;
}

TEST(Paths, WithoutTrailingBackslashKeepsARoot) {
  // {directory, without its backslash, why}
  const std::string cases[][3] = {
      {"E:\\GAMES\\", "E:\\GAMES", "one"},
      {"E:\\GAMES\\\\/", "E:\\GAMES", "several, and a forward slash"},
      {"E:\\GAMES", "E:\\GAMES", "none"},
      {"E:\\", "E:\\", "a drive's root keeps it"},
      {"E:", "E:", "a drive alone"},
      {"\\", "\\", "a lone backslash"},
  };
  for (const auto& [dir, without, why] : cases)
    EXPECT_EQ(WithoutTrailingBackslash(dir), without) << why;
}

TEST(Paths, InsideALocationEndsAtALevel) {
  struct Case {
    const char* path;
    const char* location;
    bool inside;
    const char* why;
  };
  const Case cases[] = {
      {"C:\\DRIFT3D\\Drift3d.exe", "C:\\DRIFT3D", true, "a file of the location"},
      {"c:\\drift3d\\DATA\\x", "C:\\DRIFT3D", true, "deeper, in another case"},
      {"C:\\DRIFT3D", "C:\\DRIFT3D", true, "the location itself"},
      {"C:\\DRIFT3DX\\Drift3d.exe", "C:\\DRIFT3D", false, "a sibling that starts alike"},
      {"C:\\Drift3d.exe", "C:\\", true, "the root ends in its backslash"},
      {"D:\\Drift3d.exe", "C:\\", false, "another drive"},
      {"C:\\DRIFT", "C:\\DRIFT3D", false, "shorter"},
      {"C:\\DRIFT3D", "", false, "no location"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInside(c.path, c.location), c.inside) << c.why;
}

TEST(Paths, FullPathsHaveADriveOrAShare) {
  // A drive's root with its backslash is what the installer takes: no share, no forward slash.
  struct Case {
    const char* dir;
    bool full;
    bool driveRoot;
  };
  const Case cases[] = {
      {"C:\\", true, true},        {"z:\\GAMES", true, true},
      {"c:/games", true, false},   {"\\\\server\\share", true, false},
      {"C:", false, false},        {"DRIFT3D", false, false},
      {"\\DRIFT3D", false, false}, {"\\\\\\x", false, false},
      {"1:\\GAMES", false, false}, {"@:\\GAMES", false, false},
      {"[:\\GAMES", false, false}, {"`:\\GAMES", false, false},
      {"{:\\GAMES", false, false}, {"C;\\GAMES", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFullPath(c.dir), c.full) << c.dir;
    EXPECT_EQ(StartsAtDriveRoot(c.dir), c.driveRoot) << c.dir;
  }
}

}  // namespace
}  // namespace sd
