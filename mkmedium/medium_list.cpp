#include "mkmedium/medium_list.h"

#include "medium/medium_files.h"

namespace mkmedium {

const std::vector<GameFile>& GameFiles() {
  static const std::vector<GameFile> files = [] {
    std::vector<GameFile> list;
    for (const medium::MediumFile& f : medium::MediumFiles())
      list.push_back({f.installed, f.source, f.minimumStep > 0});
    return list;
  }();
  return files;
}

}  // namespace mkmedium
