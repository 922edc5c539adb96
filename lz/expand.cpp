// Expansion with the LZCopy contract. Memory is fixed (two buffers and the window, about
// 140 KB), so files of any size expand. The buffers are large because every read and
// write costs a system call, and under Wine more than that.
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#if defined(__GNUC__) && defined(__i386__)
#include <cpuid.h>
#endif

#include "lz/error_codes.h"
#include "lz/lz.h"
#include "lz/szdd_format.h"

namespace lz {
namespace {

using namespace szdd;

// The 32-bit Windows build assumes no SSE2, since the system does not require it; where
// the processor has it, a second build of the decoding loop moves the fixed-size copies
// in single instructions.
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE2__)
#define LZ_SSE2_DISPATCH 1
#endif
#ifdef __GNUC__
#define LZ_HOT [[gnu::always_inline]]
#else
#define LZ_HOT
#endif

constexpr int kInSize = 64 * 1024;
constexpr int kOutSize = 64 * 1024;
// The most one control byte and its eight items can take from the input.
constexpr int kGroupIn = 1 + 2 * kItemsPerControl;
// Items are copied as fixed runs of bytes, whatever their length, with room for the
// excess in the buffers.
constexpr int kCopySize = kMaxMatch;
// The most one group can write.
constexpr int kGroupOut = kItemsPerControl * kCopySize;

std::int32_t saturate(std::uint64_t n) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(n > kMax ? kMax : n);
}

// Buffered reading that can keep a few bytes at hand for a whole item group.
class Input {
 public:
  explicit Input(Source& src) : src_(src) {}

  // Reads until at least `want` bytes are buffered or the data ends. Returns 0, or a
  // negative code from the source.
  std::int32_t Fill(int want) {
    if (end_ - pos_ >= want || eof_) return 0;
    std::memmove(buf_, buf_ + pos_, static_cast<std::size_t>(end_ - pos_));
    end_ -= pos_;
    pos_ = 0;
    while (end_ < want) {
      std::int32_t r = src_.Read(buf_ + end_, kInSize - end_);
      if (r < 0) return SourceError(r);
      if (r == 0) {
        eof_ = true;
        break;
      }
      end_ += r > kInSize - end_ ? kInSize - end_ : r;
    }
    return 0;
  }

  int Available() const { return end_ - pos_; }
  const std::uint8_t* Data() const { return buf_ + pos_; }
  void Consume(int n) { pos_ += n; }

 private:
  Source& src_;
  // Zeroed slack after the data: literals are copied as a fixed run of bytes.
  std::uint8_t buf_[kInSize + kCopySize] = {};
  int pos_ = 0;
  int end_ = 0;
  bool eof_ = false;
};

std::int32_t plainCopy(Input& in, Sink& out) {
  std::uint64_t total = 0;
  for (;;) {
    int n = in.Available();
    if (n > 0) {
      std::int32_t w = out.Write(in.Data(), n);
      if (w < 0) return SinkError(w);
      total += static_cast<std::uint64_t>(n);
      in.Consume(n);
    }
    // Asking for the whole buffer makes Fill read as much as the source gives.
    std::int32_t r = in.Fill(kInSize);
    if (r < 0) return r;
    if (in.Available() == 0) return saturate(total);
  }
}

// The expanded data: a history of the last window's worth of bytes in front of the bytes
// not yet written, so that a match is a copy from a fixed distance back.
class Output {
 public:
  explicit Output(Sink& sink) : sink_(sink) { std::memset(buf_, kWindowFill, kWindowSize); }

  std::uint8_t* Buf() { return buf_; }
  // Window position of buffer index 0; a byte at index i sits at (base + i) & mask.
  std::uint32_t Base() const { return base_; }
  std::uint64_t Flushed() const { return flushed_; }

  // Writes the bytes before `o`, keeps the last window's worth, and returns the new `o`.
  std::int32_t Flush(int& o) {
    int n = o - kWindowSize;
    if (n <= 0) return 0;
    std::int32_t w = sink_.Write(buf_ + kWindowSize, n);
    if (w < 0) return SinkError(w);
    std::memmove(buf_, buf_ + n, kWindowSize);
    flushed_ += static_cast<std::uint64_t>(n);
    base_ += static_cast<std::uint32_t>(n);
    o = kWindowSize;
    return 0;
  }

  static constexpr int kLimit = kWindowSize + kOutSize;

 private:
  Sink& sink_;
  std::uint8_t buf_[kWindowSize + kOutSize + kGroupOut + kCopySize];
  std::uint32_t base_ = static_cast<std::uint32_t>(kWindowStart - kWindowSize);
  std::uint64_t flushed_ = 0;
};

// The distance back from buffer index `o` to absolute window position `pos`; a position
// equal to o's own names the byte a whole window back.
LZ_HOT inline int distance(std::uint32_t base, int o, std::uint32_t pos) {
  std::uint32_t here = (base + static_cast<std::uint32_t>(o)) & kWindowMask;
  return static_cast<int>((here - pos - 1) & kWindowMask) + 1;
}

// Copies kCopySize bytes to dst from `dist` back; a near source overlaps what is being
// written, so that bytes repeat, as the format's byte-by-byte copy has it.
LZ_HOT inline void copyBack(std::uint8_t* dst, int dist) {
  const std::uint8_t* src = dst - dist;
  constexpr int kChunk = 8;
  if (dist >= kCopySize) {
    std::memcpy(dst, src, kCopySize);
  } else if (dist >= kChunk) {
    // Each chunk reads only bytes written before it.
    for (int i = 0; i < kCopySize; i += kChunk) std::memcpy(dst + i, src + i, kChunk);
  } else if (dist == 1) {
    std::memset(dst, src[0], kCopySize);
  } else {
    for (int i = 0; i < kCopySize; ++i) dst[i] = src[i];
  }
}

// Copies one match to buf[o]; returns its length.
LZ_HOT inline int copyMatch(std::uint8_t* buf, int o, std::uint32_t base, std::uint8_t b1,
                            std::uint8_t b2) {
  int len = (b2 & 0x0F) + kMinMatch;
  int dist = distance(base, o, b1 | static_cast<std::uint32_t>(b2 & 0xF0) << 4);
  copyBack(buf + o, dist);
  return len;
}

// One whole group, with room for fixed-size copies on both sides. A run of literals is
// one copy, so that the branches go by matches, not by items.
LZ_HOT inline const std::uint8_t* decodeGroup(std::uint8_t* buf, int& o, const std::uint8_t* ip,
                                              std::uint32_t base) {
  unsigned ctl = *ip++;
  if (ctl == 0xFF) {
    std::memcpy(buf + o, ip, kItemsPerControl);
    o += kItemsPerControl;
    return ip + kItemsPerControl;
  }
  int left = kItemsPerControl;
  for (;;) {
    // Bits past the group's items are 0, so the run never reaches past them.
    int n = std::countr_one(ctl);
    std::memcpy(buf + o, ip, kItemsPerControl);
    o += n;
    ip += n;
    left -= n;
    if (left == 0) return ip;
    ctl >>= n + 1;
    std::uint32_t b1 = ip[0], b2 = ip[1];
    ip += 2;
    int len = static_cast<int>(b2 & 0x0F) + kMinMatch;
    int dist = distance(base, o, b1 | (b2 & 0xF0) << 4);
    copyBack(buf + o, dist);
    o += len;
    if (--left == 0) return ip;
  }
}

// Checked after every group, before anything more is written: no byte past the header's
// length ever reaches the sink.
LZ_HOT inline std::uint64_t produced(const Output& out, int o) {
  return out.Flushed() + static_cast<std::uint64_t>(o - kWindowSize);
}

LZ_HOT inline std::int32_t expandLoop(Input& in, Output& out, std::uint64_t expected) {
  std::uint8_t* buf = out.Buf();
  int o = kWindowSize;

  // Whole groups while the input holds one: no bounds checks inside.
  for (;;) {
    if (std::int32_t r = in.Fill(kGroupIn); r < 0) return r;
    if (in.Available() < kGroupIn) break;
    if (o > Output::kLimit) {
      if (std::int32_t r = out.Flush(o); r < 0) return r;
    }
    const std::uint8_t* start = in.Data();
    in.Consume(static_cast<int>(decodeGroup(buf, o, start, out.Base()) - start));
    if (produced(out, o) > expected) return LZERROR_BADVALUE;
  }

  // The last few bytes: the data may end after any item, but not inside one.
  while (in.Available() > 0) {
    if (o > Output::kLimit) {
      if (std::int32_t r = out.Flush(o); r < 0) return r;
    }
    const std::uint8_t* ip = in.Data();
    const std::uint8_t* end = ip + in.Available();
    unsigned ctl = *ip++;
    for (int k = 0; k < kItemsPerControl && ip < end; ++k, ctl >>= 1) {
      if (ctl & 1) {
        buf[o++] = *ip++;
      } else {
        if (end - ip < 2) return LZERROR_READ;
        o += copyMatch(buf, o, out.Base(), ip[0], ip[1]);
        ip += 2;
      }
    }
    in.Consume(static_cast<int>(ip - in.Data()));
    if (produced(out, o) > expected) return LZERROR_BADVALUE;
  }

  std::uint64_t total = produced(out, o);
  if (total != expected) return LZERROR_BADVALUE;
  if (std::int32_t r = out.Flush(o); r < 0) return r;
  return saturate(total);
}

#ifdef LZ_SSE2_DISPATCH
[[gnu::target("sse2")]] std::int32_t expandSse2(Input& in, Output& out, std::uint64_t expected) {
  return expandLoop(in, out, expected);
}
#endif

std::int32_t expand(Input& in, Sink& sink, std::uint64_t expected) {
  std::unique_ptr<Output> out(new (std::nothrow) Output(sink));
  if (!out) return LZERROR_GLOBALLOC;
#ifdef LZ_SSE2_DISPATCH
  // CPUID itself rather than the compiler's processor model, which brings 2 KB of tables.
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) && (d & bit_SSE2)) return expandSse2(in, *out, expected);
#endif
  return expandLoop(in, *out, expected);
}

}  // namespace

std::int32_t Copy(Source& src, Sink& sink) {
  std::unique_ptr<Input> owned(new (std::nothrow) Input(src));
  if (!owned) return LZERROR_GLOBALLOC;
  Input& in = *owned;
  if (std::int32_t r = in.Fill(kHeaderSize); r < 0) return r;
  const std::uint8_t* h = in.Data();
  int have = in.Available();
  bool magic = have >= kMagicSize && std::memcmp(h, kMagic, kMagicSize) == 0;
  if (!magic) return plainCopy(in, sink);
  // A file that starts like a compressed one but stops in its header is a cut file, not
  // a plain one: copying it unchanged would install garbage.
  if (have < kHeaderSize) return LZERROR_READ;
  if (h[kModeOffset] != kModeA) return LZERROR_UNKNOWNALG;
  std::uint32_t expected = ReadLe32(h + kLengthOffset);
  in.Consume(kHeaderSize);
  return expand(in, sink, expected);
}

}  // namespace lz
