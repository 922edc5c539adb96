// SHA-256 (FIPS 180-4), fed in pieces of any size. No allocation, nothing thrown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace checksum {

using Sha256Digest = std::array<std::uint8_t, 32>;

// How the blocks are compressed: with the processor's SHA instructions where it has them
// (chosen at the first digest), otherwise in portable code. Both give the same digests.
enum class Sha256Engine { kPortable, kShaInstructions };
bool Sha256EngineAvailable(Sha256Engine engine);
Sha256Engine CurrentSha256Engine();
// For tests and benches: every Sha256 from here on uses ENGINE, which must be available.
void UseSha256Engine(Sha256Engine engine);

class Sha256 {
 public:
  Sha256() { Reset(); }
  void Reset();
  void Update(const void* data, std::size_t n);
  void Update(std::string_view data) { Update(data.data(), data.size()); }
  // The digest of everything fed since the last Reset; the object is reset afterwards.
  Sha256Digest Finish();

 private:
  void compress(const std::uint8_t* blocks, std::size_t count);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_;
  std::size_t used_ = 0;      // bytes waiting in block_
  std::uint64_t length_ = 0;  // bytes fed in all
};

Sha256Digest Sha256Of(std::string_view data);

// 64 lower-case hexadecimal digits.
std::string ToHex(const Sha256Digest& digest);
// From 64 hexadecimal digits of either case; false for anything else.
bool FromHex(std::string_view hex, Sha256Digest& digest);

}  // namespace checksum
