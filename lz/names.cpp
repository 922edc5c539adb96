// Names of compressed files. Only the last path component is looked at, since a
// directory name may hold dots of its own.
#include <string>
#include <string_view>

#include "lz/lz.h"

namespace lz {
namespace {

constexpr char kMark = '_';
constexpr int kFullExtension = 3;

size_t ComponentStart(std::string_view name) {
  size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The length of the last component's extension, or -1 when it has no dot.
int ExtensionLength(std::string_view name) {
  std::string_view last = name.substr(ComponentStart(name));
  size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? -1 : int(last.size() - dot - 1);
}

}  // namespace

std::string CompressedName(std::string_view name) {
  std::string out(name);
  int ext = ExtensionLength(name);
  if (ext >= kFullExtension) {
    out.back() = kMark;
  } else if (ext >= 0) {
    out += kMark;
  } else {
    out += "._";
  }
  return out;
}

char StoredNameChar(std::string_view name) {
  return ExtensionLength(name) >= kFullExtension ? name.back() : '\0';
}

std::string ExpandedName(std::string_view compressed, char name_char) {
  std::string out(compressed);
  if (out.size() <= ComponentStart(out) || out.back() != kMark) return out;
  if (name_char != '\0') {
    out.back() = name_char;
    return out;
  }
  out.pop_back();
  if (out.size() > ComponentStart(out) && out.back() == '.') out.pop_back();
  return out;
}

}  // namespace lz
