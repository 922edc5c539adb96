#include "checksum/sum_list.h"

#include <gtest/gtest.h>

namespace checksum {
namespace {

const std::string kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(SumList, WritesAndReadsBackEveryLine) {
  SumList list;
  list.Add({"Drift3d.exe", 61440, Sha256Of("program")});
  list.Add({"My Readme.txt", 0, Sha256Of("")});
  std::string text = list.Text();
  // A SHA-256 is 32 bytes, so 64 hex digits and one blank make up the first 65 characters.
  EXPECT_EQ(text.substr(0, 65), ToHex(Sha256Of("program")) + " ");
  EXPECT_NE(text.find(" 61440 Drift3d.exe\r\n"), std::string::npos) << text;
  std::string error;
  auto back = SumList::Parse(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Sums(), list.Sums());
}

TEST(SumList, ReadsWhatOtherEditorsWrite) {
  struct Case {
    std::string text;
    std::size_t entries;
    const char* what;
  };
  const Case cases[] = {
      {kAbc + " 3 a.txt\n" + kAbc + " 3 b.txt\n", 2, "LF line ends"},
      {kAbc + " 3 a.txt\r\n" + kAbc + " 3 b.txt", 2, "no line end after the last line"},
      {"", 0, "an empty list"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto list = SumList::Parse(c.text, &error);
    ASSERT_TRUE(list) << c.what << ": " << error;
    EXPECT_EQ(list->Sums().size(), c.entries) << c.what;
  }
}

TEST(SumList, RefusesAListWithAnyBadLine) {
  const std::string good = kAbc + " 3 a.txt\r\n";
  struct Case {
    std::string text;
    const char* error;
    const char* what;
  };
  // The "x" replaces the first digit, so the length stays 64 and just the character is wrong. The
  // 20 nines lie past 18446744073709551615, the largest unsigned 64-bit value.
  const Case cases[] = {
      {good + kAbc.substr(1) + " 3 b.txt\r\n", "line 2: it does not begin with a SHA-256",
       "short hash"},
      {good + "x" + kAbc.substr(1) + " 3 b.txt\r\n", "line 2: it does not begin", "not hex"},
      {good + kAbc + "\r\n", "line 2: the size is not a number", "only a hash"},
      {good + kAbc + " -3 b.txt\r\n", "line 2: the size", "a negative size"},
      {good + kAbc + " 99999999999999999999 b.txt\r\n", "line 2: the size", "past 64 bits"},
      {good + kAbc + "  3 b.txt\r\n", "line 2: the size", "two blanks"},
      {good + kAbc + " 3 \r\n", "line 2: the file name is missing", "no name"},
      {good + kAbc + " 3 b\tc\r\n", "line 2: the file name holds a control", "a tab in the name"},
      {good + "\r\n", "line 2: it does not begin", "an empty line"},
      {good + kAbc + " 3 A.TXT\r\n", "line 2: A.TXT is listed twice",
       "a name again, in other case"},
      {std::string(kMaxSumListBytes + 1, 'a'), "longer than", "too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SumList::Parse(c.text, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SumList, FindsNamesInEitherCase) {
  SumList list;
  list.Add({"Drift3d.exe", 1, {}});
  ASSERT_NE(list.Find("DRIFT3D.EXE"), nullptr);
  EXPECT_EQ(list.Find("DRIFT3D.EXE")->name, "Drift3d.exe");
  // The whole name has to match: one character short or one blank too many is another name.
  EXPECT_EQ(list.Find("Drift3d.ex"), nullptr);
  EXPECT_EQ(list.Find("Drift3d.exe "), nullptr);
}

}  // namespace
}  // namespace checksum
