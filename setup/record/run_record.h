#pragma once
// What makes a run from a verified medium undoable at every instant: the record and the entry,
// each written ahead of the changes it tells of, once for each step of the run. Before the first
// change the entry is there, listed as incomplete and naming the directories the run is about to
// make; once the target directory is there, the record (with an earlier installation's entries
// merged in), listing every file the run is about to write, and the installer's copy; then the
// files, in whatever order they are written; then the group, and then its items, each recorded
// before it is made. A run stopped at any point thus leaves a record of what it made and of what
// its step was about to make: files not yet written, a group or items not yet made,
// which the uninstall finds missing and passes over, an earlier installation's file of other
// content not yet replaced, which it keeps and names as changed, and the temporary files of
// the ones being written. A completed run marks the entry complete.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checksum/sum_list.h"
#include "setup/record/record.h"

namespace sd {

class RunRecord {
 public:
  // `location` as the entry names it: no trailing backslash but for a root.
  explicit RunRecord(std::string location);

  // Before anything is made: reads the record an earlier run left, works out which levels of
  // the location are the installation's (`owned`: the ones not there and those the directory
  // dialog made for it; and those a stopped run made and told in its entry), and writes the
  // entry. False (logged) when it cannot.
  bool Begin(const std::vector<std::string>& owned);
  // The target directory is there: writes the record with the files the run is about to
  // write, then the installer's program (its bytes, as the medium gives them: nullopt when
  // they could not be read) beside it as the uninstaller.
  bool WriteRecordAndUninstaller(const std::optional<std::vector<std::uint8_t>>& program,
                                 const std::vector<checksum::FileSum>& files);
  // The files that were not installed after all leave the record again, in one write.
  bool ForgetFiles(const std::vector<std::string>& names);
  // Before the group command, and before its items, all in one write as they are made side by
  // side. `folderThere`: the group's Start Menu folder is there before the run makes the group.
  // It counts as made by this installation only when it is not, or when another listed
  // installation of the game made it (so that the last of them to go removes it).
  bool AddGroup(const std::string& name, bool folderThere);
  bool AddItems(const std::vector<std::string>& titles);
  // The run completed: the entry loses its mark.
  bool Complete();
  // The run failed before its directory was made: an entry that tells of nothing goes.
  void Abandon();

 private:
  bool write();

  std::string location_;
  InstallRecord earlier_;
  InstallRecord run_;
  bool recordWritten_ = false;
};

}  // namespace sd
