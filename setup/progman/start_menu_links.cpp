// The Start Menu made directly: the group's folder in the user's Programs folder and the items'
// links in it, named and filled as Program Manager's CreateGroup and AddItem make them. The
// names pass the same checks as the commands' arguments, so a name is refused on both routes
// alike.
#include <cstddef>
#include <exception>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "setup/process/log.h"
#include "setup/progman/commands.h"
#include "setup/progman/start_menu.h"

namespace sd {

namespace {

void log(const std::string& text) {
  SetupLog().Line("Start Menu: " + text);
}

// Why a step of the Start Menu failed: on the standard output too, in a run that shows nothing.
void logFailure(const std::string& text) {
  SetupLog().Failure("Start Menu: " + text);
}

// The group's folder; "" when the name cannot be used or the Programs folder is unknown.
std::string groupFolder(const std::string& group) {
  if (!IsValidGroupName(group) || !ProgmanArgument(group)) {
    logFailure("a name that cannot be used");
    return {};
  }
  std::string programs = GetBackend().System().ProgramsFolder();
  if (programs.empty()) {
    logFailure("the Programs folder is unknown");
    return {};
  }
  return programs + "\\" + ProgmanFileName(group);
}

std::string linkPath(const std::string& folder, const std::string& title) {
  return folder + "\\" + ProgmanFileName(title) + ".lnk";
}

class LinkGroupMaker : public GroupMaker {
 public:
  bool MakeGroup(const std::string& group) override {
    folder_ = groupFolder(group);
    if (folder_.empty()) return false;
    bool made = false;
    try {
      made = ForceDirectories(folder_);
    } catch (const std::exception&) {
    }
    if (made)
      log("the group folder " + folder_);
    else
      logFailure("the group folder cannot be made: " + folder_);
    if (!made) folder_.clear();
    return made;
  }

  // The links are saved side by side: under Wine each save waits for the menu builder, a
  // process of its own that puts the link in the desktop's menu.
  bool AddItems(const std::string& dir, const std::vector<TProgItem>& items) override {
    struct Link {
      std::string path;
      ShellLink link;
      bool saved = false;
    };
    std::vector<Link> links;
    bool usable = !folder_.empty();
    for (const TProgItem& item : items) {
      std::string target = dir + item.FileName;
      usable = usable && ProgmanArgument(target) && ProgmanArgument(item.Description) &&
               !ProgmanFileName(item.Description).empty();
      if (!usable) break;
      links.push_back(
          {linkPath(folder_, item.Description), ShellLink{target, "", "", item.Description}});
    }
    GetBackend().System().RunSideBySide(static_cast<int>(links.size()), [&links](int i) {
      Link& l = links[static_cast<std::size_t>(i)];
      l.saved = GetBackend().Links().Save(l.path, l.link);
    });
    bool saved = true;
    for (const Link& l : links) {
      if (l.saved)
        log("the link " + l.path + " to " + l.link.target);
      else
        logFailure("the link cannot be written: " + l.path + " to " + l.link.target);
      saved = saved && l.saved;
    }
    if (!usable) logFailure("an item that cannot be made");
    return usable && saved;
  }

 private:
  std::string folder_;
};

class LinkGroupRemover : public GroupRemover {
 public:
  bool ShowGroup(const std::string& group) override {
    folder_ = groupFolder(group);
    return !folder_.empty();
  }

  bool DeleteItem(const std::string& title) override {
    if (folder_.empty() || ProgmanFileName(title).empty()) return false;
    std::string path = linkPath(folder_, title);
    Removal removal = RemoveFile(path);
    if (removal == Removal::Removed) log("removed the link " + path);
    return removal != Removal::Failed;
  }

  bool DeleteGroup(const std::string& group) override {
    std::string folder = groupFolder(group);
    bool removed = !folder.empty() && RemoveEmptyDirectory(folder);
    log((removed ? "removed the group folder " : "the group folder cannot be removed: ") + folder);
    return removed;
  }

 private:
  std::string folder_;
};

}  // namespace

std::unique_ptr<GroupMaker> MakeLinkGroupMaker() {
  return std::make_unique<LinkGroupMaker>();
}

std::unique_ptr<GroupRemover> MakeLinkGroupRemover() {
  return std::make_unique<LinkGroupRemover>();
}

}  // namespace sd
