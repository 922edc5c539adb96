// The compressor: its files expand to what went in, with our expander and with Debian's
// msexpand as an independent reader, and it refuses input of the wrong length.
#include <gtest/gtest.h>

#include <string>

#include "lz/lz.h"
#include "memory_streams.h"
#include "temp_dir.h"
#include "test_data.h"

namespace lz::test {
namespace {

// Compresses in memory and expands the result again through Copy, or through msexpand as an
// outside check. One list of samples, from empty input to several windows of data, feeds both
// round trips. The remaining tests fix the header bytes, bound the packed size, and expect an
// error code when the stated length is wrong or a stream fails.
Bytes pack(const Bytes& data, char nameChar = 0, std::int32_t* result = nullptr) {
  MemorySource src(data);
  MemorySink sink;
  std::int32_t r = Compress(src, sink, static_cast<std::uint32_t>(data.size()), nameChar);
  if (result) *result = r;
  return sink.data;
}

Bytes unpack(const Bytes& file, std::int32_t* result) {
  MemorySource src(file);
  MemorySink sink;
  *result = Copy(src, sink);
  return sink.data;
}

// A random block repeated exactly one window apart, so that matches reach the far end.
Bytes windowApart() {
  // The block is as long as the window and random, so the useful matches in copies two to four lie
  // exactly 4096 bytes back, the farthest distance there is.
  Bytes block = Generate(Kind::kRandom, 4096, 5);
  Bytes out;
  for (int i = 0; i < 4; ++i) out.insert(out.end(), block.begin(), block.end());
  return out;
}

struct Sample {
  std::string what;
  Bytes data;
};

std::vector<Sample> samples() {
  std::vector<Sample> v = {{"empty", {}},
                           {"one byte", ToBytes("x")},
                           {"two bytes", ToBytes("xy")},
                           {"a match's minimum", ToBytes("aaaa")},
                           {"spaces, as the window starts", Bytes(40, ' ')},
                           {"a window apart", windowApart()}};
  for (Kind kind : {Kind::kOneByte, Kind::kRandom, Kind::kText, Kind::kMixed}) {
    // 17, 18 and 19 surround the longest match of 18 bytes; 4095, 4096 and 4097 surround the
    // window size, where an off-by-one in wrapping would show.
    for (std::size_t size : {17, 18, 19, 4095, 4096, 4097, 8192, 40000}) {
      v.push_back({std::string(KindName(kind)) + " " + std::to_string(size),
                   Generate(kind, size, static_cast<std::uint32_t>(size))});
    }
  }
  v.push_back({"mixed, larger than a block", Generate(Kind::kMixed, 300000, 3)});
  return v;
}

TEST(Compress, RoundTripsThroughOurExpander) {
  for (const Sample& s : samples()) {
    std::int32_t packedResult, unpackedResult;
    Bytes packed = pack(s.data, 'e', &packedResult);
    // The return value counts packed bytes, header included, while Copy below returns the expanded
    // count.
    EXPECT_EQ(packedResult, static_cast<std::int32_t>(packed.size())) << s.what;
    Bytes back = unpack(packed, &unpackedResult);
    EXPECT_EQ(unpackedResult, static_cast<std::int32_t>(s.data.size())) << s.what;
    EXPECT_TRUE(back == s.data) << s.what;
  }
}

TEST(Compress, FilesExpandIdenticallyWithMsexpand) {
  TempDir dir;
  for (const Sample& s : samples()) {
    WriteFile(dir / "in.bi_", pack(s.data));
    ASSERT_TRUE(Shell(MSEXPAND " < " + Quote(dir / "in.bi_") + " > " + Quote(dir / "out")))
        << s.what;
    EXPECT_TRUE(ReadFile(dir / "out") == s.data) << s.what;
  }
}

TEST(Compress, HeaderHoldsTheNameCharacterAndTheLength) {
  Bytes packed = pack(Bytes(70000, 'q'), 'e');
  ASSERT_GE(packed.size(), 14u);
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 10),
            (Bytes{0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33, 'A', 'e'}));
  // The length is stored low byte first: 70000 is 0x00011170, giving 70 11 01 00.
  EXPECT_EQ(Bytes(packed.begin() + 10, packed.begin() + 14), (Bytes{0x70, 0x11, 0x01, 0x00}));
}

// What items cost bounds the result both ways: a run takes only longest matches (17 bits
// for 18 bytes; within a percent), random data only literals (9 bits a byte).
TEST(Compress, ReachesTheBoundsOfTheFormat) {
  // 100000 / 18 + 1 is 5556 matches; at 17 bits each that is 11806 bytes, 11924 with the extra
  // percent, and 11938 with the header.
  EXPECT_LE(pack(Bytes(100000, 0)).size(), 14 + (100000 / 18 + 1) * 17 / 8 * 101 / 100);
  Bytes random = Generate(Kind::kRandom, 100000);
  // 900000 bits are 112500 bytes, so the limit is 112514 with the 14-byte header.
  EXPECT_LE(pack(random).size(), 14 + (100000 * 9 + 7) / 8) << "at most a bit per byte more";
}

TEST(Compress, InputOfAnotherLengthThanGivenIsRefused) {
  Bytes data = Generate(Kind::kText, 50000);
  struct Case {
    const char* what;
    std::uint32_t length;
  } cases[] = {{"one byte more", 50001}, {"one byte less", 49999}, {"nothing", 0}};
  // The length goes into the header, so a wrong one would make a file that cannot expand; 0 is
  // held to the same rule and does not mean unknown.
  for (auto& c : cases) {
    MemorySource src(data);
    MemorySink sink;
    EXPECT_EQ(Compress(src, sink, c.length, 0), LZERROR_BADVALUE) << c.what;
  }
}

TEST(Compress, PassesOnStreamFailures) {
  Bytes data = Generate(Kind::kMixed, 100000);
  {
    MemorySource src(data);
    src.FailAfter(60000, LZERROR_READ);
    MemorySink sink;
    EXPECT_EQ(Compress(src, sink, static_cast<std::uint32_t>(data.size()), 0), LZERROR_READ);
  }
  // The sink is full before the header, within its 14 bytes, and later among the packed data.
  for (std::size_t capacity : {0, 10, 30000}) {
    MemorySource src(data);
    MemorySink sink(capacity);
    EXPECT_EQ(Compress(src, sink, static_cast<std::uint32_t>(data.size()), 0), LZERROR_WRITE)
        << "room for " << capacity;
  }
}

}  // namespace
}  // namespace lz::test
