#pragma once
// Uninstalling the files of a record: each one is removed only while its content is still the
// installed one; a changed file stays, and is named.
#include <string>

#include "setup/uninstall/report.h"

namespace sd {

// The files of `record`, in the installation's directory `location`.
void RemoveRecordedFiles(const std::string& location, const InstallRecord& record,
                         UninstallReport& report);

}  // namespace sd
