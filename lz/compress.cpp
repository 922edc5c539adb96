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
constexpr uint32_t kChainMask = 2 * kWindowSize - 1;
constexpr uint32_t kHashSize = 1u << kHashBits;
constexpr int kLiteralBits = 9;
constexpr int kMatchBits = 17;
constexpr int kOutSize = 16 * 1024;

class Compressor {
 public:
  Compressor(Source& in, Sink& out, uint32_t length) : in_(in), out_(out), length_(length) {
    std::memset(head_, 0, sizeof head_);
  }

  int32_t Run(char name_char) {
    uint8_t header[kHeaderSize];
    std::memcpy(header, kMagic, kMagicSize);
    header[kModeOffset] = kModeA;
    header[kNameCharOffset] = uint8_t(name_char);
    WriteLe32(header + kLengthOffset, length_);
    if (int32_t r = Put(header, kHeaderSize); r < 0) return r;

    for (;;) {
      if (int32_t r = Refill(); r < 0) return r;
      if (cur_ == end_) break;
      int block_end = cur_ + kBlock < end_ ? cur_ + kBlock : end_;
      FindMatches(block_end);
      Parse(block_end);
      if (int32_t r = Emit(block_end); r < 0) return r;
      cur_ = block_end;
    }
    if (read_ != length_) return LZERROR_BADVALUE;
    if (int32_t r = FlushOut(); r < 0) return r;
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    return int32_t(written_ > kMax ? kMax : written_);
  }

 private:
  // Keeps the window before `cur_` and reads until a whole block and a match's worth
  // after it are buffered, or the input ends.
  int32_t Refill() {
    int keep_from = cur_ > kWindowSize ? cur_ - kWindowSize : 0;
    if (keep_from > 0) {
      std::memmove(buf_, buf_ + keep_from, size_t(end_ - keep_from));
      cur_ -= keep_from;
      end_ -= keep_from;
      base_ += uint32_t(keep_from);
    }
    while (!eof_ && end_ < kBufSize) {
      int32_t r = in_.Read(buf_ + end_, kBufSize - end_);
      if (r < 0) return SourceError(r);
      if (r == 0) {
        eof_ = true;
        break;
      }
      if (r > kBufSize - end_) r = kBufSize - end_;
      if (uint64_t(read_) + uint64_t(r) > length_) return LZERROR_BADVALUE;
      read_ += uint32_t(r);
      end_ += r;
    }
    return 0;
  }

  uint32_t Hash(int i) const {
    uint32_t v = uint32_t(buf_[i]) | uint32_t(buf_[i + 1]) << 8 | uint32_t(buf_[i + 2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  // The longest match at every position of the block, searching the whole window.
  // Chains hold stream positions plus one (0 ends a chain), so they survive the buffer's
  // sliding.
  void FindMatches(int block_end) {
    for (int i = cur_; i < block_end; ++i) {
      int slot = i - cur_;
      len_[slot] = 0;
      int limit = end_ - i < kMaxMatch ? end_ - i : kMaxMatch;
      if (limit < kMinMatch) continue;
      uint32_t here = base_ + uint32_t(i);
      uint32_t h = Hash(i);
      uint32_t cand = head_[h];
      head_[h] = here + 1;
      prev_[here & kChainMask] = cand;
      int best = kMinMatch - 1;
      uint32_t best_pos = 0;
      const uint8_t* p = buf_ + i;
      while (cand != 0) {
        uint32_t c = cand - 1;
        if (here - c > uint32_t(kWindowSize)) break;
        const uint8_t* q = buf_ + int(c - base_);
        if (q[best] == p[best]) {
          int n = 0;
          while (n < limit && q[n] == p[n]) ++n;
          if (n > best) {
            best = n;
            best_pos = c;
            if (n == limit) break;
          }
        }
        cand = prev_[c & kChainMask];
      }
      if (best >= kMinMatch) {
        len_[slot] = uint8_t(best);
        pos_[slot] = uint16_t((kWindowStart + best_pos) & kWindowMask);
      }
    }
  }

  // Fewest bits from each position to the block's end; choice_ is the length to take
  // there (1 for a literal).
  void Parse(int block_end) {
    int n = block_end - cur_;
    cost_[n] = 0;
    for (int s = n - 1; s >= 0; --s) {
      uint32_t best = kLiteralBits + cost_[s + 1];
      int take = 1;
      int max = len_[s] < n - s ? len_[s] : n - s;
      for (int len = kMinMatch; len <= max; ++len) {
        uint32_t c = kMatchBits + cost_[s + len];
        if (c < best) {
          best = c;
          take = len;
        }
      }
      cost_[s] = best;
      choice_[s] = uint8_t(take);
    }
  }

  int32_t Emit(int block_end) {
    int n = block_end - cur_;
    for (int s = 0; s < n;) {
      int take = choice_[s];
      if (int32_t r = StartItem(take == 1); r < 0) return r;
      if (take == 1) {
        out_buf_[out_len_++] = buf_[cur_ + s];
      } else {
        unsigned pos = pos_[s];
        out_buf_[out_len_++] = uint8_t(pos & 0xFF);
        out_buf_[out_len_++] = uint8_t((pos >> 4 & 0xF0) | unsigned(take - kMinMatch));
      }
      s += take;
    }
    return 0;
  }

  // Opens a new control byte when the last one is full, and sets this item's bit. The
  // buffer goes out only between groups: a control byte is filled in as its items come.
  int32_t StartItem(bool literal) {
    if (bit_ == kItemsPerControl) {
      if (out_len_ > kOutSize - kGroupMax) {
        if (int32_t r = FlushOut(); r < 0) return r;
      }
      control_at_ = out_len_++;
      out_buf_[control_at_] = 0;
      bit_ = 0;
    }
    if (literal) out_buf_[control_at_] |= uint8_t(1u << bit_);
    ++bit_;
    return 0;
  }

  int32_t FlushOut() {
    int32_t r = Put(out_buf_, out_len_);
    out_len_ = 0;
    return r;
  }

  int32_t Put(const uint8_t* data, int n) {
    if (n == 0) return 0;
    int32_t r = out_.Write(data, n);
    if (r < 0) return SinkError(r);
    written_ += uint64_t(n);
    return 0;
  }

  static constexpr int kGroupMax = 1 + 2 * kItemsPerControl;

  Source& in_;
  Sink& out_;
  uint32_t length_;
  uint32_t read_ = 0;
  bool eof_ = false;
  uint64_t written_ = 0;

  uint8_t buf_[kBufSize];
  int cur_ = 0;        // the next position to compress
  int end_ = 0;        // the end of the buffered input
  uint32_t base_ = 0;  // stream position of buf_[0]

  uint32_t head_[kHashSize];
  uint32_t prev_[kChainMask + 1];
  uint8_t len_[kBlock];
  uint16_t pos_[kBlock];
  uint32_t cost_[kBlock + 1];
  uint8_t choice_[kBlock];

  uint8_t out_buf_[kOutSize];
  int out_len_ = 0;
  int control_at_ = 0;
  int bit_ = kItemsPerControl;
};

}  // namespace

int32_t Compress(Source& in, Sink& out, uint32_t length, char name_char) {
  std::unique_ptr<Compressor> c(new (std::nothrow) Compressor(in, out, length));
  if (!c) return LZERROR_GLOBALLOC;
  return c->Run(name_char);
}

}  // namespace lz
