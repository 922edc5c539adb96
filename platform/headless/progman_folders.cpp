#include "platform/headless/progman_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/ascii_case.h"

namespace sd::headless {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// A bad character becomes one underscore, then the end is trimmed: "Tools: A/B. " gives "Tools_
// A_B". Different names can therefore end up as the same file.
std::string ProgmanFolders::FileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    bool bad = u < 0x20 || std::string("*/:<>?\\|").find(c) != std::string::npos;
    out += bad ? '_' : c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out;
}

// On success pos stands just past the closing bracket, ready for the next command. [AddItem(a.exe,
// "My, App")] gives the name AddItem and the two arguments a.exe and My, App, since a comma inside
// quotes does not separate.
bool ProgmanFolders::Parse(const std::string& text, std::size_t& pos, std::string& name,
                           std::vector<std::string>& args) {
  if (pos >= text.size() || text[pos] != '[') return false;
  std::size_t open = text.find('(', pos);
  if (open == std::string::npos) return false;
  name = text.substr(pos + 1, open - pos - 1);
  args.clear();
  std::size_t at = open + 1;
  // () means no arguments, whereas ( ) goes through the loop below and yields one empty argument.
  if (at < text.size() && text[at] == ')') {
    pos = at + 1;
  } else {
    for (;;) {
      while (at < text.size() && text[at] == ' ') ++at;
      std::string arg;
      if (at < text.size() && text[at] == '"') {
        std::size_t close = text.find('"', at + 1);
        if (close == std::string::npos) return false;
        arg = text.substr(at + 1, close - at - 1);
        at = close + 1;
      } else {
        std::size_t end = text.find_first_of(",()[]", at);
        if (end == std::string::npos) return false;
        arg = text.substr(at, end - at);
        while (!arg.empty() && arg.back() == ' ') arg.pop_back();
        at = end;
      }
      while (at < text.size() && text[at] == ' ') ++at;
      args.push_back(arg);
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      if (at < text.size() && text[at] == ')') {
        pos = at + 1;
        break;
      }
      return false;
    }
  }
  if (pos >= text.size() || text[pos] != ']') return false;
  ++pos;
  return true;
}

std::string ProgmanFolders::groupDir(const std::string& group) const {
  return dir_ + "/" + FileName(group);
}

bool ProgmanFolders::run(const std::string& name, const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string command = AsciiUpperCase(name);
  if (command == "CREATEGROUP" && !args.empty()) {
    fs::create_directories(groupDir(args[0]), ec);
    current_ = args[0];
    hasCurrent_ = true;
    return true;
  }
  if (command == "SHOWGROUP") {
    if (args.size() < 2) return false;
    current_ = args[0];
    hasCurrent_ = true;
    return true;
  }
  if (command == "ADDITEM" || command == "DELETEITEM") {
    if (!hasCurrent_) {
      crashed_ = true;
      return false;
    }
    if (command == "ADDITEM") {
      if (args.size() < 2 || !isDirectory(groupDir(current_))) return false;
      std::ofstream(groupDir(current_) + "/" + FileName(args[1]) + ".lnk") << args[0];
      return true;
    }
    if (args.empty()) return false;
    return ::unlink((groupDir(current_) + "/" + FileName(args[0]) + ".lnk").c_str()) == 0;
  }
  if (command == "DELETEGROUP" && !args.empty()) {
    if (!isDirectory(groupDir(args[0]))) return false;
    fs::remove_all(groupDir(args[0]), ec);
    return !ec;
  }
  return false;
}

bool ProgmanFolders::Execute(const std::string& command) {
  if (crashed_) return false;
  std::size_t pos = 0;
  bool any = false;
  while (pos < command.size()) {
    std::string name;
    std::vector<std::string> args;
    // Commands that ran before the failing one are not undone.
    if (!Parse(command, pos, name, args) || !run(name, args)) return false;
    any = true;
  }
  // Empty text runs nothing and so returns false.
  return any;
}

}  // namespace sd::headless
