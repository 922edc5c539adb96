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

Bytes Pack(const Bytes& data, char name_char = 0, int32_t* result = nullptr) {
  MemorySource src(data);
  MemorySink sink;
  int32_t r = Compress(src, sink, uint32_t(data.size()), name_char);
  if (result) *result = r;
  return sink.data;
}

Bytes Unpack(const Bytes& file, int32_t* result) {
  MemorySource src(file);
  MemorySink sink;
  *result = Copy(src, sink);
  return sink.data;
}

// A random block repeated exactly one window apart, so that matches reach the far end.
Bytes WindowApart() {
  Bytes block = Generate(Kind::kRandom, 4096, 5);
  Bytes out;
  for (int i = 0; i < 4; ++i) out.insert(out.end(), block.begin(), block.end());
  return out;
}

struct Sample {
  std::string what;
  Bytes data;
};

std::vector<Sample> Samples() {
  std::vector<Sample> v = {{"empty", {}},
                           {"one byte", ToBytes("x")},
                           {"two bytes", ToBytes("xy")},
                           {"a match's minimum", ToBytes("aaaa")},
                           {"spaces, as the window starts", Bytes(40, ' ')},
                           {"a window apart", WindowApart()}};
  for (Kind kind : {Kind::kOneByte, Kind::kRandom, Kind::kText, Kind::kMixed}) {
    for (size_t size : {17, 18, 19, 4095, 4096, 4097, 8192, 40000}) {
      v.push_back({std::string(KindName(kind)) + " " + std::to_string(size),
                   Generate(kind, size, uint32_t(size))});
    }
  }
  v.push_back({"mixed, larger than a block", Generate(Kind::kMixed, 300000, 3)});
  return v;
}

TEST(Compress, RoundTripsThroughOurExpander) {
  for (const Sample& s : Samples()) {
    int32_t packed_result, unpacked_result;
    Bytes packed = Pack(s.data, 'e', &packed_result);
    EXPECT_EQ(packed_result, int32_t(packed.size())) << s.what;
    Bytes back = Unpack(packed, &unpacked_result);
    EXPECT_EQ(unpacked_result, int32_t(s.data.size())) << s.what;
    EXPECT_TRUE(back == s.data) << s.what;
  }
}

TEST(Compress, FilesExpandIdenticallyWithMsexpand) {
  TempDir dir;
  for (const Sample& s : Samples()) {
    WriteFile(dir / "in.bi_", Pack(s.data));
    ASSERT_TRUE(Shell(MSEXPAND " < " + Quote(dir / "in.bi_") + " > " + Quote(dir / "out")))
        << s.what;
    EXPECT_TRUE(ReadFile(dir / "out") == s.data) << s.what;
  }
}

TEST(Compress, HeaderHoldsTheNameCharacterAndTheLength) {
  Bytes packed = Pack(Bytes(70000, 'q'), 'e');
  ASSERT_GE(packed.size(), 14u);
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 10),
            (Bytes{0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33, 'A', 'e'}));
  EXPECT_EQ(Bytes(packed.begin() + 10, packed.begin() + 14), (Bytes{0x70, 0x11, 0x01, 0x00}));
}

// What items cost bounds the result both ways: a run takes only longest matches (17 bits
// for 18 bytes; within a percent), random data only literals (9 bits a byte).
TEST(Compress, ReachesTheBoundsOfTheFormat) {
  EXPECT_LE(Pack(Bytes(100000, 0)).size(), 14 + (100000 / 18 + 1) * 17 / 8 * 101 / 100);
  Bytes random = Generate(Kind::kRandom, 100000);
  EXPECT_LE(Pack(random).size(), 14 + (100000 * 9 + 7) / 8) << "at most a bit per byte more";
}

TEST(Compress, InputOfAnotherLengthThanGivenIsRefused) {
  Bytes data = Generate(Kind::kText, 50000);
  struct Case {
    const char* what;
    uint32_t length;
  } cases[] = {{"one byte more", 50001}, {"one byte less", 49999}, {"nothing", 0}};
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
    EXPECT_EQ(Compress(src, sink, uint32_t(data.size()), 0), LZERROR_READ);
  }
  for (size_t capacity : {0, 10, 30000}) {
    MemorySource src(data);
    MemorySink sink(capacity);
    EXPECT_EQ(Compress(src, sink, uint32_t(data.size()), 0), LZERROR_WRITE)
        << "room for " << capacity;
  }
}

}  // namespace
}  // namespace lz::test
