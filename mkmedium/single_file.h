// The one-file installer (--single): SETUP.EXE with the medium carried after its program, in
// the layout of medium/carried_medium.h, and a medium read back from such a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "medium/carried_medium.h"
#include "mkmedium/medium_source.h"

namespace mkmedium {

// Writes the folder medium `medium` (its SETUP.EXE, then the game's files and the checksum list
// that are there, in the installer's order) as the one file `out`, which appears only when it
// is complete; an existing file there is replaced only with `replace`. Returns its size.
// Throws MediumError.
std::uint64_t WriteSingleFile(const std::filesystem::path& medium, const std::filesystem::path& out,
                              bool replace);

// The medium a file carries, as --check reads it: its members, and SETUP.EXE the program as
// mkmedium took it.
class SingleFileMedium : public MediumSource {
 public:
  // What the file holds (ReadCarriedMedium); throws MediumError when it cannot be read.
  explicit SingleFileMedium(const std::filesystem::path& file);
  const medium::CarriedRead& Read() const { return read_; }
  std::unique_ptr<lz::Source> Open(const std::string& name, std::string* why) override;

 private:
  std::filesystem::path file_;
  medium::CarriedRead read_;
};

}  // namespace mkmedium
