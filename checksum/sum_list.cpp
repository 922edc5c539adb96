#include "checksum/sum_list.h"

namespace checksum {

namespace {

bool isControl(char c) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and count
  // as control characters.
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The list's names are matched as the file system matches them; checksum/ stands on nothing of
// platform/, so it keeps this one comparison of its own.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool parseSize(std::string_view digits, std::uint64_t& size) {
  if (digits.empty() || digits.size() > 20) return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    std::uint64_t next = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (next / 10 != value) return false;
    value = next;
  }
  size = value;
  return true;
}

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

// Names are compared byte for byte here, so records differing only in case are unequal although
// Find matches either.
bool operator==(const FileSum& a, const FileSum& b) {
  return a.name == b.name && a.size == b.size && a.sha256 == b.sha256;
}

std::string FormatFileSum(const FileSum& sum) {
  return ToHex(sum.sha256) + " " + std::to_string(sum.size) + " " + sum.name;
}

std::optional<FileSum> ParseFileSum(std::string_view line, std::string* error) {
  FileSum sum;
  std::size_t hashEnd = line.find(' ');
  if (!FromHex(line.substr(0, hashEnd), sum.sha256)) {
    fail(error, "it does not begin with a SHA-256 of 64 hexadecimal digits");
    return std::nullopt;
  }
  std::size_t sizeEnd = hashEnd == std::string_view::npos ? hashEnd : line.find(' ', hashEnd + 1);
  if (sizeEnd == std::string_view::npos ||
      !parseSize(line.substr(hashEnd + 1, sizeEnd - hashEnd - 1), sum.size)) {
    fail(error, "the size is not a number of bytes");
    return std::nullopt;
  }
  sum.name = std::string(line.substr(sizeEnd + 1));
  if (sum.name.empty()) {
    fail(error, "the file name is missing");
    return std::nullopt;
  }
  for (char c : sum.name) {
    if (isControl(c)) {
      fail(error, "the file name holds a control character");
      return std::nullopt;
    }
  }
  return sum;
}

std::optional<SumList> SumList::Parse(std::string_view text, std::string* error) {
  if (text.size() > kMaxSumListBytes) {
    fail(error, "it is longer than " + std::to_string(kMaxSumListBytes) + " bytes");
    return std::nullopt;
  }
  SumList list;
  int number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string why;
    std::optional<FileSum> sum = ParseFileSum(line, &why);
    if (!sum) {
      fail(error, "line " + std::to_string(number) + ": " + why);
      return std::nullopt;
    }
    if (list.Find(sum->name)) {
      fail(error, "line " + std::to_string(number) + ": " + sum->name + " is listed twice");
      return std::nullopt;
    }
    list.Add(std::move(*sum));
  }
  return list;
}

const FileSum* SumList::Find(std::string_view name) const {
  for (const FileSum& sum : sums_)
    if (sameName(sum.name, name)) return &sum;
  return nullptr;
}

std::string SumList::Text() const {
  std::string text;
  for (const FileSum& sum : sums_) text += FormatFileSum(sum) + "\r\n";
  return text;
}

}  // namespace checksum
