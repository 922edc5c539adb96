// Fuzz target: setup's command line, the arguments separated by NUL bytes. Arguments that are
// taken give options setup can act on: a directory with its drive, a named log, each option
// once, /cleanup alone and /uninstall without the options of an installation (/D names the
// installation it removes). Written out again as switches, in another case, they give the same
// options; arguments refused say why, and the usage text starts with that.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "setup/command_line.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "command_line_fuzzer: %s\n", what);
  std::abort();
}

bool same(const sd::SetupOptions& a, const sd::SetupOptions& b) {
  return a.any == b.any && a.silent == b.silent && a.uninstall == b.uninstall &&
         a.minimum == b.minimum && a.help == b.help && a.dir == b.dir && a.group == b.group &&
         a.log == b.log && a.cleanupAfter == b.cleanupAfter;
}

// The options as a user would type them, switch names in capitals.
std::vector<std::string> written(const sd::SetupOptions& o) {
  std::vector<std::string> args;
  if (o.silent) args.push_back("/S");
  if (o.dir) args.push_back("/D=" + *o.dir);
  if (o.group) args.push_back("/GROUP=" + *o.group);
  if (o.minimum) args.push_back("/MIN");
  if (o.log) args.push_back("/LOG=" + *o.log);
  if (o.uninstall) args.push_back("/UNINSTALL");
  if (o.help) args.push_back("/?");
  if (o.cleanupAfter) args.push_back("/CLEANUP=" + std::to_string(*o.cleanupAfter));
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) {
    args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0)
        args.emplace_back();
      else
        args.back() += static_cast<char>(data[i]);
    }
  }
  sd::CommandLine cl = sd::ParseCommandLine(args);
  const sd::SetupOptions& o = cl.options;
  check(o.any == !args.empty(), "any does not say whether there were arguments");
  // A refused value is kept by no option, even where the command line is refused: the usage
  // error's log checks read them.
  check(!o.dir || sd::StartsAtDriveRoot(*o.dir), "a directory without its drive");
  check(!o.log || !o.log->empty(), "a log without a file");
  if (!cl.error.empty()) {
    check(sd::UsageText(cl.error).rfind(cl.error, 0) == 0, "the usage text hides the error");
    return 0;
  }
  check(!o.cleanupAfter || (args.size() == 1 && *o.cleanupAfter >= 0),
        "/cleanup with something else");
  check(!o.uninstall || (!o.group && !o.minimum), "/uninstall with the options of an installation");
  // Every argument counted once: none is dropped silently.
  std::size_t given = o.silent + o.uninstall + o.minimum + o.dir.has_value() + o.group.has_value() +
                      o.log.has_value() + o.cleanupAfter.has_value();
  check(given <= args.size(), "more options than arguments");
  check(o.help || given == args.size(), "an argument that set nothing");
  if (o.help) return 0;
  sd::CommandLine again = sd::ParseCommandLine(written(o));
  check(again.error.empty(), "the options written out again are refused");
  check(same(again.options, o), "the options written out again read differently");
  return 0;
}
