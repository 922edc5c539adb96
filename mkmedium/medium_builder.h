// Makes a distribution medium: the installer beside the game's files under their names
// on the medium, compressed where that name ends in '_', each one checked to come back
// as the original when the installer expands it, and the checksum list (SHA256.SUM) with
// the size and SHA-256 of what each file expands to. The medium is assembled in a folder
// beside OUT_DIR, read back as --check reads a medium, and moved into place only when it is
// complete and passes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checksum/sha256.h"

namespace mkmedium {

struct MediumOptions {
  std::filesystem::path gameDir;
  std::filesystem::path outDir;
  std::optional<std::filesystem::path> setupExe;  // none: a medium without the installer
  bool force = false;                             // replace an existing OUT_DIR
  // Threads that compress and check the files; the medium is the same byte for byte for any.
  int jobs = 1;
  // Called before each step with its number (from 1), the number of steps and what it does.
  std::function<void(int step, int steps, const std::string& what)> progress;
  // Polled between files; true ends the run as a failure, with nothing left behind.
  std::function<bool()> cancelled;
};

struct MediumEntry {
  std::string installed;
  std::string storedAs;
  std::uint64_t size = 0;
  std::uint64_t storedSize = 0;
  bool inMinimum = true;
  checksum::Sha256Digest sha256{};  // of the expanded content
};

struct MediumResult {
  std::vector<MediumEntry> files;  // the game's files, in the installer's order
  std::optional<std::uint64_t> setupSize;
  std::vector<std::string> unused;    // names in the game folder that are not on the medium
  std::vector<std::string> warnings;  // the medium is complete, but something needs a look
  std::string checked;                // the check's summary of the medium made
};

// Throws MediumError; nothing is written when the inputs are wrong, and nothing is left
// behind when a later step fails.
MediumResult BuildMedium(const MediumOptions& options);

}  // namespace mkmedium
