#include "checksum/sha256.h"

#include <cstring>

#include "checksum/sha256_blocks.h"

namespace checksum {

namespace {

using CompressFunction = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t);

// Without CHECKSUM_SHA_INSTRUCTIONS in the build, a request for kShaInstructions also gets the
// portable function.
CompressFunction functionOf(Sha256Engine engine) {
#ifdef CHECKSUM_SHA_INSTRUCTIONS
  if (engine == Sha256Engine::kShaInstructions) return CompressShaInstructions;
#endif
  (void)engine;
  return CompressPortable;
}

Sha256Engine bestEngine() {
#ifdef CHECKSUM_SHA_INSTRUCTIONS
  if (ProcessorHasShaInstructions()) return Sha256Engine::kShaInstructions;
#endif
  return Sha256Engine::kPortable;
}

// Chosen on first use; two threads that race here choose alike.
CompressFunction compressBlocks = nullptr;

CompressFunction chosenFunction() {
  if (!compressBlocks) compressBlocks = functionOf(bestEngine());
  return compressBlocks;
}

}  // namespace

bool Sha256EngineAvailable(Sha256Engine engine) {
  return engine == Sha256Engine::kPortable || bestEngine() == engine;
}

Sha256Engine CurrentSha256Engine() {
  return chosenFunction() == CompressPortable ? Sha256Engine::kPortable
                                              : Sha256Engine::kShaInstructions;
}

void UseSha256Engine(Sha256Engine engine) {
  compressBlocks = functionOf(engine);
}

void Sha256::Reset() {
  // The first 32 bits of the fractional parts of the square roots of the first 8 primes.
  state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  used_ = 0;
  length_ = 0;
}

void Sha256::compress(const std::uint8_t* blocks, std::size_t count) {
  chosenFunction()(state_.data(), blocks, count);
}

void Sha256::Update(const void* data, std::size_t n) {
  const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
  length_ += n;
  if (used_ > 0) {
    std::size_t take = n < block_.size() - used_ ? n : block_.size() - used_;
    std::memcpy(block_.data() + used_, p, take);
    used_ += take;
    p += take;
    n -= take;
    if (used_ < block_.size()) return;
    compress(block_.data(), 1);
    used_ = 0;
  }
  // Whole blocks straight from the caller's buffer.
  const std::size_t whole = n / block_.size();
  if (whole > 0) compress(p, whole);
  p += whole * block_.size();
  n -= whole * block_.size();
  if (n > 0) std::memcpy(block_.data(), p, n);
  used_ = n;
}

Sha256Digest Sha256::Finish() {
  std::uint64_t bits = length_ * 8;
  // A one bit, zeros up to 8 bytes short of a block boundary, then the length in bits.
  std::uint8_t pad[72] = {0x80};
  std::size_t padLength = (used_ < 56 ? 56 : 120) - used_;
  for (int i = 0; i < 8; ++i) pad[padLength + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  Update(pad, padLength + 8);
  Sha256Digest digest;
  for (int i = 0; i < 8; ++i) {
    digest[4 * i] = static_cast<std::uint8_t>(state_[i] >> 24);
    digest[4 * i + 1] = static_cast<std::uint8_t>(state_[i] >> 16);
    digest[4 * i + 2] = static_cast<std::uint8_t>(state_[i] >> 8);
    digest[4 * i + 3] = static_cast<std::uint8_t>(state_[i]);
  }
  Reset();
  return digest;
}

Sha256Digest Sha256Of(std::string_view data) {
  Sha256 hash;
  hash.Update(data);
  return hash.Finish();
}

std::string ToHex(const Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (std::uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

bool FromHex(std::string_view hex, Sha256Digest& digest) {
  if (hex.size() != 64) return false;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < 32; ++i) {
    int high = value(hex[2 * i]), low = value(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    digest[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

}  // namespace checksum
