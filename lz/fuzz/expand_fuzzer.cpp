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

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "expand_fuzzer: %s\n", what);
  std::abort();
}

bool IsSzdd(const Bytes& in) {
  return in.size() >= size_t(lz::szdd::kMagicSize) &&
         std::memcmp(in.data(), lz::szdd::kMagic, lz::szdd::kMagicSize) == 0;
}

void CheckExpand(const Bytes& in, int32_t chunk) {
  lz::test::MemorySource src(in, chunk);
  lz::test::MemorySink sink;
  int32_t r = lz::Copy(src, sink);
  if (IsSzdd(in) && in.size() >= size_t(lz::szdd::kHeaderSize)) {
    Check(sink.data.size() <= lz::szdd::ReadLe32(in.data() + lz::szdd::kLengthOffset),
          "bytes past the header's length were written");
  }
  if (r < 0) {
    Check(r == lz::LZERROR_READ || r == lz::LZERROR_BADVALUE || r == lz::LZERROR_UNKNOWNALG,
          "an error code the data cannot cause");
    return;
  }
  Check(size_t(r) == sink.data.size(), "the result is not the number of bytes written");
  if (!IsSzdd(in)) {
    Check(sink.data == in, "a plain file did not come out unchanged");
    return;
  }
  Check(in.size() >= size_t(lz::szdd::kHeaderSize) && in[lz::szdd::kModeOffset] == 'A',
        "success on a damaged header");
  Check(sink.data.size() == lz::szdd::ReadLe32(in.data() + lz::szdd::kLengthOffset),
        "success with a length other than the header's");
  auto ref = lz::test::ReferenceExpand(in);
  Check(ref.has_value() && *ref == sink.data, "success with data the plain decoder disagrees with");
}

void CheckRoundTrip(const Bytes& in) {
  lz::test::MemorySource src(in);
  lz::test::MemorySink packed;
  int32_t r = lz::Compress(src, packed, uint32_t(in.size()), 'x');
  Check(r >= 0 && size_t(r) == packed.data.size(), "compression failed");
  lz::test::MemorySource back_src(packed.data);
  lz::test::MemorySink back;
  Check(lz::Copy(back_src, back) == int32_t(in.size()) && back.data == in,
        "a compressed file did not expand back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, data + size);
  CheckExpand(in, 1 << 30);
  CheckExpand(in, int32_t(size % 7) + 1);
  CheckRoundTrip(in);
  return 0;
}
