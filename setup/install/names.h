#pragma once
// The names an installation is asked to make, checked before anything is made: the target
// directory for the file system and the group for Program Manager, which takes a name it
// cannot make without a word (a path of 260 characters or more) and puts items of a name such
// as ".." outside any group.
#include <string>

namespace sd {

// Why the group cannot be used, "" when it can: empty or only blanks and dots, bytes that are
// not UTF-8, one of < > : " / \ | ? * or a control character, a blank or a dot at the end, a
// device name the system reserves (CON, NUL, COM1...), one of the folders the system keeps in
// the Start Menu (StartUp, Administrative Tools: record/checks.h), or a link path in
// `programsFolder` ("" when unknown) of 260 characters or more. Letters of any script are fine.
std::string GroupNameProblem(const std::string& name, const std::string& programsFolder);

// Why the target directory cannot be used, "" when it can: no drive letter and backslash at
// its start, an empty level, "." or "..", bytes that are not UTF-8, a character the file system
// does not take in a name, a blank or a dot at the end of a level, a reserved device name, or a
// file path in it of 260 characters or more.
std::string DirectoryProblem(const std::string& dir);
// The sentence that refuses the directory, on the page, in the log and in the directory
// dialog alike; "" when it can be used.
std::string DirectoryRefusal(const std::string& dir);

}  // namespace sd
