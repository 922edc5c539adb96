#include "setup/command_line.h"

namespace sd {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool parseProcessId(const std::string& digits, int& id) {
  if (digits.empty() || digits.size() > 9) return false;
  id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  return true;
}

// A drive letter, a colon and a backslash: the free space is asked of that drive, and a path
// relative to wherever setup was started from would install somewhere unforeseen.
bool isFullPathWithDrive(const std::string& dir) {
  if (dir.size() < 3 || dir[1] != ':' || dir[2] != '\\') return false;
  char d = dir[0];
  return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  SetupOptions& o = cl.options;
  o.any = !args.empty();
  // The first error is the one reported; /S counts wherever it is, as it decides how.
  auto fail = [&cl](std::string why) {
    if (cl.error.empty()) cl.error = std::move(why);
  };
  auto setOnce = [&fail](std::optional<std::string>& to, const std::string& arg,
                         const std::string& value) {
    if (to) fail("Given twice: " + arg);
    to = value;
  };
  for (const std::string& arg : args) {
    std::size_t eq = arg.find('=');
    std::string name = lower(arg.substr(0, eq));
    std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    bool hasValue = eq != std::string::npos;
    auto setFlag = [&](bool& flag) {
      if (flag) fail("Given twice: " + arg);
      flag = true;
    };
    if (name == "/s" && !hasValue) {
      setFlag(o.silent);
    } else if (name == "/uninstall" && !hasValue) {
      setFlag(o.uninstall);
    } else if ((name == "/?" || name == "/h" || name == "/help") && !hasValue) {
      o.help = true;
    } else if (name == "/min" && !hasValue) {
      setFlag(o.minimum);
    } else if (name == "/d" && hasValue) {
      if (!isFullPathWithDrive(value))
        fail("Not a full path with its drive (such as /D=C:\\GAMES\\DRIFT3D): " + arg);
      setOnce(o.dir, arg, value);
    } else if (name == "/group" && hasValue) {
      setOnce(o.group, arg, value);
    } else if (name == "/log" && hasValue) {
      if (value.empty()) fail("No file named: " + arg);
      setOnce(o.log, arg, value);
    } else if (name == "/cleanup" && hasValue) {
      int id = 0;
      if (parseProcessId(value, id))
        o.cleanupAfter = id;
      else
        fail("Not a process number: " + arg);
    } else {
      fail("Unknown option: " + arg);
    }
  }
  // What the cleanup removes comes only from the uninstall that started it.
  if (o.cleanupAfter && args.size() != 1) fail("/cleanup takes no other option or path");
  if (o.uninstall && (o.dir || o.group || o.minimum))
    fail("/D, /GROUP and /MIN are options of an installation, not of /uninstall");
  return cl;
}

// One option to a line, and short lines: a message box wraps what is wider than its limit, and
// a wrap inside an option ("[/" then "LOG=FILE]") misleads.
std::string UsageText(const std::string& error) {
  return (error.empty() ? "" : error + "\n\n") +
         "Usage: SETUP.EXE [options]\n"
         "\n"
         "/S           ask nothing, show no page\n"
         "/D=PATH      the directory, with its drive\n"
         "/GROUP=NAME  the Program Manager group\n"
         "/MIN         the minimum install\n"
         "/LOG=FILE    a log of each step\n"
         "/uninstall   remove the game\n"
         "/?           show this text\n"
         "\n"
         "Without /S, the pages start from these.\n"
         "Quote a value with blanks:\n"
         "\"/D=C:\\My Games\\Drift 3D\"";
}

}  // namespace sd
