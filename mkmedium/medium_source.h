// A medium as mkmedium reads it back: its members by their names on the medium, whatever
// holds them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lz/lz.h"

namespace mkmedium {

class MediumSource {
 public:
  virtual ~MediumSource() = default;
  // The member called `name`, ASCII case ignored as the installer's file system does; null
  // with *why set when the medium lacks it or it cannot be read.
  virtual std::unique_ptr<lz::Source> Open(const std::string& name, std::string* why) = 0;
};

// A medium that is a folder: the members are its files.
class FolderMedium : public MediumSource {
 public:
  // Throws MediumError when `dir` is not a folder that can be listed.
  explicit FolderMedium(const std::filesystem::path& dir);
  std::unique_ptr<lz::Source> Open(const std::string& name, std::string* why) override;

 private:
  std::vector<std::filesystem::path> entries_;
};

}  // namespace mkmedium
