#include "platform/headless/fake_shell_links.h"

#include <fstream>
#include <iterator>

namespace sd::headless {

namespace {

// UTF-8 text with each character above U+00FF (each lead byte from 0xC4 on, with its
// continuation bytes) as '?'.
std::string inCodePage(const std::string& text) {
  std::string out;
  bool dropping = false;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80 && dropping) continue;
    dropping = c >= 0xC4;
    out += dropping ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace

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
  if (codePage_) link.target = inCodePage(link.target);
  return link;
}

}  // namespace sd::headless
