/*
 * Feeds ParseGroupList a table of Program Manager replies and compares the names that come back,
 * in order. The rows cover an absent reply, replies without names, different line endings, empty
 * lines, blanks and text behind a NUL. A failing row is reported by its description.
 */
#include <gtest/gtest.h>

#include "setup/progman/group_list.h"

namespace sd {
namespace {

using List = std::vector<std::string>;

TEST(GroupList, LinesOfTheReplyBecomeItemsInOrder) {
  struct Case {
    const char* what;
    std::optional<std::string> reply;
    List expected;
  };
  // Replies with a NUL inside pass their length, since a plain literal would end there. The three
  // names with their CR LF take 13 + 7 + 6 = 26 bytes, and the NUL makes 27.
  const Case cases[] = {
      {"no Program Manager", std::nullopt, {}},
      {"empty reply", std::string(), {}},
      {"a lone NUL, as for an empty Programs folder", std::string(1, '\0'), {}},
      {"CR LF with one after the last, then NUL",
       std::string("Accessories\r\nGames\r\nMain\r\n\0", 27),
       {"Accessories", "Games", "Main"}},
      {"LF only", std::string("Accessories\nGames\nMain"), {"Accessories", "Games", "Main"}},
      {"CR only", std::string("Accessories\rGames\rMain\r"), {"Accessories", "Games", "Main"}},
      {"mixed terminators", std::string("A\r\nB\nC\rD"), {"A", "B", "C", "D"}},
      {"LF CR is two line ends", std::string("A\n\rB"), {"A", "", "B"}},
      {"an empty line in the middle stays", std::string("A\r\n\r\nB\r\n"), {"A", "", "B"}},
      {"blanks inside names are kept", std::string(" My Games \r\n"), {" My Games "}},
      {"a single name with no terminator", std::string("Main"), {"Main"}},
      {"text after a NUL is ignored", std::string("A\r\n\0B\r\n", 7), {"A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseGroupList(c.reply), c.expected) << c.what;
}

}  // namespace
}  // namespace sd
