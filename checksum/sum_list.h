// The checksum list a medium carries beside the game's files: one line per file, giving the
// SHA-256 of its expanded content, its expanded size in bytes and its installed name,
//
//   9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08 61440 Drift3d.exe
//
// separated by one blank each, in UTF-8, lines ending in CR LF (LF alone is read too). The
// name comes last, so it may hold blanks. Names are matched without regard to ASCII case, as
// the file system does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checksum/sha256.h"

namespace checksum {

// The list's name on the medium.
inline constexpr const char* kSumListName = "SHA256.SUM";
// A list longer than this is not a list of a few game files.
inline constexpr std::size_t kMaxSumListBytes = 64 * 1024;

struct FileSum {
  std::string name;
  std::uint64_t size = 0;
  Sha256Digest sha256{};
};

bool operator==(const FileSum& a, const FileSum& b);

// "hash size name" without the line end.
std::string FormatFileSum(const FileSum& sum);
// The fields of one line; nullopt with *error set when it is not a well-formed line.
std::optional<FileSum> ParseFileSum(std::string_view line, std::string* error);

class SumList {
 public:
  // The whole list, every line checked: nullopt with *error naming the first bad line when a
  // line is malformed, a name comes twice, or the text is too long.
  static std::optional<SumList> Parse(std::string_view text, std::string* error);

  void Add(FileSum sum) { sums_.push_back(std::move(sum)); }
  const std::vector<FileSum>& Sums() const { return sums_; }
  // nullptr when the list does not name the file.
  const FileSum* Find(std::string_view name) const;
  // The list as written on a medium.
  std::string Text() const;

 private:
  std::vector<FileSum> sums_;
};

}  // namespace checksum
