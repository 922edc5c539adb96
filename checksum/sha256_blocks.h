// The block functions behind Sha256: each folds COUNT 64-byte blocks into STATE.
#pragma once

#include <cstddef>
#include <cstdint>

namespace checksum {

extern const std::uint32_t kSha256Round[64];

void CompressPortable(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count);

#if defined(__i386__) || defined(__x86_64__)
#define CHECKSUM_SHA_INSTRUCTIONS 1
bool ProcessorHasShaInstructions();
void CompressShaInstructions(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count);
#endif

}  // namespace checksum
