#pragma once
// The frame that the installation record and the cleanup's hand-off share: a header line naming
// the format and its version, one `kind value` line per entry, and `end N` counting the lines
// above it; UTF-8, CR LF line ends (LF alone is read too). A file cut anywhere lacks its end
// line or miscounts, so it is taken whole or not at all.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

struct FrameFormat {
  const char* header;
  const char* name;  // "an installation record": what a refused text is not
  std::size_t maxBytes;
  std::size_t maxLineBytes;
};

// One entry: the kind, and all that follows its first blank ("" when there is none).
struct FramedLine {
  std::string kind;
  std::string value;
};

std::string FramedText(const FrameFormat& format, const std::vector<FramedLine>& lines);

// The entries between the header and the end line; nullopt with *error saying why the text is
// refused (empty, too long, cut short, a line too long, another format). Entry i stands on line
// i + 2 of the file.
std::optional<std::vector<FramedLine>> ReadFramed(const FrameFormat& format, std::string_view text,
                                                  std::string* error);

}  // namespace sd
