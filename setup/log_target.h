#pragma once
// What /LOG may name. The log is appended to whatever file it names, so a log over the game's
// files, the record, the uninstaller, the medium or setup itself would spoil what the next
// install or uninstall trusts; those are refused before any file is opened.
#include <string>
#include <vector>

#include "setup/command_line.h"

namespace sd {

// The files this run reads, writes or removes, by their full program paths: setup itself, the
// medium's files beside it and its checksum list, and in each installation folder the run may
// touch (the target, the uninstaller's own folder, every listed one) the game's files, the
// record and the uninstaller.
std::vector<std::string> FilesTheLogMustNotBe(const SetupOptions& options);

// Why `log` names one of `kept` as the file system resolves names ("" when it names none):
// separators either way, "." and "..", trailing blanks and dots and a stream suffix do not
// change the file, nor does the case of a letter of any script. A name that is not a full
// path could be any folder's, so its last level alone is compared.
std::string LogNameProblem(const std::string& log, const std::vector<std::string>& kept);

// The same asked of the file system: `log` is one of `kept` (another spelling, a short name, a
// link to it), or names a file of that name in a folder that is a kept file's own.
std::string LogFileProblem(const std::string& log, const std::vector<std::string>& kept);

}  // namespace sd
