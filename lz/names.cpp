// Names of compressed files. Only the last path component is looked at, since a
// directory name may hold dots of its own.
#include <string>
#include <string_view>

#include "lz/lz.h"

namespace lz {
namespace {

constexpr char kMark = '_';
constexpr int kFullExtension = 3;

std::size_t componentStart(std::string_view name) {
  std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The length of the last component's extension, or -1 when it has no dot.
int extensionLength(std::string_view name) {
  std::string_view last = name.substr(componentStart(name));
  std::size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? -1 : static_cast<int>(last.size() - dot - 1);
}

}  // namespace

std::string CompressedName(std::string_view name) {
  std::string out(name);
  int ext = extensionLength(name);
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
  return extensionLength(name) >= kFullExtension ? name.back() : '\0';
}

std::string ExpandedName(std::string_view compressed, char nameChar) {
  std::string out(compressed);
  if (out.size() <= componentStart(out) || out.back() != kMark) return out;
  if (nameChar != '\0') {
    out.back() = nameChar;
    return out;
  }
  out.pop_back();
  if (out.size() > componentStart(out) && out.back() == '.') out.pop_back();
  return out;
}

}  // namespace lz
