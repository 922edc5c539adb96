#pragma once
// The medium an installation reads: the folder setup was started from, or setup's own file
// when that carries the medium after its program (mkmedium --single, medium/carried_medium.h).
// Either gives the checksum list and each member, by its name on a folder medium, as an LZ
// source of its own, so that members can be read side by side; the carried ones are read in
// place from setup's file, never copied out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checksum/sum_list.h"
#include "lz/lz.h"

namespace sd {

class SourceMedium {
 public:
  virtual ~SourceMedium() = default;
  // What the log calls the medium's checksum list.
  virtual std::string SumListName() const = 0;
  // The checksum list: nullopt without `why` when the medium has none, with `why` when it
  // cannot be read or is not a well-formed list (or a carried medium is damaged).
  virtual std::optional<checksum::SumList> ReadSumList(std::string& why) = 0;
  // The member `name`; raises EInOutError, naming it, when it cannot be opened.
  virtual std::unique_ptr<lz::Source> Open(const std::string& name) = 0;
  // The program's bytes for the uninstaller's copy: setup's whole file beside a folder medium,
  // the program alone, as mkmedium took it, from a file that carries one; nullopt when they
  // cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> Program() = 0;
};

// A file of a folder medium, as the member it is; raises EInOutError when it cannot be opened.
std::unique_ptr<lz::Source> OpenMediumFile(const std::string& path);

// The medium of the running setup (its own file, from the backend): the one its file carries,
// or else the folder `sourceDir` (ending in a backslash).
std::unique_ptr<SourceMedium> OpenSourceMedium(const std::string& sourceDir);

}  // namespace sd
