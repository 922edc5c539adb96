#include "setup/command_line.h"

#include <initializer_list>

#include "platform/ascii_case.h"
#include "platform/paths.h"

namespace sd {

namespace {

bool parseProcessId(const std::string& digits, int& id) {
  if (digits.empty() || digits.size() > 9) return false;
  id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  return true;
}

// A value refused is not kept: the usage error that tells of it checks its log against the
// default's files, as the run it stops would have.
void fail(CommandLine& cl, std::string why) {
  // The first error is the one reported.
  if (cl.error.empty()) cl.error = std::move(why);
}

void setFlag(CommandLine& cl, bool& flag, const std::string& arg) {
  if (flag) fail(cl, "Given twice: " + arg);
  flag = true;
}

void setOnce(CommandLine& cl, std::optional<std::string>& to, const std::string& arg,
             const std::string& value) {
  if (to) fail(cl, "Given twice: " + arg);
  to = value;
}

// One switch: its names, whether a value follows '=', its line of the usage text (none for one
// that only setup itself passes) and what it sets.
struct Switch {
  std::initializer_list<const char*> names;
  bool takesValue;
  const char* usage;
  const char* help;
  void (*apply)(CommandLine& cl, const std::string& arg, const std::string& value);
};

const Switch kSwitches[] = {
    {{"/s"},
     false,
     "/S",
     "ask nothing, show no page",
     [](CommandLine& cl, const std::string& arg, const std::string&) {
       setFlag(cl, cl.options.silent, arg);
     }},
    {{"/d"},
     true,
     "/D=PATH",
     "the directory, with its drive",
     [](CommandLine& cl, const std::string& arg, const std::string& value) {
       // The free space is asked of that drive, and a path relative to wherever setup was
       // started from would install somewhere unforeseen.
       if (StartsAtDriveRoot(value))
         setOnce(cl, cl.options.dir, arg, value);
       else
         fail(cl, "Not a full path with its drive (such as /D=C:\\GAMES\\DRIFT3D): " + arg);
     }},
    {{"/group"},
     true,
     "/GROUP=NAME",
     "the Program Manager group",
     [](CommandLine& cl, const std::string& arg, const std::string& value) {
       setOnce(cl, cl.options.group, arg, value);
     }},
    {{"/min"},
     false,
     "/MIN",
     "the minimum install",
     [](CommandLine& cl, const std::string& arg, const std::string&) {
       setFlag(cl, cl.options.minimum, arg);
     }},
    {{"/log"},
     true,
     "/LOG=FILE",
     "a log of each step",
     [](CommandLine& cl, const std::string& arg, const std::string& value) {
       if (value.empty())
         fail(cl, "No file named: " + arg);
       else
         setOnce(cl, cl.options.log, arg, value);
     }},
    {{"/uninstall"},
     false,
     "/uninstall",
     "remove the game",
     [](CommandLine& cl, const std::string& arg, const std::string&) {
       setFlag(cl, cl.options.uninstall, arg);
     }},
    {{"/?", "/h", "/help"},
     false,
     "/?",
     "show this text",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.options.help = true; }},
    // The uninstaller's own temporary copy: finish the uninstall of process PID.
    {{"/cleanup"},
     true,
     "/cleanup=PID",
     nullptr,
     [](CommandLine& cl, const std::string& arg, const std::string& value) {
       int id = 0;
       if (parseProcessId(value, id))
         cl.options.cleanupAfter = id;
       else
         fail(cl, "Not a process number: " + arg);
     }},
};

const Switch* findSwitch(const std::string& name, bool hasValue) {
  for (const Switch& sw : kSwitches)
    for (const char* n : sw.names)
      if (name == n && sw.takesValue == hasValue) return &sw;
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  SetupOptions& o = cl.options;
  o.any = !args.empty();
  // /S counts wherever it is, as it decides how the first error is told.
  for (const std::string& arg : args) {
    std::size_t eq = arg.find('=');
    std::string name = AsciiLowerCase(arg.substr(0, eq));
    bool hasValue = eq != std::string::npos;
    std::string value = hasValue ? arg.substr(eq + 1) : "";
    if (const Switch* sw = findSwitch(name, hasValue))
      sw->apply(cl, arg, value);
    else
      fail(cl, "Unknown option: " + arg);
  }
  // What the cleanup removes comes only from the uninstall that started it.
  if (o.cleanupAfter && args.size() != 1) fail(cl, "/cleanup takes no other option or path");
  // /D names the installation to remove; the others are an installation's own.
  if (o.uninstall && (o.group || o.minimum))
    fail(cl, "/GROUP and /MIN are options of an installation, not of /uninstall");
  return cl;
}

// Each option on a line of its own and its meaning indented on the next: the message box's
// font is proportional, so columns padded with blanks would not line up, while an indent of the
// same blanks on every line does, on the terminal as in the box. Short lines: a message box
// wraps what is wider than its limit, and a wrap inside an option misleads.
std::string UsageText(const std::string& error) {
  constexpr const char* kIndent = "      ";
  std::string text = (error.empty() ? "" : error + "\n\n") + "Usage: SETUP.EXE [options]\n\n";
  for (const Switch& sw : kSwitches) {
    if (!sw.help) continue;
    text += std::string(sw.usage) + "\n" + kIndent + sw.help + "\n";
  }
  return text + "/uninstall /D=PATH\n" + kIndent +
         "remove the game in PATH\n"
         "\n"
         "Without /S, the pages start from these.\n"
         "Quote a value with blanks:\n"
         "\"/D=C:\\My Games\\Drift 3D\"";
}

}  // namespace sd
