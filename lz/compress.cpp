// The compressor. Every item costs a fixed number of bits (a literal 9, a match 17 at any
// length), so the parse with the fewest bits over a block follows from the longest match
// at each position: every shorter length at the same place is a match too. Blocks are
// parsed backwards from their end; the loss at block edges is a few bits per block. The
// match search is bounded (FindMatches), so on long runs of short repeats a match found may
// be shorter than the longest.
//
// A block's items depend only on the block and the window before it: every position enters
// the chains, and no match reaches past the block's end. So blocks can be parsed side by side
// (CompressOn), each run of blocks by a parser that first enters the window before it, and
// their items written in order give the single pass's file byte for byte.
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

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
// most (bench/peer/run).
constexpr int kLongPrefix = 6;
constexpr int kLongTries = 128;
constexpr int kShortTries = 32;
constexpr int kLiteralBits = 9;
constexpr int kMatchBits = 17;
// The low bits of a cost in Parse that hold a length.
constexpr int kTakeBits = 5;
static_assert(kMaxMatch < (1 << kTakeBits) &&
              std::uint64_t{kMatchBits} * kBlock << kTakeBits < std::uint64_t{1} << 31);
constexpr int kOutSize = 16 * 1024;
// The blocks one task of a parallel run parses: enough that entering the window before them
// costs little (4 KB of 64 KB, a fifth as long as parsing it), few enough that every worker
// gets several a round and slow data (a picture's flat areas with noise) is shared out evenly.
// The file is the same for any number.
constexpr int kSegment = 2 * kBlock;
constexpr int kSegmentsPerWorker = 8;

// P[0..N) as a little-endian number, in one load.
template <typename Word>
Word LoadLe(const std::uint8_t* p) {
  Word v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) {
    Word swapped = 0;
    for (std::size_t k = 0; k < sizeof v; ++k) swapped = swapped << 8 | ((v >> (8 * k)) & 0xFF);
    v = swapped;
  }
  return v;
}

// How many of the first LIMIT bytes at P and Q are alike, eight at a time.
int Common(const std::uint8_t* p, const std::uint8_t* q, int limit) {
  int n = 0;
  for (; n + 8 <= limit; n += 8) {
    std::uint64_t x = LoadLe<std::uint64_t>(p + n) ^ LoadLe<std::uint64_t>(q + n);
    if (x != 0) return n + std::countr_zero(x) / 8;
  }
  while (n < limit && p[n] == q[n]) ++n;
  return n;
}

// The input as a sliding buffer: the window before `cur`, then as much as fits.
class Input {
 public:
  Input(Source& in, std::uint32_t length, std::uint8_t* buf)
      : in_(in), length_(length), buf_(buf) {}

  // Keeps the window before `cur`, at the start of TO (this buffer or another, which the
  // positions then refer to), and reads until TO holds FILL bytes or the input ends.
  std::int32_t Refill(std::uint8_t* to, int fill) {
    int keepFrom = cur > kWindowSize ? cur - kWindowSize : 0;
    if (keepFrom > 0 || to != buf_) {
      if (end > keepFrom)
        std::memmove(to, buf_ + keepFrom, static_cast<std::size_t>(end - keepFrom));
      cur -= keepFrom;
      end -= keepFrom;
      base += static_cast<std::uint32_t>(keepFrom);
      buf_ = to;
    }
    while (!eof_ && end < fill) {
      std::int32_t r = in_.Read(buf_ + end, fill - end);
      if (r < 0) return SourceError(r);
      if (r == 0) {
        eof_ = true;
        break;
      }
      if (r > fill - end) r = fill - end;
      if (static_cast<std::uint64_t>(read_) + static_cast<std::uint64_t>(r) > length_)
        return LZERROR_BADVALUE;
      read_ += static_cast<std::uint32_t>(r);
      end += r;
    }
    return 0;
  }

  bool Whole() const { return read_ == length_; }
  const std::uint8_t* Data() const { return buf_; }

  int cur = 0;             // the next position to compress
  int end = 0;             // the end of the buffered input
  std::uint32_t base = 0;  // stream position of buf_[0]

 private:
  Source& in_;
  std::uint32_t length_;
  std::uint8_t* buf_;
  std::uint32_t read_ = 0;
  bool eof_ = false;
};

// The header and the items in groups of eight under a control byte, out to the sink.
class Output {
 public:
  explicit Output(Sink& out) : out_(out) {}

  std::int32_t Header(std::uint32_t length, char nameChar) {
    std::uint8_t header[kHeaderSize];
    std::memcpy(header, kMagic, kMagicSize);
    header[kModeOffset] = kModeA;
    header[kNameCharOffset] = static_cast<std::uint8_t>(nameChar);
    WriteLe32(header + kLengthOffset, length);
    return Put(header, kHeaderSize);
  }

  std::int32_t Literal(std::uint8_t byte) {
    if (std::int32_t r = StartItem(true); r < 0) return r;
    outBuf_[outLen_++] = byte;
    return 0;
  }

  std::int32_t Match(std::uint8_t low, std::uint8_t high) {
    if (std::int32_t r = StartItem(false); r < 0) return r;
    outBuf_[outLen_++] = low;
    outBuf_[outLen_++] = high;
    return 0;
  }

  // COUNT items kept apart: KINDS[i] 1 for a literal (one byte of DATA), 0 for a match (two).
  // Whole groups go at once; DATA has a group's worth of bytes readable past its end.
  std::int32_t Kept(const std::uint8_t* kinds, const std::uint8_t* data, int count) {
    auto one = [&](int i) {
      std::int32_t r = kinds[i] ? Literal(data[0]) : Match(data[0], data[1]);
      data += kinds[i] ? 1 : 2;
      return r;
    };
    int i = 0;
    for (; i < count && bit_ != kItemsPerControl; ++i) {
      if (std::int32_t r = one(i); r < 0) return r;
    }
    for (; count - i >= kItemsPerControl; i += kItemsPerControl) {
      if (outLen_ > kOutSize - kGroupMax) {
        if (std::int32_t r = FlushOut(); r < 0) return r;
      }
      unsigned control = 0;
      for (int k = 0; k < kItemsPerControl; ++k) control |= unsigned(kinds[i + k]) << k;
      outBuf_[outLen_] = static_cast<std::uint8_t>(control);
      std::memcpy(outBuf_ + outLen_ + 1, data, 2 * kItemsPerControl);
      int bytes = 2 * kItemsPerControl - __builtin_popcount(control);
      outLen_ += 1 + bytes;
      data += bytes;
    }
    for (; i < count; ++i) {
      if (std::int32_t r = one(i); r < 0) return r;
    }
    return 0;
  }

  // The file's length so far, or an error.
  std::int32_t Finish() {
    if (std::int32_t r = FlushOut(); r < 0) return r;
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(written_ > kMax ? kMax : written_);
  }

 private:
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

  Sink& out_;
  std::uint64_t written_ = 0;
  std::uint8_t outBuf_[kOutSize];
  int outLen_ = 0;
  int controlAt_ = 0;
  int bit_ = kItemsPerControl;
};

// The items of one run of blocks, kept to be written after the runs before it. A block's
// items take at most as many bytes as the block, and are at most as many.
class Items {
 public:
  bool Reserve(int bytes) {
    kinds_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]);
    data_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes) + kPadding]);
    return kinds_ && data_;
  }
  void Clear() { count_ = length_ = 0; }

  std::int32_t Literal(std::uint8_t byte) {
    kinds_[count_++] = 1;
    data_[length_++] = byte;
    return 0;
  }
  std::int32_t Match(std::uint8_t low, std::uint8_t high) {
    kinds_[count_++] = 0;
    data_[length_++] = low;
    data_[length_++] = high;
    return 0;
  }

  std::int32_t WriteTo(Output& out) const { return out.Kept(kinds_.get(), data_.get(), count_); }

 private:
  static constexpr int kPadding = 2 * kItemsPerControl;

  std::unique_ptr<std::uint8_t[]> kinds_;
  std::unique_ptr<std::uint8_t[]> data_;
  int count_ = 0;
  int length_ = 0;
};

// Finds the matches of a block and the parse with the fewest bits over it, in a buffer that
// holds the window before the block and a match's worth after it (or the input's end).
class BlockParser {
 public:
  BlockParser() { Clear(); }

  // Forgets every position entered, for another place in the input or another input.
  void Clear() {
    std::memset(head3_, 0, sizeof head3_);
    std::memset(head6_, 0, sizeof head6_);
  }

  // The buffer: `buf` holds stream position `base` at its start, `end` bytes in all.
  void Over(const std::uint8_t* buf, std::uint32_t base, int end) {
    buf_ = buf;
    base_ = base;
    end_ = end;
  }

  // Enters positions [from, to) as parsing them would: a parser that starts inside the input
  // then finds at each later position what one that went through them finds.
  void Enter(int from, int to) {
    for (int i = from; i < to; ++i) Insert(i);
  }

  // Parses [cur, blockEnd) and gives its items to `out`.
  template <typename Out>
  std::int32_t Block(int cur, int blockEnd, Out& out) {
    FindMatches(cur, blockEnd);
    Parse(blockEnd - cur);
    return Emit(cur, blockEnd, out);
  }

 private:
  std::uint32_t Hash3(int i) const {
    std::uint32_t v = static_cast<std::uint32_t>(buf_[i]) |
                      static_cast<std::uint32_t>(buf_[i + 1]) << 8 |
                      static_cast<std::uint32_t>(buf_[i + 2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }
  std::uint32_t Hash6(int i) const {
    static_assert(kLongPrefix == 6);
    std::uint64_t v = LoadLe<std::uint32_t>(buf_ + i) |
                      static_cast<std::uint64_t>(LoadLe<std::uint16_t>(buf_ + i + 4)) << 32;
    return static_cast<std::uint32_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
  }

  struct Entered {
    int limit;  // the longest match there may be at the position
    std::uint32_t cand3, cand6;
  };

  // Puts position i at the head of its chains; what the chains held before it.
  Entered Insert(int i) {
    Entered e{end_ - i < kMaxMatch ? end_ - i : kMaxMatch, 0, 0};
    if (e.limit < kMinMatch) return e;
    std::uint32_t here = base_ + static_cast<std::uint32_t>(i);
    std::uint32_t h3 = Hash3(i);
    e.cand3 = head3_[h3];
    head3_[h3] = here + 1;
    prev3_[here & kChainMask] = e.cand3;
    if (e.limit >= kLongPrefix) {
      std::uint32_t h6 = Hash6(i);
      e.cand6 = head6_[h6];
      head6_[h6] = here + 1;
      prev6_[here & kChainMask] = e.cand6;
    }
    return e;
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
        int n = Common(p, q, limit);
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
  //
  // A match at one position, one byte on, is a match at the next: the search there starts from
  // it, extended as far as it goes, and is skipped when it reaches the longest there can be. So
  // no position gets a shorter match than the searches alone find, and the parse over the
  // lengths costs no more bits. Each block starts afresh, so that its matches stay a function
  // of the block and the window before it.
  void FindMatches(int cur, int blockEnd) {
    int carried = 0;  // the match found at the position before, and where it came from
    std::uint32_t carriedPos = 0;
    for (int i = cur; i < blockEnd; ++i) {
      int slot = i - cur;
      len_[slot] = 0;
      Entered e = Insert(i);
      if (e.limit < kMinMatch) {
        carried = 0;
        continue;
      }
      int best = kMinMatch - 1;
      std::uint32_t bestPos = 0;
      if (carried > kMinMatch) {
        std::uint32_t from = carriedPos + 1;
        const std::uint8_t* p = buf_ + i;
        const std::uint8_t* q = buf_ + static_cast<int>(from - base_);
        int known = carried - 1 < e.limit ? carried - 1 : e.limit;
        best = known + Common(p + known, q + known, e.limit - known);
        bestPos = from;
      }
      if (e.limit >= kLongPrefix && best < e.limit) {
        best = Search(prev6_, e.cand6, i, e.limit, kLongTries, best, bestPos);
      }
      int shortLimit = e.limit < kLongPrefix ? e.limit : kLongPrefix - 1;
      if (best < shortLimit) {
        best = Search(prev3_, e.cand3, i, shortLimit, kShortTries, best, bestPos);
      }
      carried = 0;
      if (best >= kMinMatch) {
        len_[slot] = static_cast<std::uint8_t>(best);
        pos_[slot] = static_cast<std::uint16_t>((kWindowStart + bestPos) & kWindowMask);
        carried = best;
        carriedPos = bestPos;
      }
    }
  }

  // Fewest bits from each position to the block's end; choice_ is the length to take
  // there (1 for a literal). A cost and a length go in one number, the cost above kTakeBits
  // bits, so that the least of a fixed row of them is the cheapest and, of equal costs, the
  // shortest, with a literal before any match: a loop without branches.
  void Parse(int n) {
    constexpr std::uint32_t kTake = (1u << kTakeBits) - 1;
    cost_[n] = 0;
    for (int t = n + 1; t <= n + kMaxMatch; ++t) cost_[t] = 0;
    for (int s = n - 1; s >= 0; --s) {
      std::uint32_t best = ((kLiteralBits << kTakeBits) + cost_[s + 1]) | 1;
      int max = len_[s] < n - s ? len_[s] : n - s;
      if (max >= kMinMatch) {
        std::uint32_t match = max == kMaxMatch ? Least(s) : Least(s, max);
        match += kMatchBits << kTakeBits;
        if (match < best) best = match;
      }
      cost_[s] = best & ~kTake;
      choice_[s] = static_cast<std::uint8_t>(best & kTake);
    }
  }

  // The least of cost_[s + len] | len for every length (the common case: a loop the compiler
  // turns into vector instructions; signed, since costs stay below 2^31, for the instructions
  // every x86-64 has), or for lengths up to MAX.
  std::uint32_t Least(int s) const {
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (int len = kMinMatch; len <= kMaxMatch; ++len) {
      auto c = static_cast<std::int32_t>(cost_[s + len] | static_cast<std::uint32_t>(len));
      least = c < least ? c : least;
    }
    return static_cast<std::uint32_t>(least);
  }
  std::uint32_t Least(int s, int max) const {
    std::uint32_t least = std::numeric_limits<std::uint32_t>::max();
    for (int len = kMinMatch; len <= max; ++len) {
      std::uint32_t c = cost_[s + len] | static_cast<std::uint32_t>(len);
      least = c < least ? c : least;
    }
    return least;
  }

  template <typename Out>
  std::int32_t Emit(int cur, int blockEnd, Out& out) {
    int n = blockEnd - cur;
    for (int s = 0; s < n;) {
      int take = choice_[s];
      std::int32_t r = 0;
      if (take == 1) {
        r = out.Literal(buf_[cur + s]);
      } else {
        unsigned pos = pos_[s];
        r = out.Match(static_cast<std::uint8_t>(pos & 0xFF),
                      static_cast<std::uint8_t>((pos >> 4 & 0xF0) | unsigned(take - kMinMatch)));
      }
      if (r < 0) return r;
      s += take;
    }
    return 0;
  }

  const std::uint8_t* buf_ = nullptr;
  std::uint32_t base_ = 0;
  int end_ = 0;

  std::uint32_t head3_[kHashSize];
  std::uint32_t prev3_[kChainMask + 1];
  std::uint32_t head6_[kHashSize];
  std::uint32_t prev6_[kChainMask + 1];
  std::uint8_t len_[kBlock];
  std::uint16_t pos_[kBlock];
  // The bits from each position to the block's end, shifted left by kTakeBits; zeros past it.
  std::uint32_t cost_[kBlock + 1 + kMaxMatch];
  std::uint8_t choice_[kBlock];
};

// One pass on this thread, with a buffer of one block and its window.
class Compressor {
 public:
  Compressor(Source& in, Sink& out, std::uint32_t length)
      : length_(length), input_(in, length, buf_), output_(out) {}

  std::int32_t Run(char nameChar) {
    if (std::int32_t r = output_.Header(length_, nameChar); r < 0) return r;
    for (;;) {
      if (std::int32_t r = input_.Refill(buf_, kBufSize); r < 0) return r;
      if (input_.cur == input_.end) break;
      int blockEnd = input_.cur + kBlock < input_.end ? input_.cur + kBlock : input_.end;
      parser_.Over(buf_, input_.base, input_.end);
      if (std::int32_t r = parser_.Block(input_.cur, blockEnd, output_); r < 0) return r;
      input_.cur = blockEnd;
    }
    if (!input_.Whole()) return LZERROR_BADVALUE;
    return output_.Finish();
  }

 private:
  std::uint32_t length_;
  std::uint8_t buf_[kBufSize];
  Input input_;
  Output output_;
  BlockParser parser_;
};

// Rounds of segments (runs of blocks), each parsed by a task of its own on the workers. Beside a
// round's parsing, one more task writes the round before's items, in order, and another reads
// the next round's input into the other of two buffers, so that neither waits for the other.
class ParallelCompressor {
 public:
  ParallelCompressor(Source& in, Sink& out, std::uint32_t length, Workers& workers)
      : length_(length),
        workers_(workers),
        width_(workers.Width() > 1 ? workers.Width() : 1),
        segments_(width_ * kSegmentsPerWorker),
        capacity_(kWindowSize + segments_ * kSegment + kMaxMatch),
        items_(new (std::nothrow) Items[2 * static_cast<std::size_t>(segments_)]),
        input_(in, length, nullptr),
        output_(out) {
    for (auto& buf : bufs_) buf.reset(new (std::nothrow) std::uint8_t[capacity_]);
  }

  std::int32_t Run(char nameChar) {
    if (!bufs_[0] || !bufs_[1] || !items_) return LZERROR_GLOBALLOC;
    for (int k = 0; k < 2 * segments_; ++k) {
      if (!items_[k].Reserve(kSegment)) return LZERROR_GLOBALLOC;
    }
    if (std::int32_t r = output_.Header(length_, nameChar); r < 0) return r;
    Items* parsed = items_.get();               // this round's
    Items* toWrite = items_.get() + segments_;  // the round before's
    int waiting = 0;                            // segments of it not written yet
    // The first round is a segment for each worker, so that they start soon.
    int next = 0;  // the buffer the next round is read into
    if (std::int32_t r = input_.Refill(bufs_[next].get(), width_ * kSegment + kMaxMatch); r < 0)
      return r;
    for (;;) {
      Round round{input_.Data(), input_.base, input_.cur, input_.end};
      // Whole segments with a match's worth after them, until the input's last.
      int count = input_.Whole() ? (round.end - round.cur + kSegment - 1) / kSegment
                                 : (round.end - round.cur - kMaxMatch) / kSegment;
      if (count > segments_) count = segments_;
      if (count == 0 && waiting == 0) break;
      int roundEnd = round.cur + count * kSegment;
      input_.cur = roundEnd < round.end ? roundEnd : round.end;
      next ^= 1;
      // Task 0 writes the round before, when there is one; the next task reads the next round.
      int first = waiting > 0 ? 1 : 0;
      int reader = count > 0 ? 1 : 0;
      std::atomic<bool> failed{false};
      std::int32_t written = 0, read = 0;
      workers_.Run(first + reader + count, [&](int task) {
        if (task < first) {
          for (int k = 0; k < waiting && written >= 0; ++k) written = toWrite[k].WriteTo(output_);
        } else if (task < first + reader) {
          read = input_.Refill(bufs_[next].get(), capacity_);
        } else if (!Segment(round, task - first - reader, parsed[task - first - reader])) {
          failed = true;
        }
      });
      if (written < 0) return written;
      if (read < 0) return read;
      if (failed) return LZERROR_GLOBALLOC;
      std::swap(parsed, toWrite);
      waiting = count;
    }
    if (!input_.Whole()) return LZERROR_BADVALUE;
    return output_.Finish();
  }

 private:
  // What one round parses: a buffer that holds stream position `base` at its start, `end` bytes
  // in all, from `cur` on.
  struct Round {
    const std::uint8_t* buf;
    std::uint32_t base;
    int cur, end;
  };

  // Parses segment k of ROUND into its items; false when there was no memory for it.
  bool Segment(const Round& round, int k, Items& items) {
    std::unique_ptr<BlockParser> parser = TakeParser();
    if (!parser) return false;
    int from = round.cur + k * kSegment;
    int to = from + kSegment < round.end ? from + kSegment : round.end;
    parser->Over(round.buf, round.base, round.end);
    parser->Enter(from > kWindowSize ? from - kWindowSize : 0, from);
    items.Clear();
    for (int cur = from; cur < to; cur += kBlock) {
      parser->Block(cur, cur + kBlock < to ? cur + kBlock : to, items);
    }
    std::lock_guard<std::mutex> lock(parsersLock_);
    parsers_.push_back(std::move(parser));
    return true;
  }

  // A parser with nothing entered: one a segment before used, or a new one. There are never
  // more than tasks running at once, and their memory stays allocated between rounds.
  std::unique_ptr<BlockParser> TakeParser() {
    std::unique_ptr<BlockParser> parser;
    {
      std::lock_guard<std::mutex> lock(parsersLock_);
      if (!parsers_.empty()) {
        parser = std::move(parsers_.back());
        parsers_.pop_back();
      }
    }
    if (!parser) return std::unique_ptr<BlockParser>(new (std::nothrow) BlockParser);
    parser->Clear();
    return parser;
  }

  std::uint32_t length_;
  Workers& workers_;
  int width_;
  int segments_;
  int capacity_;
  std::unique_ptr<std::uint8_t[]> bufs_[2];
  std::unique_ptr<Items[]> items_;
  Input input_;
  Output output_;
  std::mutex parsersLock_;
  std::vector<std::unique_ptr<BlockParser>> parsers_;
};

}  // namespace

std::int32_t Compress(Source& in, Sink& out, std::uint32_t length, char nameChar) {
  std::unique_ptr<Compressor> c(new (std::nothrow) Compressor(in, out, length));
  if (!c) return LZERROR_GLOBALLOC;
  return c->Run(nameChar);
}

std::int32_t Compress(Source& in, Sink& out, std::uint32_t length, char nameChar,
                      Workers& workers) {
  std::unique_ptr<ParallelCompressor> c(new (std::nothrow)
                                            ParallelCompressor(in, out, length, workers));
  if (!c) return LZERROR_GLOBALLOC;
  return c->Run(nameChar);
}

}  // namespace lz
