#include "platform/headless/fake_shell_links.h"

#include <fstream>
#include <iterator>

namespace sd::headless {

bool FakeShellLinks::Save(const std::string& path, const ShellLink& link) {
  if (!power_.Draw() || savesFail_) return false;
  std::ofstream file(drives_.HostPath(path), std::ios::binary | std::ios::trunc);
  if (!(file << link.target) || !file.flush()) return false;
  saved_.push_back({path, link});
  return true;
}

std::optional<ShellLink> FakeShellLinks::Read(const std::string& path) {
  if (!power_.Draw()) return std::nullopt;
  std::ifstream file(drives_.HostPath(path), std::ios::binary);
  if (!file) return std::nullopt;
  ShellLink link;
  link.target.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // What the file does not hold comes from the last save to that path.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    if (it->path == path && it->link.target == link.target) {
      link = it->link;
      break;
    }
  return link;
}

}  // namespace sd::headless
