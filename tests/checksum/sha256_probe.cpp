// For the Wine test of SHA-256 as the Windows build compiles it: prints, for each engine this
// processor has, the engine's name and the digest of each file named, one line each:
//   ENGINE HEX NAME
// With --rate it instead prints each engine's speed over 256 MB in memory, "ENGINE MB/s".
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "checksum/sha256.h"

namespace {

using checksum::Sha256Engine;

const char* nameOf(Sha256Engine engine) {
  return engine == Sha256Engine::kPortable ? "portable" : "sha-instructions";
}

std::vector<Sha256Engine> engines() {
  std::vector<Sha256Engine> found;
  for (Sha256Engine e : {Sha256Engine::kPortable, Sha256Engine::kShaInstructions})
    if (checksum::Sha256EngineAvailable(e)) found.push_back(e);
  return found;
}

int digests(int argc, char** argv) {
  for (Sha256Engine engine : engines()) {
    checksum::UseSha256Engine(engine);
    for (int i = 1; i < argc; ++i) {
      std::FILE* f = std::fopen(argv[i], "rb");
      if (!f) return 2;
      checksum::Sha256 hash;
      std::vector<char> buf(65536);
      for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;)
        hash.Update(buf.data(), n);
      std::fclose(f);
      std::printf("%s %s %s\n", nameOf(engine), checksum::ToHex(hash.Finish()).c_str(), argv[i]);
    }
  }
  return 0;
}

int rates() {
  std::vector<unsigned char> data(64 << 20);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
  for (Sha256Engine engine : engines()) {
    checksum::UseSha256Engine(engine);
    checksum::Sha256 hash;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 4; ++round) hash.Update(data.data(), data.size());
    hash.Finish();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %.0f\n", nameOf(engine), 4.0 * data.size() / 1e6 / seconds);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--rate") == 0) return rates();
  return digests(argc, argv);
}
