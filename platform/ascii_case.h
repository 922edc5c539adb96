#pragma once
// The tree's case-fold of names: ASCII letters only, as the system folds file names, registry
// keys and drive letters, and as the class library matches its identifiers and accelerators and
// the command line its options. Every other byte (UTF-8 included) stays as it is. The one wider
// fold is a refusal's, on the safe side: setup's check of what /LOG may name takes the letters of
// other scripts for the same, as the system may.
#include <string>
#include <string_view>

namespace sd {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);
// Equal but for the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace sd
