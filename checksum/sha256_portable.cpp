#include "checksum/sha256_blocks.h"

namespace checksum {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
const std::uint32_t kSha256Round[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

namespace {

constexpr std::uint32_t rotr(std::uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The big sigmas as nested rotations keep one value live instead of three, which counts in
// 32-bit code where the working variables hardly fit the registers; choose and majority take
// one operation fewer in these forms for the same reason.
inline std::uint32_t bigSigma0(std::uint32_t a) {
  return rotr(rotr(rotr(a, 9) ^ a, 11) ^ a, 2);
}
inline std::uint32_t bigSigma1(std::uint32_t e) {
  return rotr(rotr(rotr(e, 14) ^ e, 5) ^ e, 6);
}
inline std::uint32_t smallSigma0(std::uint32_t x) {
  return rotr(x, 7) ^ rotr(x, 18) ^ (x >> 3);
}
inline std::uint32_t smallSigma1(std::uint32_t x) {
  return rotr(x, 17) ^ rotr(x, 19) ^ (x >> 10);
}

// One round, the working variables renamed by the caller rather than moved: only D and H
// change. WK is the round's message word plus its constant.
[[gnu::always_inline]] inline void round(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                         std::uint32_t& d, std::uint32_t e, std::uint32_t f,
                                         std::uint32_t g, std::uint32_t& h, std::uint32_t wk) {
  std::uint32_t t1 = h + bigSigma1(e) + (g ^ (e & (f ^ g))) + wk;
  d += t1;
  h = t1 + bigSigma0(a) + ((a & b) | (c & (a | b)));
}

// Eight rounds from T, after which the variables are back in their places. WORD(i) gives
// round i's message word plus constant.
template <typename Word>
[[gnu::always_inline]] inline void eightRounds(std::uint32_t v[8], int t, Word word) {
  std::uint32_t &a = v[0], &b = v[1], &c = v[2], &d = v[3], &e = v[4], &f = v[5], &g = v[6],
                &h = v[7];
  round(a, b, c, d, e, f, g, h, word(t));
  round(h, a, b, c, d, e, f, g, word(t + 1));
  round(g, h, a, b, c, d, e, f, word(t + 2));
  round(f, g, h, a, b, c, d, e, word(t + 3));
  round(e, f, g, h, a, b, c, d, word(t + 4));
  round(d, e, f, g, h, a, b, c, word(t + 5));
  round(c, d, e, f, g, h, a, b, word(t + 6));
  round(b, c, d, e, f, g, h, a, word(t + 7));
}

}  // namespace

// The message schedule is kept as sixteen words, each replaced just before its round uses it,
// rather than all sixty-four made first and read back.
void CompressPortable(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count) {
  std::uint32_t w[16];
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t v[8];
    for (int i = 0; i < 8; ++i) v[i] = state[i];
    auto load = [&](int i) { return (w[i] = bigEndian32(blocks + 4 * i)) + kSha256Round[i]; };
    auto next = [&](int i) {
      w[i & 15] += smallSigma1(w[(i - 2) & 15]) + w[(i - 7) & 15] + smallSigma0(w[(i - 15) & 15]);
      return w[i & 15] + kSha256Round[i];
    };
    eightRounds(v, 0, load);
    eightRounds(v, 8, load);
    for (int t = 16; t < 64; t += 16) {
      eightRounds(v, t, next);
      eightRounds(v, t + 8, next);
    }
    for (int i = 0; i < 8; ++i) state[i] += v[i];
  }
}

}  // namespace checksum
