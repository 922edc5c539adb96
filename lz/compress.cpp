// The compressor. Every item costs a fixed number of bits (a literal 9, a match 17 at any
// length), so the parse with the fewest bits over a block follows from the longest match
// at each position: every shorter length at the same place is a match too. Blocks are
// parsed backwards from their end; the loss at block edges is a few bits per block. The
// match search is bounded (FindMatches), so on long runs of short repeats a match found may
// be shorter than the longest.
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "lz/error_codes.h"
#include "lz/lz.h"
#include "lz/szdd_format.h"

namespace lz {
namespace {

using namespace szdd;

constexpr int kBlock = 32 * 1024;
// The bytes of the window before a block, the block, and a match's worth after it.
constexpr int kBufSize = kWindowSize + kBlock + kMaxMatch;
constexpr int kHashBits = 15;
// Twice the window, so that a chain entry outlives every position a match can reach.
constexpr std::uint32_t kChainMask = 2 * kWindowSize - 1;
constexpr std::uint32_t kHashSize = 1u << kHashBits;
// How far each chain is searched. Without bounds, data of many short repeats (a picture's
// flat areas with scattered noise) compresses at a tenth of a megabyte a second; with these
// it runs some thirty times faster for a few percent on such data and a tenth of a percent on
// most (bench/peer).
constexpr int kLongPrefix = 6;
constexpr int kLongTries = 128;
constexpr int kShortTries = 32;
constexpr int kLiteralBits = 9;
constexpr int kMatchBits = 17;
constexpr int kOutSize = 16 * 1024;

class Compressor {
 public:
  Compressor(Source& in, Sink& out, std::uint32_t length) : in_(in), out_(out), length_(length) {
    std::memset(head3_, 0, sizeof head3_);
    std::memset(head6_, 0, sizeof head6_);
  }

  std::int32_t Run(char nameChar) {
    std::uint8_t header[kHeaderSize];
    std::memcpy(header, kMagic, kMagicSize);
    header[kModeOffset] = kModeA;
    header[kNameCharOffset] = static_cast<std::uint8_t>(nameChar);
    WriteLe32(header + kLengthOffset, length_);
    if (std::int32_t r = Put(header, kHeaderSize); r < 0) return r;

    for (;;) {
      if (std::int32_t r = Refill(); r < 0) return r;
      if (cur_ == end_) break;
      int blockEnd = cur_ + kBlock < end_ ? cur_ + kBlock : end_;
      FindMatches(blockEnd);
      Parse(blockEnd);
      if (std::int32_t r = Emit(blockEnd); r < 0) return r;
      cur_ = blockEnd;
    }
    if (read_ != length_) return LZERROR_BADVALUE;
    if (std::int32_t r = FlushOut(); r < 0) return r;
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(written_ > kMax ? kMax : written_);
  }

 private:
  // Keeps the window before `cur_` and reads until a whole block and a match's worth
  // after it are buffered, or the input ends.
  std::int32_t Refill() {
    int keepFrom = cur_ > kWindowSize ? cur_ - kWindowSize : 0;
    if (keepFrom > 0) {
      std::memmove(buf_, buf_ + keepFrom, static_cast<std::size_t>(end_ - keepFrom));
      cur_ -= keepFrom;
      end_ -= keepFrom;
      base_ += static_cast<std::uint32_t>(keepFrom);
    }
    while (!eof_ && end_ < kBufSize) {
      std::int32_t r = in_.Read(buf_ + end_, kBufSize - end_);
      if (r < 0) return SourceError(r);
      if (r == 0) {
        eof_ = true;
        break;
      }
      if (r > kBufSize - end_) r = kBufSize - end_;
      if (static_cast<std::uint64_t>(read_) + static_cast<std::uint64_t>(r) > length_)
        return LZERROR_BADVALUE;
      read_ += static_cast<std::uint32_t>(r);
      end_ += r;
    }
    return 0;
  }

  std::uint32_t Hash3(int i) const {
    std::uint32_t v = static_cast<std::uint32_t>(buf_[i]) |
                      static_cast<std::uint32_t>(buf_[i + 1]) << 8 |
                      static_cast<std::uint32_t>(buf_[i + 2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }
  std::uint32_t Hash6(int i) const {
    std::uint64_t v = 0;
    for (int k = 0; k < kLongPrefix; ++k) v |= static_cast<std::uint64_t>(buf_[i + k]) << (8 * k);
    return static_cast<std::uint32_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
  }

  // The longest match at `i` among at most `tries` entries of the chain that starts at
  // `cand`, better than `best`; bestPos gets its stream position.
  int Search(const std::uint32_t* chain, std::uint32_t cand, int i, int limit, int tries, int best,
             std::uint32_t& bestPos) const {
    std::uint32_t here = base_ + static_cast<std::uint32_t>(i);
    const std::uint8_t* p = buf_ + i;
    for (; cand != 0 && tries > 0; --tries) {
      std::uint32_t c = cand - 1;
      if (here - c > static_cast<std::uint32_t>(kWindowSize)) break;
      const std::uint8_t* q = buf_ + static_cast<int>(c - base_);
      if (q[best] == p[best]) {
        int n = 0;
        while (n < limit && q[n] == p[n]) ++n;
        if (n > best) {
          best = n;
          bestPos = c;
          if (n == limit) break;
        }
      }
      cand = chain[c & kChainMask];
    }
    return best;
  }

  // The longest match at every position of the block, as far as the bounded search sees.
  // Two chains: positions alike in their first six bytes, searched first, and in their first
  // three. A match of six or more is in the first chain, which is far shorter where the
  // second grows long (runs and repeated rows); only when it has none are shorter matches
  // sought in the second. Chains hold stream positions plus one (0 ends a chain), so they survive
  // the buffer's sliding.
  void FindMatches(int blockEnd) {
    for (int i = cur_; i < blockEnd; ++i) {
      int slot = i - cur_;
      len_[slot] = 0;
      int limit = end_ - i < kMaxMatch ? end_ - i : kMaxMatch;
      if (limit < kMinMatch) continue;
      std::uint32_t here = base_ + static_cast<std::uint32_t>(i);
      std::uint32_t h3 = Hash3(i);
      std::uint32_t cand3 = head3_[h3];
      head3_[h3] = here + 1;
      prev3_[here & kChainMask] = cand3;
      int best = kMinMatch - 1;
      std::uint32_t bestPos = 0;
      if (limit >= kLongPrefix) {
        std::uint32_t h6 = Hash6(i);
        std::uint32_t cand6 = head6_[h6];
        head6_[h6] = here + 1;
        prev6_[here & kChainMask] = cand6;
        best = Search(prev6_, cand6, i, limit, kLongTries, best, bestPos);
      }
      if (best < kLongPrefix) {
        int shortLimit = limit < kLongPrefix ? limit : kLongPrefix - 1;
        best = Search(prev3_, cand3, i, shortLimit, kShortTries, best, bestPos);
      }
      if (best >= kMinMatch) {
        len_[slot] = static_cast<std::uint8_t>(best);
        pos_[slot] = static_cast<std::uint16_t>((kWindowStart + bestPos) & kWindowMask);
      }
    }
  }

  // Fewest bits from each position to the block's end; choice_ is the length to take
  // there (1 for a literal).
  void Parse(int blockEnd) {
    int n = blockEnd - cur_;
    cost_[n] = 0;
    for (int s = n - 1; s >= 0; --s) {
      std::uint32_t best = kLiteralBits + cost_[s + 1];
      int take = 1;
      int max = len_[s] < n - s ? len_[s] : n - s;
      for (int len = kMinMatch; len <= max; ++len) {
        std::uint32_t c = kMatchBits + cost_[s + len];
        if (c < best) {
          best = c;
          take = len;
        }
      }
      cost_[s] = best;
      choice_[s] = static_cast<std::uint8_t>(take);
    }
  }

  std::int32_t Emit(int blockEnd) {
    int n = blockEnd - cur_;
    for (int s = 0; s < n;) {
      int take = choice_[s];
      if (std::int32_t r = StartItem(take == 1); r < 0) return r;
      if (take == 1) {
        outBuf_[outLen_++] = buf_[cur_ + s];
      } else {
        unsigned pos = pos_[s];
        outBuf_[outLen_++] = static_cast<std::uint8_t>(pos & 0xFF);
        outBuf_[outLen_++] =
            static_cast<std::uint8_t>((pos >> 4 & 0xF0) | unsigned(take - kMinMatch));
      }
      s += take;
    }
    return 0;
  }

  // Opens a new control byte when the last one is full, and sets this item's bit. The
  // buffer goes out only between groups: a control byte is filled in as its items come.
  std::int32_t StartItem(bool literal) {
    if (bit_ == kItemsPerControl) {
      if (outLen_ > kOutSize - kGroupMax) {
        if (std::int32_t r = FlushOut(); r < 0) return r;
      }
      controlAt_ = outLen_++;
      outBuf_[controlAt_] = 0;
      bit_ = 0;
    }
    if (literal) outBuf_[controlAt_] |= static_cast<std::uint8_t>(1u << bit_);
    ++bit_;
    return 0;
  }

  std::int32_t FlushOut() {
    std::int32_t r = Put(outBuf_, outLen_);
    outLen_ = 0;
    return r;
  }

  std::int32_t Put(const std::uint8_t* data, int n) {
    if (n == 0) return 0;
    std::int32_t r = out_.Write(data, n);
    if (r < 0) return SinkError(r);
    written_ += static_cast<std::uint64_t>(n);
    return 0;
  }

  static constexpr int kGroupMax = 1 + 2 * kItemsPerControl;

  Source& in_;
  Sink& out_;
  std::uint32_t length_;
  std::uint32_t read_ = 0;
  bool eof_ = false;
  std::uint64_t written_ = 0;

  std::uint8_t buf_[kBufSize];
  int cur_ = 0;             // the next position to compress
  int end_ = 0;             // the end of the buffered input
  std::uint32_t base_ = 0;  // stream position of buf_[0]

  std::uint32_t head3_[kHashSize];
  std::uint32_t prev3_[kChainMask + 1];
  std::uint32_t head6_[kHashSize];
  std::uint32_t prev6_[kChainMask + 1];
  std::uint8_t len_[kBlock];
  std::uint16_t pos_[kBlock];
  std::uint32_t cost_[kBlock + 1];
  std::uint8_t choice_[kBlock];

  std::uint8_t outBuf_[kOutSize];
  int outLen_ = 0;
  int controlAt_ = 0;
  int bit_ = kItemsPerControl;
};

}  // namespace

std::int32_t Compress(Source& in, Sink& out, std::uint32_t length, char nameChar) {
  std::unique_ptr<Compressor> c(new (std::nothrow) Compressor(in, out, length));
  if (!c) return LZERROR_GLOBALLOC;
  return c->Run(nameChar);
}

}  // namespace lz
