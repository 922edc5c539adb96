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

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  SetupOptions& o = cl.options;
  o.any = !args.empty();
  // The first error is the one reported; /S counts wherever it is, since it decides how.
  auto fail = [&cl](std::string why) {
    if (cl.error.empty()) cl.error = std::move(why);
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
    if (name == "/s" && !hasValue) {
      o.silent = true;
    } else if (name == "/uninstall" && !hasValue) {
      o.uninstall = true;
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
  return cl;
}

std::string UsageText(const std::string& error) {
  return error +
         "\n\n"
         "Usage:\n"
         "  SETUP.EXE                         install, page by page\n"
         "  SETUP.EXE /uninstall [/S]         remove the installed game; /S asks nothing";
}

}  // namespace sd
