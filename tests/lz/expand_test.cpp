// Expansion through in-memory sources and sinks: the decoding rules, plain copies, and
// what damaged input and failing streams give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "lz/lz.h"
#include "memory_streams.h"
#include "reference_decoder.h"
#include "szdd_builder.h"

namespace lz::test {
namespace {

// Feeds hand-built or random SZDD streams, plain files and damaged ones to Copy, and compares both
// the return code and the bytes that reached the sink. SzddBuilder puts a stream together item by
// item and stores whatever length File is given, so a test can make the header lie. Expected
// output is written out by hand or comes from ReferenceExpand. The later tests make the source or
// sink fail, and finish with a file too long for the result type.
struct Result {
  std::int32_t code;
  Bytes data;
};

// The default chunk is larger than any input here, so reads are not split unless a test asks for
// it.
Result expand(const Bytes& file, std::int32_t chunk = 1 << 30) {
  MemorySource src(file, chunk);
  MemorySink sink;
  std::int32_t code = Copy(src, sink);
  return {code, sink.data};
}

// Built from the string's iterators, so the bytes carry no terminating zero.
Bytes str(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// --- The decoding rules, on streams built item by item.

struct DecodeCase {
  const char* what;
  SzddBuilder stream;
  std::string expected;
};

TEST(Expand, DecodesItemsAsTheFormatDefines) {
  std::string sixteen = "0123456789abcdef";
  // A match gives an absolute window position, not a distance, and writing starts at 0xFF0 in a
  // window of 4096 spaces. Sixteen literals fill 0xFF0 to 0xFFF and the next write goes to 0x000.
  // Match(0xFFE, 6) then reads 'e' and 'f', wraps to 0x000, and reads the 'e' and 'f' it has just
  // written there, giving "efefef". Copying must therefore go byte by byte, since a match can read
  // its own output.
  DecodeCase cases[] = {
      {"literals only", SzddBuilder().Literals("abc"), "abc"},
      {"a match one byte back repeats that byte", SzddBuilder().Literal('a').Match(0xFF0, 5),
       "aaaaaa"},
      {"a match two back repeats a pair", SzddBuilder().Literals("ab").Match(0xFF0, 7),
       "ababababa"},
      {"positions never written hold spaces", SzddBuilder().Match(0x000, 3).Literal('x'), "   x"},
      {"the position being written names the byte a window back", SzddBuilder().Match(0xFF0, 18),
       std::string(18, ' ')},
      {"a match may run across the end of the window",
       SzddBuilder().Literals(sixteen.c_str()).Match(0xFFE, 6), sixteen + "efefef"},
      {"longest match", SzddBuilder().Literals("xyz").Match(0xFF0, 18), "xyzxyzxyzxyzxyzxyzxyz"},
      {"more than one control byte",
       SzddBuilder().Literals("abcdefgh").Literals("ij").Match(0xFF0, 3), "abcdefghijabc"},
  };
  for (auto& c : cases) {
    Result r = expand(c.stream.File(static_cast<std::uint32_t>(c.expected.size())));
    EXPECT_EQ(r.code, static_cast<std::int32_t>(c.expected.size())) << c.what;
    EXPECT_EQ(std::string(r.data.begin(), r.data.end()), c.expected) << c.what;
  }
}

// Random streams over long outputs reach every distance, wrap the window many times and
// cross the buffers' edges; reads of odd sizes cross the decoder's refills.
TEST(Expand, AgreesWithThePlainDecoderOnRandomStreams) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(1234);
  for (int round = 0; round < 20; ++round) {
    SzddBuilder b;
    int items = 2000 + static_cast<int>(rng() % 40000);
    // The share runs from 0 to 99 percent, so rounds range from matches alone to nearly all
    // literals.
    int literalShare = static_cast<int>(rng() % 100);
    for (int i = 0; i < items; ++i) {
      if (static_cast<int>(rng() % 100) < literalShare) {
        b.Literal(static_cast<std::uint8_t>(rng()));
      } else {
        // Position takes 12 bits and length 4, so 0 to 4095 and 3 to 18 cover every match that can
        // be encoded.
        b.Match(static_cast<int>(rng() % 4096), 3 + static_cast<int>(rng() % 16));
      }
    }
    // The output length is unknown until the stream has been decoded once, so the first build
    // stores 0. This works only while ReferenceExpand does not hold the data to the stored length.
    Bytes file = b.File(0);
    Bytes expected = *ReferenceExpand(file);
    file = b.File(static_cast<std::uint32_t>(expected.size()));
    // Reads of 1 split every two-byte match, while 7 and 4099 do not divide the window size, so
    // refills fall at shifting places.
    for (std::int32_t chunk : {1 << 30, 1, 7, 4099}) {
      Result r = expand(file, chunk);
      ASSERT_EQ(r.code, static_cast<std::int32_t>(expected.size()))
          << "round " << round << " chunk " << chunk;
      ASSERT_EQ(r.data, expected) << "round " << round << " chunk " << chunk;
    }
    // A header that promises less: an error, and nothing written past what it promised,
    // wherever in the data the excess begins.
    std::uint32_t shorter = static_cast<std::uint32_t>(expected.size() - 1 - rng() % 200);
    // The header is 1 to 200 bytes short. The subtraction cannot wrap, because at least 2000 items
    // give at least 2000 bytes.
    Result r = expand(b.File(shorter));
    EXPECT_EQ(r.code, LZERROR_BADVALUE) << "round " << round;
    EXPECT_LE(r.data.size(), shorter) << "round " << round;
  }
}

TEST(Expand, HeaderOnlyIsAnEmptyFile) {
  EXPECT_EQ(expand(SzddBuilder().File(0)).code, 0);
  // 0xFF announces eight literals, yet the input may end wherever a new item would begin; only the
  // stored length tells whether that was too early.
  Bytes controlOnly = SzddBuilder().File(0);
  controlOnly.push_back(0xFF);
  EXPECT_EQ(expand(controlOnly).code, 0) << "a control byte with no item after it ends the data";
}

// --- Anything that is not an SZDD file is copied unchanged.

TEST(Expand, CopiesOtherFilesUnchanged) {
  std::mt19937 rng(99);
  Bytes big(100000);
  for (auto& b : big) b = static_cast<std::uint8_t>(rng());
  Bytes magicButOne = SzddBuilder().Literals("abc").File(3);
  // Index 7 is the last byte of the magic, so seven matching bytes must still give a plain copy,
  // with those seven written out too.
  magicButOne[7] ^= 1;
  struct Case {
    const char* what;
    Bytes data;
  } cases[] = {
      {"empty file", {}},
      {"one byte", str("x")},
      {"the first seven bytes of the magic", Bytes{0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27}},
      {"a short text", str("Readme for Stardrift 3D\r\n")},
      {"a compressed file with one magic byte changed", magicButOne},
      {"random data larger than the buffers", big},
  };
  for (auto& c : cases) {
    // With reads of 1 or 5 the eight magic bytes arrive in pieces; a short read must not be taken
    // for a short file.
    for (std::int32_t chunk : {1 << 30, 1, 5}) {
      Result r = expand(c.data, chunk);
      EXPECT_EQ(r.code, static_cast<std::int32_t>(c.data.size()))
          << c.what << ", reads of " << chunk;
      EXPECT_EQ(r.data, c.data) << c.what << ", reads of " << chunk;
    }
  }
}

// --- Damaged files give an error, never a short or wrong file with success.

TEST(Expand, EveryCutOfACompressedFileIsAnError) {
  // The 15 items need two control bytes: 14 header bytes, 2 control bytes, 13 literals and two
  // matches of 2 bytes make 33 bytes, which expand to 35.
  SzddBuilder b;
  b.Literals("Stardrift").Match(0xFF0, 4).Literals(" 3D").Match(0xFF2, 18).Literal('!');
  Bytes full = b.File(0);
  Bytes expected = *ReferenceExpand(full);
  full = b.File(static_cast<std::uint32_t>(expected.size()));
  ASSERT_EQ(expand(full).data, expected);

  std::vector<std::size_t> inMatch;
  // A cut one byte after a match's start keeps half of its pair. Here those are lengths 26 and 31.
  for (std::size_t s : b.MatchStarts()) inMatch.push_back(s + 1);
  for (std::size_t len = 0; len < full.size(); ++len) {
    Bytes cut(full.begin(), full.begin() + static_cast<long>(len));
    std::int32_t code = expand(cut).code;
    std::int32_t want;
    if (len < 8) {
      want = static_cast<std::int32_t>(len);  // not even the magic: a plain file
    } else if (len < SzddBuilder::kHeader) {
      // The magic is complete, so the file counts as compressed and the rest of the header must be
      // there.
      want = LZERROR_READ;
    } else if (std::find(inMatch.begin(), inMatch.end(), len) != inMatch.end()) {
      want = LZERROR_READ;
    } else {
      // The data ends where an item could begin, so decoding stops without a read error and only
      // the comparison with the stored length shows the loss. A bare header of 14 bytes falls here
      // too.
      want = LZERROR_BADVALUE;
    }
    EXPECT_EQ(code, want) << "cut after " << len << " of " << full.size() << " bytes";
  }
}

TEST(Expand, DamagedHeadersAndLengthsAreErrors) {
  SzddBuilder abc = SzddBuilder().Literals("abc");
  Bytes trailing = abc.File(3);
  // The stored 3 is right for "abc", so only the bytes after it can cause the error.
  trailing.insert(trailing.end(), {0x01, 'd'});
  struct Case {
    const char* what;
    Bytes file;
    std::int32_t want;
  } cases[] = {
      {"mode 'B'", abc.File(3, 'B'), LZERROR_UNKNOWNALG},
      {"mode 0", abc.File(3, 0), LZERROR_UNKNOWNALG},
      {"stored length one too long", abc.File(4), LZERROR_BADVALUE},
      {"stored length one too short", abc.File(2), LZERROR_BADVALUE},
      {"stored length 0 with data", abc.File(0), LZERROR_BADVALUE},
      {"an item after the stored length", trailing, LZERROR_BADVALUE},
      {"a huge stored length", abc.File(0xFFFFFFFF), LZERROR_BADVALUE},
  };
  for (auto& c : cases) EXPECT_EQ(expand(c.file).code, c.want) << c.what;
}

// An output longer than its header says stops before any byte past the stated length.
TEST(Expand, WritesNothingPastTheStatedLength) {
  SzddBuilder b;
  // This would expand to 54000 bytes. The limit of 1000 falls inside the 56th match, since 55
  // matches give 990, so checking only between matches would write too much.
  for (int i = 0; i < 3000; ++i) b.Match(0xFF0, 18);
  Result r = expand(b.File(1000));
  EXPECT_EQ(r.code, LZERROR_BADVALUE);
  EXPECT_LE(r.data.size(), 1000u);
}

// --- Failing sources and sinks.

TEST(Expand, PassesOnStreamFailures) {
  Bytes compressed = SzddBuilder().Literals("Stardrift 3D Stardrift 3D").File(25);
  Bytes plain = str("Stardrift 3D");
  struct Case {
    const char* what;
    Bytes file;
    std::size_t failAt;
    std::int32_t error;
    std::int32_t want;
  } cases[] = {
      {"the source fails at once", compressed, 0, LZERROR_READ, LZERROR_READ},
      {"the source fails in the data", compressed, 20, LZERROR_READ, LZERROR_READ},
      {"the source fails in a plain file", plain, 4, LZERROR_READ, LZERROR_READ},
      {"a bad input handle is passed on", compressed, 0, LZERROR_BADINHANDLE, LZERROR_BADINHANDLE},
      {"an unknown negative is a read error", compressed, 3, -42, LZERROR_READ},
  };
  // A failure must not pass for the end of input: the plain file that fails at byte 4 would
  // otherwise look like a complete four-byte file. Codes outside the known set, such as -42,
  // become LZERROR_READ.
  for (auto& c : cases) {
    MemorySource src(c.file);
    src.FailAfter(c.failAt, c.error);
    MemorySink sink;
    EXPECT_EQ(Copy(src, sink), c.want) << c.what;
  }
}

TEST(Expand, PassesOnSinkFailures) {
  Bytes text(50000, 'x');
  SzddBuilder b;
  b.Literal('x');
  // The runs expand to 49987 bytes from a file of under 6000, so a capacity of 30000 is reached
  // only if expanded bytes are what the sink receives.
  for (int i = 0; i < 2777; ++i) b.Match(0xFF0, 18);
  Bytes runs = b.File(1 + 2777 * 18);
  struct Case {
    const char* what;
    Bytes file;
    std::size_t capacity;
    std::int32_t error;
    std::int32_t want;
  } cases[] = {
      {"full at once, compressed", runs, 0, LZERROR_WRITE, LZERROR_WRITE},
      {"full part way, compressed", runs, 30000, LZERROR_WRITE, LZERROR_WRITE},
      {"full part way, plain", text, 30000, LZERROR_WRITE, LZERROR_WRITE},
      {"a bad output handle is passed on", runs, 0, LZERROR_BADOUTHANDLE, LZERROR_BADOUTHANDLE},
      {"an unknown negative is a write error", text, 0, -100, LZERROR_WRITE},
  };
  for (auto& c : cases) {
    MemorySource src(c.file);
    MemorySink sink(c.capacity, c.error);
    EXPECT_EQ(Copy(src, sink), c.want) << c.what;
  }
}

// Counts past what a 32-bit result can hold stay non-negative: the file was written.
TEST(Expand, ResultSaturatesForHugeFiles) {
  class Zeros : public Source {
   public:
    // Makes the data up on demand, so no 2 GB buffer is needed. 'z' cannot begin the magic, which
    // sends the file down the plain copy path; once left_ is 0 the read returns 0, the end of
    // input.
    std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
      std::uint64_t take = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), left_);
      std::memset(buf, 'z', static_cast<std::size_t>(take));
      left_ -= take;
      return static_cast<std::int32_t>(take);
    }

   private:
    std::uint64_t left_ = (static_cast<std::uint64_t>(1) << 31) + 12345;
  } src;
  class Discard : public Sink {
   public:
    // 0 means success, not that no bytes were taken.
    std::int32_t Write(const std::uint8_t*, std::int32_t) override { return 0; }
  } sink;
  // 2147483648 + 12345 cast to 32 bits would be -2147471303, which a caller would read as an
  // error.
  EXPECT_EQ(Copy(src, sink), INT32_MAX);
}

}  // namespace
}  // namespace lz::test
