// padlink-monitor: loads padlink as a program would and shows what it reads.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "padlink/monitor/loaded_library.h"
#include "padlink/monitor/reading.h"
#include "padlink/port_choice.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void requestStop(int) {
  stopRequested = true;
}

void usage(FILE* out) {
  std::fputs(
      "usage: padlink-monitor [--once] [--library PATH]\n"
      "Shows the four axis readings (timer steps, or 'none' when nothing is\n"
      "connected) and the four switches, as padlink reads them.\n"
      "  --once          print one line and exit\n"
      "  --library PATH  load this file instead of the library found by name\n"
      "The ports are chosen by PADLINK_PORTS: sim[:axes=R1,R2,R3,R4;pressed=1,4;\n"
      "io=NS;loop=NS], joystick[:device] or hardware; when what it asks for\n"
      "cannot be had, the monitor says why and exits 1.\n",
      out);
}

// What the library will work through, found the way the library finds it; false when that is
// not what PADLINK_PORTS asked for.
bool describePorts() {
  const char* value = std::getenv(padlink::kPortsVariable);
  const auto opened =
      padlink::OpenPorts(padlink::ParsePortChoice(value), padlink::SystemHardwareAccess());
  std::fprintf(stderr, "padlink-monitor: ports %s%s\n", opened.description.c_str(),
               value && *value ? "" : " (PADLINK_PORTS unset)");
  if (opened.problem.empty()) return true;
  std::fprintf(stderr, "padlink-monitor: %s\n", opened.problem.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bool once = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--once") == 0) {
      once = true;
    } else if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
      path = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "padlink-monitor: unknown argument '%s'\n", argv[i]);
      usage(stderr);
      return 2;
    }
  }

  padlink::monitor::LoadedLibrary library;
  std::string error;
  if (!library.Open(path, error)) {
    std::fprintf(stderr, "padlink-monitor: %s\n", error.c_str());
    return 1;
  }
  // Readings of a fallback would pass for readings of what was asked for.
  if (!describePorts()) return 1;

  // Single timer steps per reading while we watch; the standard setting after.
  library.configGp();
  if (once) {
    std::printf("%s\n", FormatReading(TakeReading(library)).c_str());
  } else {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    const bool terminal = isatty(fileno(stdout));
    if (terminal) std::fputs("Ctrl+C ends.\n", stderr);
    std::size_t shown = 0;
    while (!stopRequested) {
      std::string line = FormatReading(TakeReading(library));
      if (terminal) {
        // Rewrite the line in place; blanks cover a longer one before it, which
        // works in consoles that know no escape sequences.
        const std::size_t length = line.size();
        if (length < shown) line.append(shown - length, ' ');
        shown = length;
        std::printf("\r%s", line.c_str());
      } else {
        std::printf("%s\n", line.c_str());
      }
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (terminal) std::printf("\n");
  }
  library.resetGp();
  return 0;
}
