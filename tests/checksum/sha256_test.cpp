#include "checksum/sha256.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

namespace checksum {
namespace {

// Every digest test runs once per engine: the portable code forced, then the processor's SHA
// instructions where it has them.
class Sha256Engines : public ::testing::TestWithParam<Sha256Engine> {
 protected:
  // A skip here leaves out the test body, but TearDown still runs.
  void SetUp() override {
    if (!Sha256EngineAvailable(GetParam()))
      GTEST_SKIP() << "this processor has no SHA instructions";
    UseSha256Engine(GetParam());
  }
  void TearDown() override { UseSha256Engine(best_); }

 private:
  // Read while the fixture is constructed, which is before SetUp switches engines, so it holds the
  // choice to restore.
  Sha256Engine best_ = CurrentSha256Engine();
};

// The last argument gives the tests readable suffixes in place of the index.
INSTANTIATE_TEST_SUITE_P(Engines, Sha256Engines,
                         ::testing::Values(Sha256Engine::kPortable, Sha256Engine::kShaInstructions),
                         [](const auto& info) {
                           return info.param == Sha256Engine::kPortable ? "Portable"
                                                                        : "ShaInstructions";
                         });

// The examples of FIPS 180-2 (appendix B) and NIST's further SHA-256 examples.
TEST_P(Sha256Engines, StandardExamples) {
  struct Case {
    std::string message;
    const char* digest;
    const char* what;
  };
  const Case cases[] = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "one block"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
       "448 bits: the padding needs a second block"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0", "a million 'a'"},
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "empty"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1", "896 bits"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHex(Sha256Of(c.message)), c.digest) << c.what;
}

// Every way of cutting the data into pieces gives the one digest.
TEST_P(Sha256Engines, PiecesOfAnySizeGiveTheSameDigest) {
  std::mt19937 rng(7);
  std::string data(5000, '\0');
  for (char& c : data) c = static_cast<char>(rng());
  const std::string whole = ToHex(Sha256Of(data));
  for (std::size_t piece : {1, 3, 55, 56, 63, 64, 65, 127, 4999}) {
    Sha256 hash;
    for (std::size_t at = 0; at < data.size(); at += piece) hash.Update(data.substr(at, piece));
    EXPECT_EQ(ToHex(hash.Finish()), whole) << "pieces of " << piece;
  }
  Sha256 hash;
  for (std::size_t at = 0; at < data.size();) {
    std::size_t n = std::min<std::size_t>(rng() % 200, data.size() - at);
    hash.Update(data.data() + at, n);
    at += n;
  }
  EXPECT_EQ(ToHex(hash.Finish()), whole) << "pieces of random sizes, empty ones among them";
  hash.Update("abc");
  EXPECT_EQ(ToHex(hash.Finish()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")
      << "Finish starts the next digest afresh";
}

// Puts the data in a temporary file and keeps the first 64 characters the command prints, which
// are the digest. A failure gives a string that equals no digest, so the comparison fails instead
// of passing unnoticed.
std::string sha256sum(const std::string& data) {
  char path[] = "/tmp/sha256-test-XXXXXX";
  // mkstemp writes the real name over the X's, so `path` has to be a writable array.
  int fd = mkstemp(path);
  if (fd < 0 || write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return "";
  close(fd);
  std::string command = std::string(SHA256SUM) + " " + path;
  FILE* pipe = popen(command.c_str(), "r");
  char line[128] = {};
  if (pipe && !fgets(line, sizeof line, pipe)) line[0] = '\0';
  // pclose waits for the command to end, so the file is removed only after it has been read.
  if (pipe) pclose(pipe);
  unlink(path);
  return std::string(line).substr(0, 64);
}

// Around the lengths where the padding changes shape, against an independent implementation.
TEST_P(Sha256Engines, PaddingBoundariesAgreeWithSha256sum) {
  std::string data;
  for (std::size_t length = 0; length <= 130; ++length) {
    EXPECT_EQ(ToHex(Sha256Of(data)), sha256sum(data)) << length << " bytes";
    data += static_cast<char>(0xA5 ^ length);
  }
  std::mt19937 rng(19);
  std::string large(3 * 65536 + 77, '\0');
  for (char& c : large) c = static_cast<char>(rng());
  EXPECT_EQ(ToHex(Sha256Of(large)), sha256sum(large)) << "thousands of blocks in one call";
}

TEST(Sha256Hex, DigitsBothWays) {
  Sha256Digest digest = Sha256Of("abc");
  Sha256Digest back{};
  std::string hex = ToHex(digest);
  EXPECT_TRUE(FromHex(hex, back));
  EXPECT_EQ(back, digest);
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(FromHex(upper, back)) << "upper case";
  EXPECT_EQ(back, digest);
  // A digest is 32 bytes, so exactly 64 digits are accepted. The last case keeps that length, so
  // only the "g" can be the reason for refusing it.
  EXPECT_FALSE(FromHex(hex.substr(1), back)) << "63 digits";
  EXPECT_FALSE(FromHex(hex + "0", back)) << "65 digits";
  EXPECT_FALSE(FromHex("g" + hex.substr(1), back)) << "not a digit";
}

}  // namespace
}  // namespace checksum
