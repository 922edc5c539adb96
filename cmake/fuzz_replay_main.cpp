// Replays the fuzzer's corpus through its target, built with the ordinary compiler: every
// file given, or every file in the directories given. A failed check aborts, after the
// name of the file it was on.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
  std::fprintf(stderr, "%s\n", p.string().c_str());
  LLVMFuzzerTestOneInput(data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path arg = argv[i];
    if (std::filesystem::is_directory(arg)) {
      for (auto& e : std::filesystem::directory_iterator(arg)) {
        if (e.is_regular_file()) replay(e.path()), ++files;
      }
    } else {
      replay(arg), ++files;
    }
  }
  std::fprintf(stderr, "%d files replayed\n", files);
  return files > 0 ? 0 : 1;
}
