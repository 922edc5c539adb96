#include "setup/progman/commands.h"

#include <string_view>

#include "setup/record/checks.h"

namespace sd {

namespace {

bool needsQuotes(const std::string& arg) {
  if (arg.find_first_of(",()[]") != std::string::npos) return true;
  return !arg.empty() && (arg.front() == ' ' || arg.back() == ' ');
}

}  // namespace

std::optional<std::string> ProgmanArgument(const std::string& arg) {
  for (char c : arg)
    if (c == '"' || IsControlCharacter(c)) return std::nullopt;
  if (needsQuotes(arg)) return '"' + arg + '"';
  return arg;
}

bool IsValidGroupName(const std::string& name) {
  for (char c : name)
    if (c == '"' || c == '\\' || c == '/' || IsControlCharacter(c)) return false;
  auto last = name.find_last_not_of(" .");
  return last != std::string::npos;
}

std::optional<std::string> GroupCommand(const std::string& group) {
  if (!IsValidGroupName(group)) return std::nullopt;
  auto arg = ProgmanArgument(group);
  if (!arg) return std::nullopt;
  return "[CreateGroup(" + *arg + ")]";
}

std::optional<std::string> ItemCommand(const std::string& dir, const TProgItem& item) {
  auto path = ProgmanArgument(dir + item.FileName);
  auto title = ProgmanArgument(item.Description);
  if (!path || !title) return std::nullopt;
  return "[AddItem(" + *path + "," + *title + ")]";
}

std::optional<std::string> ShowGroupCommand(const std::string& group) {
  if (!IsValidGroupName(group)) return std::nullopt;
  auto arg = ProgmanArgument(group);
  if (!arg) return std::nullopt;
  return "[ShowGroup(" + *arg + ",7)]";
}

std::optional<std::string> DeleteItemCommand(const std::string& title) {
  auto arg = ProgmanArgument(title);
  // ProgmanArgument lets an empty text through, so an empty title is refused here.
  if (!arg || arg->empty()) return std::nullopt;
  return "[DeleteItem(" + *arg + ")]";
}

std::optional<std::string> DeleteGroupCommand(const std::string& group) {
  if (!IsValidGroupName(group)) return std::nullopt;
  auto arg = ProgmanArgument(group);
  if (!arg) return std::nullopt;
  return "[DeleteGroup(" + *arg + ")]";
}

std::string ProgmanFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    bool replaced =
        IsControlCharacter(c) || std::string_view("*/:<>?\\|").find(c) != std::string::npos;
    out += replaced ? '_' : c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out;
}

}  // namespace sd
