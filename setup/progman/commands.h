#pragma once
// The command texts sent to Program Manager over DDE.
//
// The server's grammar: [Command(arg,arg,...)], where an unquoted argument runs up to the
// first of , ( ) [ ] and loses its trailing blanks, and a quoted one is anything but a double
// quote. A typed name must not be able to end its argument early or start another command, so
// an argument that holds one of those characters, or a blank at either end, is sent in double
// quotes; one that holds a double quote cannot be sent at all.
#include <optional>
#include <string>

#include "setup/progman/item.h"

namespace sd {

// The argument as it goes into a command; nullopt when it holds a double quote or a control
// character, which no form of the argument carries safely.
std::optional<std::string> ProgmanArgument(const std::string& arg);

// Whether a group name can be sent and names a group of its own: not empty once the trailing
// blanks and dots the file system drops are gone (so not "." or ".."), and without a double
// quote, a path separator or a control character.
bool IsValidGroupName(const std::string& name);

// [CreateGroup(name)]; nullopt when the name is not valid.
std::optional<std::string> GroupCommand(const std::string& group);

// [AddItem(dir + FileName,Description)]; dir already ends in a backslash. nullopt when an
// argument cannot be sent.
std::optional<std::string> ItemCommand(const std::string& dir, const TProgItem& item);

// What uninstalling sends: [ShowGroup(name,7)] makes a group the current one (shown minimised,
// without taking the activation), as an item can only be deleted from the current group;
// [DeleteItem(title)] removes an item of it, and [DeleteGroup(name)] the whole group with
// everything in it. nullopt when the name cannot be sent.
std::optional<std::string> ShowGroupCommand(const std::string& group);
std::optional<std::string> DeleteItemCommand(const std::string& title);
std::optional<std::string> DeleteGroupCommand(const std::string& group);

// The name of the folder (group) or the link without ".lnk" (item) that Program Manager keeps
// for a name: characters below 0x20 and * / : < > ? \ | become '_', and the trailing blanks and
// dots that the file system drops are gone.
std::string ProgmanFileName(const std::string& name);

}  // namespace sd
