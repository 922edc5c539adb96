#include "platform/resources.h"

#include <vector>

namespace sd {

namespace {
// Made on the first call, so static initialisers of other units can already register.
std::vector<EmbeddedResource>& table() {
  static std::vector<EmbeddedResource> t;
  return t;
}
}  // namespace

void RegisterResources(std::span<const EmbeddedResource> resources) {
  auto& t = table();
  for (const EmbeddedResource& r : resources) {
    // Erasing before appending keeps names unique and moves a replaced entry to the end. Pointers
    // and spans handed out earlier do not survive this.
    std::erase_if(t, [&](const EmbeddedResource& e) { return std::string_view(e.name) == r.name; });
    t.push_back(r);
  }
}

const EmbeddedResource* FindResource(std::string_view name) {
  for (const EmbeddedResource& r : table())
    if (name == r.name) return &r;
  return nullptr;
}

// The root line is "object Name: TClass" (or "inherited"/"inline" in the same shape).
static std::string_view rootClass(std::string_view text) {
  auto colon = text.find(':');
  auto eol = text.find_first_of("\r\n");
  // A colon past the first line belongs to a property, not to the root.
  if (colon == std::string_view::npos || (eol != std::string_view::npos && colon > eol)) return {};
  auto start = text.find_first_not_of(" \t", colon + 1);
  if (start == std::string_view::npos) return {};
  auto end = text.find_first_of(" \t\r\n", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

static bool sameClass(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

std::string FindFormResource(std::string_view className) {
  for (const EmbeddedResource& r : table()) {
    std::string_view name(r.name);
    // The length test comes first, or the subtraction would wrap for short names.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".dfm") continue;
    std::string_view text(reinterpret_cast<const char*>(r.data), r.size);
    if (sameClass(rootClass(text), className)) return std::string(text);
  }
  return {};
}

}  // namespace sd
