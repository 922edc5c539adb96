// Fuzz target: the compressor on its own and shared out among workers. The first byte gives the
// number of workers (1 to 8) and the order their tasks run in, the second how many copies of
// the rest make the input (1 to 32, each with one byte changed, so that matches reach across
// the edges of the parallel run's segments and rounds), and the third how small the reads are.
// Every way must write the single pass's file byte for byte, and it must expand back to the
// input with our expander and with a plain ring-buffer decoder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lz/lz.h"
#include "tests/lz/in_turn_workers.h"
#include "tests/lz/memory_streams.h"
#include "tests/lz/reference_decoder.h"

namespace {

using lz::test::Bytes;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "compress_fuzzer: %s\n", what);
  std::abort();
}

Bytes packed(const Bytes& data, std::int32_t chunk, lz::Workers* workers) {
  lz::test::MemorySource src(data, chunk);
  lz::test::MemorySink sink;
  auto length = static_cast<std::uint32_t>(data.size());
  std::int32_t r = workers ? lz::Compress(src, sink, length, 'x', *workers)
                           : lz::Compress(src, sink, length, 'x');
  check(r >= 0 && static_cast<std::size_t>(r) == sink.data.size(), "compression failed");
  return sink.data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  int width = 1 + (data[0] & 7);
  bool backwards = (data[0] & 8) != 0;
  int copies = 1 + data[1] % 32;
  std::int32_t chunk = data[2] == 0 ? 1 << 30 : data[2];
  Bytes piece(data + 3, data + size);
  Bytes in;
  for (int k = 0; k < copies; ++k) {
    in.insert(in.end(), piece.begin(), piece.end());
    if (!piece.empty()) ++in[in.size() - 1 - static_cast<std::size_t>(k) % piece.size()];
  }
  Bytes single = packed(in, chunk, nullptr);
  lz::test::InTurn workers(width, backwards);
  check(packed(in, chunk, &workers) == single, "the workers' file differs from the single pass's");
  lz::test::MemorySource src(single);
  lz::test::MemorySink back;
  check(lz::Copy(src, back) == static_cast<std::int32_t>(in.size()) && back.data == in,
        "a compressed file did not expand back");
  auto ref = lz::test::ReferenceExpand(single);
  check(ref.has_value() && *ref == in, "the plain decoder reads the file otherwise");
  return 0;
}
