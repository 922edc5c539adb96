#pragma once
// The Start Menu group and its items, made and removed by one of two routes: over Program
// Manager's DDE conversation, or directly as the group's folder and its links through the
// shell's link interface. Both give the same folder (FOLDERID_Programs\<group>, named as
// ProgmanFileName names it) and the same links (<title>.lnk opening the item's file), so the
// record and the uninstall hold for either.
//
// The rule (InstallRoute, UninstallRoute):
//   - with /S, always the links: Wine's server opens a group window, an explorer process, for
//     each group command, and a silent run shows nothing;
//   - otherwise Program Manager, as the page has always spoken to it, when DDE carries every
//     name: the group, the items' files and titles. The conversation is a Unicode one, and
//     Wine's server fails an execute with a character above U+00FF, so a name with one is
//     made through the links instead.
#include <memory>
#include <string>
#include <vector>

#include "setup/progman/item.h"
#include "setup/record/record.h"

namespace sd {

class ProgmanConversation;

enum class StartMenuRoute { ProgramManager, Links };

// Whether Program Manager's conversation carries the text (UTF-8): every character at most
// U+00FF. Text that is not UTF-8 is not carried.
bool DdeCarries(const std::string& text);

// The route of an installation (silent or not) of the group and its items, from dir (ending in
// a backslash).
StartMenuRoute InstallRoute(bool silent, const std::string& group, const std::string& dir,
                            const std::vector<TProgItem>& items);
// The route of an uninstall of the record's groups and items.
StartMenuRoute UninstallRoute(bool silent, const InstallRecord& record);

// Making a group and its items: the install's side.
class GroupMaker {
 public:
  virtual ~GroupMaker() = default;
  // Makes the group, or finds it there, as the one the items go to; false when it cannot.
  virtual bool MakeGroup(const std::string& group) = 0;
  // The items for dir + each one's FileName (dir ends in a backslash), titled by its
  // Description; false when one cannot be made (those after it may be made or not).
  virtual bool AddItems(const std::string& dir, const std::vector<TProgItem>& items) = 0;
};

// Removing them: the uninstall's side. An item is removed from the group shown last.
class GroupRemover {
 public:
  virtual ~GroupRemover() = default;
  // Makes the group the one items are removed from; false when that cannot be done.
  virtual bool ShowGroup(const std::string& group) = 0;
  // False when the item could not be removed (or was not there).
  virtual bool DeleteItem(const std::string& title) = 0;
  // Removes the group; asked only for a group whose folder is empty.
  virtual bool DeleteGroup(const std::string& group) = 0;
};

// Over the given conversation, which the caller opens and closes.
std::unique_ptr<GroupMaker> MakeProgmanGroupMaker(ProgmanConversation& conversation);
std::unique_ptr<GroupMaker> MakeLinkGroupMaker();
// Over a conversation of its own, connected when first needed.
std::unique_ptr<GroupRemover> MakeProgmanGroupRemover();
std::unique_ptr<GroupRemover> MakeLinkGroupRemover();

}  // namespace sd
