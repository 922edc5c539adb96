#pragma once
// Uninstalling the Program Manager groups and items of a record, by the route of
// setup/progman/start_menu.h: a silent uninstall opens no group window. An item can only be
// deleted from the current group, so each group is shown first, and only when the server took
// that is anything deleted: a delete before any group was chosen crashes Wine's server. A group
// goes only when its folder in the Start Menu is there and holds nothing; the server cannot
// list a group's items, and deleting a group deletes everything in it. An item goes only when
// its link starts a program in the installation's directory; one whose target cannot be read as a
// full path is a failure, kept in the record.
#include <string>

#include "setup/uninstall/report.h"

namespace sd {

// silent: the uninstall shows nothing (/S), which takes the links' route.
void RemoveRecordedGroups(const std::string& location, const InstallRecord& record, bool silent,
                          UninstallReport& report);

}  // namespace sd
