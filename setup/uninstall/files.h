#pragma once
// Uninstalling the files of a record: each one is removed only while its content is still the
// installed one; a changed file stays, and is named. Nothing is followed or deleted through a
// link, nor through a file's other names (hard links): such a name is a failure, named, and
// stays recorded.
#include <string>

#include "setup/uninstall/report.h"

namespace sd {

// The files of `record`, in the installation's directory `location`.
void RemoveRecordedFiles(const std::string& location, const InstallRecord& record,
                         UninstallReport& report);

// Removes what a stopped run left under path's temporary name; false, with the failure in
// `report`, when it is refused or stays.
bool RemoveLeftTemporary(const std::string& path, UninstallReport& report);

// Removes a directory the installation made, when it is empty. True when it is gone or holds
// other files, which stay; false, with the failure in `report`, when it is a link or is still
// there once removed.
bool RemoveMadeDirectory(const std::string& dir, UninstallReport& report);

// The report's line for a file that was not removed for the error `code`, which goes to the
// log: a refusal says why, a file a program holds that it is in use, any other error
// `otherwise`.
std::string RemovalFailure(const std::string& path, int code,
                           const char* otherwise = "it cannot be deleted");

}  // namespace sd
