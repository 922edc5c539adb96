// Files compressed by Debian's mscompress, an independent maker of the format, expand to
// exactly what was compressed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "lz/lz.h"
#include "temp_dir.h"
#include "test_data.h"

namespace lz::test {
namespace {

// mscompress names its output NAME_; on the medium the '_' takes the place of the last
// character, as the fixtures do.
std::filesystem::path msCompress(const TempDir& dir, const Bytes& data) {
  WriteFile(dir / "file.bin", data);
  if (!Shell("cd " + Quote(dir.Path()) + " && " MSCOMPRESS " file.bin")) return {};
  std::filesystem::rename(dir / "file.bin_", dir / "file.bi_");
  return dir / "file.bi_";
}

std::int32_t ExpandFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::int32_t r = CopyFd(in, out);
  ::close(in);
  ::close(out);
  return r;
}

void expectRoundTrip(Kind kind, std::size_t size) {
  TempDir dir;
  Bytes data = Generate(kind, size, static_cast<std::uint32_t>(size));
  auto packed = msCompress(dir, data);
  ASSERT_FALSE(packed.empty()) << "mscompress failed";
  EXPECT_EQ(ExpandFile(packed, dir / "file.bin.out"), static_cast<std::int32_t>(size))
      << KindName(kind) << ", " << size << " bytes";
  EXPECT_TRUE(ReadFile(dir / "file.bin.out") == data) << KindName(kind) << ", " << size << " bytes";
}

// Sizes around the window and its multiples, where the window wraps and the writing
// position meets the first positions again. (mscompress writes wrong data for files of
// fewer than 16 bytes; see below.)
TEST(MsCompressFixtures, ExpandByteIdentical) {
  for (Kind kind : {Kind::kOneByte, Kind::kRandom, Kind::kText, Kind::kMixed}) {
    for (std::size_t size : {16, 17, 100, 4095, 4096, 4097, 8191, 8192, 8193, 12289, 65536}) {
      expectRoundTrip(kind, size);
    }
  }
}

TEST(MsCompressFixtures, SeveralMegabytesExpandByteIdentical) {
  expectRoundTrip(Kind::kMixed, 2 * 1024 * 1024 + 3);
}

// mscompress compresses an empty file to a header of length 0 followed by one literal
// byte: other expanders give a one-byte file; the length check catches it.
TEST(MsCompressFixtures, TheirEmptyFileHoldsAByteTooManyAndIsRejected) {
  TempDir dir;
  auto packed = msCompress(dir, {});
  ASSERT_FALSE(packed.empty());
  EXPECT_EQ(ExpandFile(packed, dir / "out"), LZERROR_BADVALUE);
}

}  // namespace
}  // namespace lz::test
