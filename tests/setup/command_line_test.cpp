#include "setup/command_line.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, OptionsAndTheirValues) {
  CommandLine cl = ParseCommandLine({"/s", "/D=C:\\My Games\\Drift 3D", "/GROUP=Space, Games (3D)",
                                     "/Min", "/LOG=setup log.txt"});
  ASSERT_EQ(cl.error, "");
  const SetupOptions& o = cl.options;
  EXPECT_TRUE(o.any);
  EXPECT_TRUE(o.silent) << "names in any case";
  EXPECT_TRUE(o.minimum);
  EXPECT_FALSE(o.uninstall);
  EXPECT_EQ(o.dir, "C:\\My Games\\Drift 3D");
  EXPECT_EQ(o.group, "Space, Games (3D)");
  EXPECT_EQ(o.log, "setup log.txt");

  CommandLine none = ParseCommandLine({});
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.options.any);

  CommandLine uninstall = ParseCommandLine({"/UNINSTALL", "/S"});
  EXPECT_EQ(uninstall.error, "");
  EXPECT_TRUE(uninstall.options.uninstall);

  CommandLine named = ParseCommandLine({"/uninstall", "/D=C:\\D3B"});
  EXPECT_EQ(named.error, "") << "/D names the installation to remove";
  EXPECT_EQ(named.options.dir, "C:\\D3B");

  CommandLine group = ParseCommandLine({"/GROUP="});
  EXPECT_EQ(group.error, "") << "an empty group is refused later, as a typed one is";
  EXPECT_EQ(group.options.group, "");

  CommandLine cleanup = ParseCommandLine({"/cleanup=12"});
  EXPECT_EQ(cleanup.error, "");
  EXPECT_EQ(cleanup.options.cleanupAfter, 12);
}

TEST(CommandLine, WhatIsRefused) {
  struct Case {
    Args args;
    std::string error;
  };
  const Case cases[] = {
      {{"/X"}, "Unknown option: /X"},
      {{"-S"}, "Unknown option: -S"},
      {{"/S=1"}, "Unknown option: /S=1"},
      {{"/D"}, "Unknown option: /D"},
      {{"/MIN=yes"}, "Unknown option: /MIN=yes"},
      {{"/D=GAMES"}, "Not a full path with its drive (such as /D=C:\\GAMES\\DRIFT3D): /D=GAMES"},
      {{"/D=C:GAMES"},
       "Not a full path with its drive (such as /D=C:\\GAMES\\DRIFT3D): /D=C:GAMES"},
      {{"/D=\\\\server\\games"},
       "Not a full path with its drive (such as /D=C:\\GAMES\\DRIFT3D): /D=\\\\server\\games"},
      {{"/D=C:\\A", "/D=C:\\B"}, "Given twice: /D=C:\\B"},
      {{"/S", "/S"}, "Given twice: /S"},
      {{"/S", "/MIN", "/min"}, "Given twice: /min"},
      {{"/uninstall", "/UNINSTALL"}, "Given twice: /UNINSTALL"},
      {{"/LOG="}, "No file named: /LOG="},
      {{"/uninstall", "/MIN"}, "/GROUP and /MIN are options of an installation, not of /uninstall"},
      {{"/GROUP=G", "/uninstall"},
       "/GROUP and /MIN are options of an installation, not of /uninstall"},
      {{"/uninstall", "/D=D3B"},
       "Not a full path with its drive (such as /D=C:\\GAMES\\DRIFT3D): /D=D3B"},
      {{"/cleanup=x1", "C:\\X"}, "Not a process number: /cleanup=x1"},
      {{"/cleanup=1", "C:\\somewhere\\UNINSTAL.EXE", "C:\\somewhere\\emptydir"},
       "Unknown option: C:\\somewhere\\UNINSTAL.EXE"},
      {{"/cleanup=1", "/S"}, "/cleanup takes no other option or path"},
      {{"/Y", "/Z"}, "Unknown option: /Y"},
      // The unquoted form splits a path with blanks; its second half is no option.
      {{"/D=C:\\My", "Games"}, "Unknown option: Games"},
  };
  for (const Case& c : cases) {
    CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.error, c.error) << c.args.front();
  }
  EXPECT_TRUE(ParseCommandLine({"/X", "/S"}).options.silent) << "/S counts wherever it is";
  EXPECT_FALSE(ParseCommandLine({"/D=GAMES"}).options.dir) << "a refused directory is not kept";
  EXPECT_FALSE(ParseCommandLine({"/LOG="}).options.log) << "a refused log is not kept";
}

TEST(CommandLine, UsageTextNamesTheErrorAndEveryOption) {
  std::string text = UsageText("Unknown option: /X");
  EXPECT_EQ(text.rfind("Unknown option: /X\n\nUsage: ", 0), 0u) << text;
  for (const char* option : {"/S", "/D=PATH", "/GROUP=NAME", "/MIN", "/LOG=FILE", "/uninstall",
                             "/?", "/uninstall /D=PATH"})
    EXPECT_NE(text.find("\n" + std::string(option) + "\n      "), std::string::npos)
        << option << " on a line of its own, its meaning indented on the next";
  EXPECT_EQ(UsageText("").rfind("Usage: ", 0), 0u) << "the help has no error line";
}

// The message box's font is proportional: what lines up there is the left edge of each line.
// Every option starts at the margin and every meaning at the same indent of blanks, with no
// blank run elsewhere that a column would need.
TEST(CommandLine, UsageLinesUpInAProportionalFont) {
  std::string text = UsageText("");
  std::size_t start = text.find("\n\n") + 2;
  std::size_t end = text.find("\n\n", start);
  ASSERT_NE(end, std::string::npos) << text;
  std::string table = text.substr(start, end - start) + "\n";
  int lines = 0;
  for (std::size_t at = 0; at < table.size(); ++lines) {
    std::size_t eol = table.find('\n', at);
    std::string line = table.substr(at, eol - at);
    at = eol + 1;
    bool meaning = lines % 2 == 1;
    std::size_t indent = line.find_first_not_of(' ');
    EXPECT_EQ(indent, meaning ? 6u : 0u) << "'" << line << "'";
    EXPECT_EQ(line.find("  ", indent), std::string::npos)
        << "'" << line << "': no padding inside a line";
    if (!meaning) {
      EXPECT_EQ(line[0], '/') << "'" << line << "'";
    }
  }
  EXPECT_EQ(lines % 2, 0) << "each option has its meaning:\n" << table;
  // Nor does any other line pad a column with blanks.
  std::string rest = text.substr(end) + "\n";
  for (std::size_t at = 0, eol; (eol = rest.find('\n', at)) != std::string::npos; at = eol + 1) {
    std::string line = rest.substr(at, eol - at);
    std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    EXPECT_EQ(line.find("  ", indent), std::string::npos)
        << "'" << line << "': no padding inside a line";
  }
}

TEST(CommandLine, HelpInEachSpelling) {
  // Help is recognised beside other options, even an unknown one after it.
  for (const Args& args : {Args{"/?"}, Args{"/h"}, Args{"/H"}, Args{"/help"}, Args{"/HELP"},
                           Args{"/S", "/?"}, Args{"/?", "/Bogus"}}) {
    CommandLine cl = ParseCommandLine(args);
    EXPECT_TRUE(cl.options.help) << args.front();
  }
  EXPECT_EQ(ParseCommandLine({"/?"}).error, "");
  EXPECT_EQ(ParseCommandLine({"/help=1"}).error, "Unknown option: /help=1");
  EXPECT_FALSE(ParseCommandLine({"/S"}).options.help);
}

// A message box wraps a line wider than about four fifths of the screen. At 192 dpi its font
// is some 14 pixels a character at most, so 44 characters stay within a 1024-pixel screen's
// box, and no option is ever cut in two.
TEST(CommandLine, UsageLinesAreShortEnoughNeverToWrap) {
  std::string text = UsageText("");
  std::size_t start = 0;
  // With <=, a text ending in a newline gives one last empty line; substr allows a start equal to
  // the size.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 44u) << line;
    start = end + 1;
  }
}

}  // namespace
}  // namespace sd
