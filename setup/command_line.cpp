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
    if (o.cleanupAfter) {
      o.cleanupPaths.push_back(arg);
      continue;
    }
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
  if (o.cleanupAfter && o.cleanupPaths.empty()) fail("/cleanup needs the uninstaller's path");
  if (o.uninstall && (o.dir || o.group || o.minimum))
    fail("/D, /GROUP and /MIN are options of an installation, not of /uninstall");
  return cl;
}

std::string UsageText(const std::string& error) {
  return error +
         "\n\n"
         "Usage:\n"
         "  SETUP.EXE [/D=PATH] [/GROUP=NAME] [/MIN] [/LOG=FILE]\n"
         "      install, page by page, starting from these settings\n"
         "  SETUP.EXE /S [/D=PATH] [/GROUP=NAME] [/MIN] [/LOG=FILE]\n"
         "      install asking nothing and showing no page\n"
         "  SETUP.EXE /uninstall [/S] [/LOG=FILE]\n"
         "      remove the installed game; /S asks nothing\n"
         "\n"
         "Quote an option whose value holds blanks: \"/D=C:\\My Games\\Drift 3D\".";
}

}  // namespace sd
