#include "tools/mkmedium/medium_list.h"

namespace mkmedium {

const std::vector<GameFile>& GameFiles() {
  static const std::vector<GameFile> files = [] {
    std::vector<GameFile> list = {
        {"Drift3d.exe", "Drift3d.ex_", true},  {"File_id.diz", "File_id.diz", true},
        {"Drift3d.hlp", "Drift3d.hl_", false}, {"Drift3d.bmp", "Drift3d.bm_", true},
        {"Dsplash.bmp", "Dsplash.bm_", true},  {"Readme.txt", "Readme.txt", true},
    };
    for (int n = 1; n <= 12; ++n) {
      std::string stem = "Wave" + std::to_string(n);
      list.push_back({stem + ".wav", stem + ".wa_", true});
    }
    return list;
  }();
  return files;
}

}  // namespace mkmedium
