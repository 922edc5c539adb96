// The names of compressed files, and the header character that gives the name back.
#include <gtest/gtest.h>

#include "lz/lz.h"

namespace lz {
namespace {

TEST(Names, CompressedNameStoredCharAndBack) {
  struct Case {
    const char* name;
    const char* compressed;
    char stored;
  } cases[] = {
      {"Drift3d.exe", "Drift3d.ex_", 'e'},
      {"Wave12.wav", "Wave12.wa_", 'v'},
      {"Readme.TXT", "Readme.TX_", 'T'},
      {"archive.html", "archive.htm_", 'l'},
      {"a.c", "a.c_", '\0'},
      {"a.cc", "a.cc_", '\0'},
      {"README", "README._", '\0'},
      {"dir.d/Makefile", "dir.d/Makefile._", '\0'},
      {"C:\\GAMES.X\\Drift3d.hlp", "C:\\GAMES.X\\Drift3d.hl_", 'p'},
      {"name.", "name._", '\0'},
  };
  for (auto& c : cases) {
    EXPECT_EQ(CompressedName(c.name), c.compressed) << c.name;
    EXPECT_EQ(StoredNameChar(c.name), c.stored) << c.name;
  }
  // Back again: every name except the one with a bare trailing dot, which the format
  // cannot tell from a name with no extension.
  for (auto& c : cases) {
    if (std::string(c.name) == "name.") continue;
    EXPECT_EQ(ExpandedName(c.compressed, c.stored), c.name) << c.compressed;
  }
}

TEST(Names, ExpandedNameLeavesOtherNamesAlone) {
  EXPECT_EQ(ExpandedName("File_id.diz", 'x'), "File_id.diz");
  EXPECT_EQ(ExpandedName("dir_/", '\0'), "dir_/");
  EXPECT_EQ(ExpandedName("", 'x'), "");
}

}  // namespace
}  // namespace lz
