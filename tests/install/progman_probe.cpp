// Sends the installer's commands for a list of group names to Program Manager and writes what
// happened to each: whether the name was refused before sending, and whether the server
// acknowledged the group command and an item command for this program in that group.
//
// Usage: progman_probe CASES RESULTS. CASES holds one group name a line as hexadecimal UTF-8
// (names may hold line ends); RESULTS gets "hex refused", or "hex group:ok|failed
// item:ok|failed|skipped", a line per case.
#include "platform/win32/system_headers.h"

#include <fstream>
#include <string>

#include "platform/backend.h"
#include "platform/ddeman.h"
#include "platform/win32/wide.h"
#include "setup/progman/commands.h"

namespace {

std::string fromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string programPath() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return sd::win32::Narrow(path);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  sd::SetBackend(sd::CreateBackend());
  std::ifstream cases(argv[1]);
  std::ofstream results(argv[2]);
  if (!cases || !results) return 2;
  std::string exe = programPath();
  std::string dir = exe.substr(0, exe.find_last_of('\\') + 1);
  sd::TProgItem item{exe.substr(dir.size()), "Probe"};

  sd::TDdeClientConv conv(nullptr);
  conv.SetDdeService("ProgMan");
  std::string hex;
  while (std::getline(cases, hex)) {
    if (!hex.empty() && hex.back() == '\r') hex.pop_back();
    auto group = sd::GroupCommand(fromHex(hex));
    if (!group) {
      results << hex << " refused\n";
      continue;
    }
    conv.OpenLink();
    bool groupOk = conv.ExecuteMacro(*group, false);
    std::string itemResult = "skipped";
    if (groupOk) {
      auto command = sd::ItemCommand(dir, item);
      itemResult = command && conv.ExecuteMacro(*command, false) ? "ok" : "failed";
    }
    results << hex << " group:" << (groupOk ? "ok" : "failed") << " item:" << itemResult << "\n";
    results.flush();
  }
  return 0;
}
