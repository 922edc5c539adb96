#include "setup/record/framed_file.h"

namespace sd {

std::string FramedText(const FrameFormat& format, const std::vector<FramedLine>& lines) {
  std::string text = std::string(format.header) + "\r\n";
  for (const FramedLine& line : lines) text += line.kind + " " + line.value + "\r\n";
  return text + "end " + std::to_string(lines.size() + 1) + "\r\n";
}

std::optional<std::vector<FramedLine>> ReadFramed(const FrameFormat& format, std::string_view text,
                                                  std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.empty()) return fail("it is empty");
  if (text.size() > format.maxBytes)
    return fail(std::string("it is too long to be ") + format.name);
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return fail("it is cut short or has a line too long");
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > format.maxLineBytes) return fail("it is cut short or has a line too long");
    lines.push_back(line);
    pos = end + 1;
  }
  if (lines.front() != format.header) return fail(std::string("it is not ") + format.name);
  if (lines.size() < 2 || lines.back() != "end " + std::to_string(lines.size() - 1))
    return fail("it is cut short: its end line is missing or does not count its lines");
  std::vector<FramedLine> entries;
  for (std::size_t n = 1; n + 1 < lines.size(); ++n) {
    std::string_view line = lines[n];
    std::size_t blank = line.find(' ');
    entries.push_back({std::string(line.substr(0, blank)),
                       blank == std::string_view::npos ? "" : std::string(line.substr(blank + 1))});
  }
  return entries;
}

}  // namespace sd
