#pragma once
// What Wine's Program Manager server does with its commands, on a real folder: each group is a
// folder of the Programs folder and each item a link file in it. Measured under Wine 8.0:
//
//   CreateGroup(name)     makes the folder (if missing) and makes it the current group
//   ShowGroup(name,n)     makes name the current group, even when there is no such folder
//   AddItem(cmd,name,..)  writes name.lnk in the current group
//   DeleteItem(name)      removes name.lnk from the current group; fails when it is not there
//   DeleteGroup(name)     removes the folder with all it holds; fails when it is not there
//
// An AddItem or DeleteItem before any CreateGroup or ShowGroup crashes the real server: here it
// fails, and every later command fails too. Names lose what the file system cannot hold:
// characters below 0x20 and * / : < > ? \ | become '_', trailing blanks and dots go.
#include <string>
#include <vector>

namespace sd::headless {

class ProgmanFolders {
 public:
  explicit ProgmanFolders(std::string hostDir) : dir_(std::move(hostDir)) {}

  // Carries out one execute (one or more bracketed commands, in order, stopping at the first
  // that fails); true when all succeeded.
  bool Execute(const std::string& command);

  // A command's name and arguments as the server parses them; false for text it cannot parse.
  static bool Parse(const std::string& text, std::size_t& pos, std::string& name,
                    std::vector<std::string>& args);
  static std::string FileName(const std::string& name);

 private:
  bool run(const std::string& name, const std::vector<std::string>& args);
  std::string groupDir(const std::string& group) const;

  std::string dir_;
  std::string current_;
  bool hasCurrent_ = false;
  bool crashed_ = false;
};

}  // namespace sd::headless
