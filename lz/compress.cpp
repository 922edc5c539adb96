// The compressor. Every item costs a fixed number of bits (a literal 9, a match 17 at any
// length), so the parse with the fewest bits over a block follows from the longest match
// at each position: every shorter length at the same place is a match too. Blocks are
// parsed backwards from their end; the loss at block edges is a few bits per block.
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
constexpr int kLiteralBits = 9;
constexpr int kMatchBits = 17;
constexpr int kOutSize = 16 * 1024;

class Compressor {
 public:
  Compressor(Source& in, Sink& out, std::uint32_t length) : in_(in), out_(out), length_(length) {
    std::memset(head_, 0, sizeof head_);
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

  std::uint32_t Hash(int i) const {
    std::uint32_t v = static_cast<std::uint32_t>(buf_[i]) |
                      static_cast<std::uint32_t>(buf_[i + 1]) << 8 |
                      static_cast<std::uint32_t>(buf_[i + 2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  // The longest match at every position of the block, searching the whole window.
  // Chains hold stream positions plus one (0 ends a chain), so they survive the buffer's
  // sliding.
  void FindMatches(int blockEnd) {
    for (int i = cur_; i < blockEnd; ++i) {
      int slot = i - cur_;
      len_[slot] = 0;
      int limit = end_ - i < kMaxMatch ? end_ - i : kMaxMatch;
      if (limit < kMinMatch) continue;
      std::uint32_t here = base_ + static_cast<std::uint32_t>(i);
      std::uint32_t h = Hash(i);
      std::uint32_t cand = head_[h];
      head_[h] = here + 1;
      prev_[here & kChainMask] = cand;
      int best = kMinMatch - 1;
      std::uint32_t bestPos = 0;
      const std::uint8_t* p = buf_ + i;
      while (cand != 0) {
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
        cand = prev_[c & kChainMask];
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

  std::uint32_t head_[kHashSize];
  std::uint32_t prev_[kChainMask + 1];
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
