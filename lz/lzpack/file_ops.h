// What lzpack needs of the file system: an input to read and an output that appears under
// its name only when it is complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lz/lz.h"

namespace lzpack {

// An open input file; paths are UTF-8.
class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual lz::Source& Source() = 0;
  // The size of a regular file; false for pipes and devices.
  virtual bool Size(std::uint64_t& size) = 0;
};

// A temporary file beside the destination. Commit puts it in the destination's place;
// without a Commit the destructor removes it, leaving any earlier destination as it was.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual lz::Sink& Sink() = 0;
  virtual bool Commit(std::string& error) = 0;
};

std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string& error);
std::unique_ptr<OutputFile> CreateOutput(const std::string& path, std::string& error);

}  // namespace lzpack
