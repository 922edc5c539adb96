#include "platform/headless/fake_shell_links.h"

#include "platform/exceptions.h"

namespace sd::headless {

bool FakeShellLinks::Save(const std::string& path, const ShellLink& link) {
  if (savesFail_) return false;
  try {
    auto file = files_.Open(path, OpenMode::Rewrite);
    file->Write(link.target.data(), static_cast<std::int32_t>(link.target.size()));
    file->Close();
  } catch (const EInOutError&) {
    return false;
  }
  saved_.push_back({path, link});
  return true;
}

std::optional<ShellLink> FakeShellLinks::Read(const std::string& path) {
  if (!files_.FileExists(path)) return std::nullopt;
  ShellLink link;
  try {
    auto file = files_.Open(path, OpenMode::Read);
    char buffer[4096];
    while (std::int32_t n = file->Read(buffer, sizeof buffer)) link.target.append(buffer, n);
  } catch (const EInOutError&) {
    return std::nullopt;
  }
  // What the file does not hold comes from the last save to that path.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    if (it->path == path && it->link.target == link.target) {
      link = it->link;
      break;
    }
  return link;
}

}  // namespace sd::headless
