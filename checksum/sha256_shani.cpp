/*
 * Folds message blocks into a SHA-256 state with the processor's SHA instructions, and asks CPUID
 * beforehand whether they exist. The block function makes no check of its own, so a caller must
 * first have had true from the query. Where the header leaves CHECKSUM_SHA_INSTRUCTIONS undefined,
 * nothing here is compiled.
 */
#include "checksum/sha256_blocks.h"

#ifdef CHECKSUM_SHA_INSTRUCTIONS

#include <cpuid.h>
#include <immintrin.h>

namespace checksum {

bool ProcessorHasShaInstructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7 || !__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool vectors = (d & bit_SSE2) && (c & bit_SSSE3) && (c & bit_SSE4_1);
  // This overwrites c and d, so the leaf 1 flags must be judged before it.
  __cpuid_count(7, 0, a, b, c, d);
  return vectors && (b & bit_SHA);
}

// The state lives in two registers as the instructions want it, ABEF and CDGH; the message
// schedule in four, each four words, rotating through the sixteen groups of four rounds.
[[gnu::target("sha,sse4.1,ssse3")]] void CompressShaInstructions(std::uint32_t state[8],
                                                                 const std::uint8_t* blocks,
                                                                 std::size_t count) {
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
  __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  for (; count > 0; --count, blocks += 64) {
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    __m128i m[4];
#pragma GCC unroll 16
    for (int g = 0; g < 16; ++g) {
      if (g < 4) {
        m[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * g)),
                                byteSwap);
      }
      __m128i words = _mm_add_epi32(
          m[g & 3], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha256Round + 4 * g)));
      // Two rounds turn the old CDGH into the new ABEF, while the old ABEF serves as the new CDGH.
      // The second call below swaps the roles back, so the names hold again after four rounds.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
      if (g >= 3 && g < 15) {
        __m128i& next = m[(g + 1) & 3];
        // Adds the words seven back: at g = 3, w[9] to w[12] go into w[16] to w[19].
        next = _mm_add_epi32(next, _mm_alignr_epi8(m[g & 3], m[(g - 1) & 3], 4));
        next = _mm_sha256msg2_epu32(next, m[g & 3]);
      }
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(words, 0x0E));
      // Comes last because the alignr above still needs the unaltered words of group g - 1.
      if (g >= 1 && g < 13) m[(g - 1) & 3] = _mm_sha256msg1_epu32(m[(g - 1) & 3], m[g & 3]);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

}  // namespace checksum

#endif
