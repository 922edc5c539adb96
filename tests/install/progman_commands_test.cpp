/*
 * Pins the exact command text built for Program Manager, since a group name or path is placed
 * inside a bracketed, comma-separated syntax. Text goes in bare where it can, in double quotes
 * where it would be misread, and yields no command at all where quotes cannot contain it. The
 * tests take group names first, then show that the two item arguments follow the same rule.
 * Nothing is sent to a server here.
 */
#include <gtest/gtest.h>

#include "setup/progman/commands.h"

namespace sd {
namespace {

const TProgItem kProgram{"DRIFT3D.EXE", "Stardrift 3D"};
const TProgItem kHelp{"DRIFT3D.HLP", "Stardrift Help"};

TEST(ProgmanCommands, DefaultSettingsGiveThePlainCommands) {
  EXPECT_EQ(GroupCommand("DirectX Games"), "[CreateGroup(DirectX Games)]");
  // The directory and file name are joined as they stand, so the directory must already end in a
  // backslash.
  EXPECT_EQ(ItemCommand("C:\\DRIFT3D\\", kProgram),
            "[AddItem(C:\\DRIFT3D\\DRIFT3D.EXE,Stardrift 3D)]");
  EXPECT_EQ(ItemCommand("C:\\DRIFT3D\\", kHelp),
            "[AddItem(C:\\DRIFT3D\\DRIFT3D.HLP,Stardrift Help)]");
  EXPECT_EQ(ItemCommand("C:\\", kProgram), "[AddItem(C:\\DRIFT3D.EXE,Stardrift 3D)]");
}

TEST(ProgmanCommands, GroupNamesAreQuotedOnlyWhereTheGrammarNeedsIt) {
  struct Case {
    const char* name;
    const char* command;
    const char* why;
  };
  // Commas, parentheses, brackets and outer blanks call for quotes; an inner blank alone does not.
  const Case cases[] = {
      {"Games", "[CreateGroup(Games)]", "a plain name"},
      {"My Games", "[CreateGroup(My Games)]", "a blank inside needs no quotes"},
      {"A, B", "[CreateGroup(\"A, B\")]", "a comma would end the argument"},
      {"A, B (c)", "[CreateGroup(\"A, B (c)\")]", "parentheses would end the command"},
      {"X)][DeleteGroup(Y", "[CreateGroup(\"X)][DeleteGroup(Y\")]",
       "a second command stays inside the name"},
      {"[Games]", "[CreateGroup(\"[Games]\")]", "brackets"},
      {" Games", "[CreateGroup(\" Games\")]", "a leading blank"},
      {"Games ", "[CreateGroup(\"Games \")]", "a trailing blank the server would trim"},
      {"Jeux é", "[CreateGroup(Jeux é)]", "characters beyond ASCII pass unchanged"},
      {"a:b*c?", "[CreateGroup(a:b*c?)]", "characters the server maps to _ are its business"},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupCommand(c.name), c.command) << c.why;
}

TEST(ProgmanCommands, GroupNamesThatCannotNameAGroupAreRefused) {
  struct Case {
    // A std::string rather than a char pointer, because the NUL row needs its explicit length of
    // 3: read as a C string it would end after "A", a valid name.
    std::string name;
    const char* why;
  };
  const Case cases[] = {
      {"", "empty: the Programs folder itself"},
      {"   ", "only blanks: crashes the server when unquoted"},
      {".", "the Programs folder"},
      {"..", "the Start Menu folder"},
      {"...", "all dots vanish from a folder name"},
      {" . ", "blanks and dots only"},
      {"A\"B", "a double quote breaks out of the quotes"},
      {"A\\B", "a backslash makes a nested folder"},
      {"../Startup", "a slash leaves the Programs folder"},
      {"A\r\nB", "CR LF"},
      {"A\tB", "tab"},
      {"A]\n[DeleteGroup(B)", "a line feed ends the command list"},
      {std::string("A\0B", 3), "NUL"},
      {"A\x7f", "DEL"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(IsValidGroupName(c.name)) << c.why;
    // The builder must refuse by itself, so a caller that skips IsValidGroupName still gets no
    // command.
    EXPECT_EQ(GroupCommand(c.name), std::nullopt) << c.why;
  }
}

TEST(ProgmanCommands, LongCommandsAreNotCut) {
  // 300 letters make a command of 315 characters, so a fixed 256-byte buffer would cut it.
  std::string group(300, 'g');
  EXPECT_EQ(GroupCommand(group), "[CreateGroup(" + group + ")]");
  std::string dir = "C:\\" + std::string(280, 'd') + "\\";
  EXPECT_EQ(ItemCommand(dir, kProgram), "[AddItem(" + dir + "DRIFT3D.EXE,Stardrift 3D)]");
}

TEST(ProgmanCommands, ItemArgumentsFollowTheSameRule) {
  // Each argument is judged alone: the parentheses put quotes around the path while the
  // description stays bare.
  EXPECT_EQ(ItemCommand("C:\\Program Files (x86)\\Drift\\", kProgram),
            "[AddItem(\"C:\\Program Files (x86)\\Drift\\DRIFT3D.EXE\",Stardrift 3D)]");
  EXPECT_EQ(ItemCommand("C:\\Games\\", TProgItem{"A.EXE", "Star, Drift"}),
            "[AddItem(C:\\Games\\A.EXE,\"Star, Drift\")]");
  // One unusable argument, whether path or description, refuses the whole command.
  EXPECT_EQ(ItemCommand("C:\\Ga\"mes\\", kProgram), std::nullopt) << "a double quote";
  EXPECT_EQ(ItemCommand("C:\\Games\\", TProgItem{"A.EXE", "A\nB"}), std::nullopt)
      << "a control character";
}

}  // namespace
}  // namespace sd
