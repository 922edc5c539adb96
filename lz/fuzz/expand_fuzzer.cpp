// Fuzz target: any bytes given to the expander, whole and in small reads. A non-negative
// result must be exactly the data a plain ring-buffer decoder makes, of the header's
// length; anything that is not an SZDD file must come out unchanged. The same bytes are
// also compressed and must expand back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lz/lz.h"
#include "lz/szdd_format.h"
#include "tests/lz/memory_streams.h"
#include "tests/lz/reference_decoder.h"

namespace {

using lz::test::Bytes;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "expand_fuzzer: %s\n", what);
  std::abort();
}

bool isSzdd(const Bytes& in) {
  return in.size() >= static_cast<std::size_t>(lz::szdd::kMagicSize) &&
         std::memcmp(in.data(), lz::szdd::kMagic, lz::szdd::kMagicSize) == 0;
}

void checkExpand(const Bytes& in, std::int32_t chunk) {
  lz::test::MemorySource src(in, chunk);
  lz::test::MemorySink sink;
  std::int32_t r = lz::Copy(src, sink);
  if (isSzdd(in) && in.size() >= static_cast<std::size_t>(lz::szdd::kHeaderSize)) {
    check(sink.data.size() <= lz::szdd::ReadLe32(in.data() + lz::szdd::kLengthOffset),
          "bytes past the header's length were written");
  }
  if (r < 0) {
    check(r == lz::LZERROR_READ || r == lz::LZERROR_BADVALUE || r == lz::LZERROR_UNKNOWNALG,
          "an error code the data cannot cause");
    return;
  }
  check(static_cast<std::size_t>(r) == sink.data.size(),
        "the result is not the number of bytes written");
  if (!isSzdd(in)) {
    check(sink.data == in, "a plain file did not come out unchanged");
    return;
  }
  check(in.size() >= static_cast<std::size_t>(lz::szdd::kHeaderSize) &&
            in[lz::szdd::kModeOffset] == 'A',
        "success on a damaged header");
  check(sink.data.size() == lz::szdd::ReadLe32(in.data() + lz::szdd::kLengthOffset),
        "success with a length other than the header's");
  auto ref = lz::test::ReferenceExpand(in);
  check(ref.has_value() && *ref == sink.data, "success with data the plain decoder disagrees with");
}

void checkRoundTrip(const Bytes& in) {
  lz::test::MemorySource src(in);
  lz::test::MemorySink packed;
  std::int32_t r = lz::Compress(src, packed, static_cast<std::uint32_t>(in.size()), 'x');
  check(r >= 0 && static_cast<std::size_t>(r) == packed.data.size(), "compression failed");
  lz::test::MemorySource backSrc(packed.data);
  lz::test::MemorySink back;
  check(lz::Copy(backSrc, back) == static_cast<std::int32_t>(in.size()) && back.data == in,
        "a compressed file did not expand back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, data + size);
  checkExpand(in, 1 << 30);
  checkExpand(in, static_cast<std::int32_t>(size % 7) + 1);
  checkRoundTrip(in);
  return 0;
}
