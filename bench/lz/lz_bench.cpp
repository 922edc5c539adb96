// Expansion and compression throughput on the benchmark corpus: ours against libmspack's
// SZDD decoder on the same compressed bytes, in memory (the decoders alone) and file to
// file (each with its own file layer: ours on descriptors, libmspack's default). The
// corpus directory comes from LZ_BENCH_CORPUS, and a directory for files from
// LZ_BENCH_WORK; each corpus file gives one benchmark of each kind.
#include <benchmark/benchmark.h>
#include <mspack.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "lz/lz.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds a reference to the bytes, not a copy, so the vector must outlive the source.
class MemorySource : public lz::Source {
 public:
  explicit MemorySource(const Bytes& data) : data_(data) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
    // The last read is cut to what is left: with 10 bytes left and n = 16 it copies 10, and the
    // next call returns 0.
    std::size_t take = std::min(static_cast<std::size_t>(n), data_.size() - pos_);
    std::memcpy(buf, data_.data() + pos_, take);
    pos_ += take;
    return static_cast<std::int32_t>(take);
  }

 private:
  const Bytes& data_;
  std::size_t pos_ = 0;
};

// Counts what it is given, as a file write would receive it, and keeps nothing.
class CountingSink : public lz::Sink {
 public:
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    // Nothing here reads the bytes, so this keeps the compiler from dropping the work that
    // produced them.
    benchmark::DoNotOptimize(buf);
    written += static_cast<std::uint64_t>(n);
    // Success is 0 here, not a byte count; memWrite below has to return n instead.
    return 0;
  }
  std::uint64_t written = 0;
};

// libmspack reads and writes through a table of functions; these serve the compressed
// bytes from memory and count the output, as the sinks above do.
struct MemFile {
  // Set on memIn alone, by expandMspack. In memOut it stays null, so memRead and memSeek are for
  // the input only.
  const Bytes* data = nullptr;
  std::size_t pos = 0;
  std::uint64_t written = 0;
};

// One input and one output for the whole process, so only one file can be in use in each direction
// at a time.
MemFile memIn, memOut;

// The mode alone picks the file. Each open rewinds it and clears its count, so after an extract
// memOut.written holds the bytes of that iteration only.
mspack_file* memOpen(mspack_system*, const char* name, int mode) {
  MemFile* f = mode == MSPACK_SYS_OPEN_READ ? &memIn : &memOut;
  (void)name;
  f->pos = 0;
  f->written = 0;
  return reinterpret_cast<mspack_file*>(f);
}
// Leaves the MemFile untouched, so the output count can still be read once libmspack has closed
// the file.
void memClose(mspack_file*) {}
int memRead(mspack_file* file, void* buf, int n) {
  auto* f = reinterpret_cast<MemFile*>(file);
  std::size_t take = std::min(static_cast<std::size_t>(n), f->data->size() - f->pos);
  std::memcpy(buf, f->data->data() + f->pos, take);
  f->pos += take;
  return static_cast<int>(take);
}
int memWrite(mspack_file* file, void* buf, int n) {
  benchmark::DoNotOptimize(buf);
  reinterpret_cast<MemFile*>(file)->written += static_cast<std::uint64_t>(n);
  return n;
}
// Finds the base (start, current position or end), then checks the target before moving. In 100
// bytes, -10 from the end gives 90. Position 100, the end itself, is allowed; 101 returns -1 and
// leaves pos alone.
int memSeek(mspack_file* file, off_t offset, int mode) {
  auto* f = reinterpret_cast<MemFile*>(file);
  off_t base = mode == MSPACK_SYS_SEEK_START ? 0
               : mode == MSPACK_SYS_SEEK_CUR ? off_t(f->pos)
                                             : off_t(f->data->size());
  if (base + offset < 0 || static_cast<std::size_t>(base + offset) > f->data->size()) return -1;
  f->pos = static_cast<std::size_t>(base + offset);
  return 0;
}
off_t memTell(mspack_file* file) {
  return off_t(reinterpret_cast<MemFile*>(file)->pos);
}
// Messages are dropped; expandMspack learns of a failure from the null header or the error code.
void memMessage(mspack_file*, const char*, ...) {}
void* memAlloc(mspack_system*, std::size_t n) {
  return std::malloc(n);
}
void memFree(void* p) {
  std::free(p);
}
// libmspack passes the source first, the reverse of memmove.
void memCopy(void* src, void* dst, std::size_t n) {
  std::memmove(dst, src, n);
}

// Filled by position, so the order must follow the members of mspack_system; the last one has to
// be null.
mspack_system memSystem = {memOpen,    memClose, memRead, memWrite, memSeek, memTell,
                           memMessage, memAlloc, memFree, memCopy,  nullptr};

Bytes readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Runs while the samples are prepared, with no benchmark state to report a failure to, so it
// aborts.
Bytes pack(const Bytes& data) {
  MemorySource src(data);
  struct Keep : lz::Sink {
    std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
      out.insert(out.end(), buf, buf + n);
      return 0;
    }
    Bytes out;
  } sink;
  if (lz::Compress(src, sink, static_cast<std::uint32_t>(data.size()), 0) < 0) std::abort();
  return sink.out;
}

// `packed` and the file at packedPath hold the same bytes, so the memory and file benchmarks
// expand the same input.
struct Sample {
  std::string name;
  Bytes plain;
  Bytes packed;
  std::string packedPath;  // the packed bytes as a file
  std::string outPath;
};

// The source is used up by one expansion, so each iteration makes a new one. Comparing the result
// with the plain size makes a short expansion count as a failure too.
void expandOurs(benchmark::State& state, const Sample* s) {
  for (auto _ : state) {
    MemorySource src(s->packed);
    CountingSink sink;
    if (lz::Copy(src, sink) != static_cast<std::int32_t>(s->plain.size()))
      state.SkipWithError("expansion failed");
  }
  // The rate counts expanded bytes, not packed ones: 1000 bytes packed into 600 count as 1000 per
  // iteration. That keeps the two decoders comparable.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(s->plain.size()));
}

// One decompressor serves all iterations, so creating it is not timed, while open, extract and
// close are.
void expandMspack(benchmark::State& state, const Sample* s) {
  msszdd_decompressor* d = mspack_create_szdd_decompressor(&memSystem);
  memIn.data = &s->packed;
  for (auto _ : state) {
    // memOpen ignores these names; they only fill the parameters.
    msszddd_header* h = d->open(d, "in");
    if (!h || d->extract(d, h, "out") != MSPACK_ERR_OK || memOut.written != s->plain.size())
      state.SkipWithError("libmspack failed");
    if (h) d->close(d, h);
  }
  mspack_destroy_szdd_decompressor(d);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(s->plain.size()));
}

// Each run writes a new file, as an installation does; removing the last one is not timed.
void newOutput(benchmark::State& state, const Sample* s) {
  state.PauseTiming();
  ::unlink(s->outPath.c_str());
  state.ResumeTiming();
}

// Opening and closing both files is inside the timed part, as it is in expandFileMspack, where
// libmspack does it.
void expandFileOurs(benchmark::State& state, const Sample* s) {
  for (auto _ : state) {
    newOutput(state, s);
    int in = ::open(s->packedPath.c_str(), O_RDONLY);
    int out = ::open(s->outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (lz::CopyFd(in, out) != static_cast<std::int32_t>(s->plain.size()))
      state.SkipWithError("expansion failed");
    ::close(in);
    ::close(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(s->plain.size()));
}

void expandFileMspack(benchmark::State& state, const Sample* s) {
  // With a null system libmspack uses its own default file functions in place of memSystem.
  msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
  for (auto _ : state) {
    newOutput(state, s);
    msszddd_header* h = d->open(d, s->packedPath.c_str());
    if (!h || d->extract(d, h, s->outPath.c_str()) != MSPACK_ERR_OK)
      state.SkipWithError("libmspack failed");
    if (h) d->close(d, h);
  }
  mspack_destroy_szdd_decompressor(d);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(s->plain.size()));
}

void compressOurs(benchmark::State& state, const Sample* s) {
  // Lives outside the loop because each sink ends with its iteration; the last size is reported
  // beside the speed, so a change that gains speed by packing worse shows.
  std::uint64_t out = 0;
  for (auto _ : state) {
    MemorySource src(s->plain);
    CountingSink sink;
    if (lz::Compress(src, sink, static_cast<std::uint32_t>(s->plain.size()), 0) < 0)
      state.SkipWithError("compression failed");
    out = sink.written;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(s->plain.size()));
  state.counters["packed_bytes"] = static_cast<double>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const char* dir = std::getenv("LZ_BENCH_CORPUS");
  const char* work = std::getenv("LZ_BENCH_WORK");
  if (!dir || !work) {
    std::fprintf(stderr,
                 "lz_bench: set LZ_BENCH_CORPUS to the corpus and LZ_BENCH_WORK to a "
                 "directory for files\n");
    return 2;
  }
  // The benchmarks keep pointers to these elements, so the vector must not grow once registration
  // begins. That is why it is filled in a loop of its own first.
  static std::vector<Sample> samples;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the benchmarks in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  samples.reserve(files.size());
  for (auto& p : files) {
    Bytes plain = readFile(p);
    std::string name = p.filename().string();
    std::filesystem::path packedPath = std::filesystem::path(work) / (name + ".sz");
    std::filesystem::path outPath = std::filesystem::path(work) / (name + ".out");
    Bytes packed = pack(plain);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // benchmark opens it.
    std::ofstream(packedPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    samples.push_back({name, plain, packed, packedPath.string(), outPath.string()});
  }
  for (const Sample& s : samples) {
    // Real time makes the rates count waiting on files as well as processor time; the memory
    // benchmarks use it too, so all the figures are on one scale.
    benchmark::RegisterBenchmark(("expand/ours/" + s.name).c_str(), expandOurs, &s)->UseRealTime();
    benchmark::RegisterBenchmark(("expand/libmspack/" + s.name).c_str(), expandMspack, &s)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("expand-file/ours/" + s.name).c_str(), expandFileOurs, &s)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("expand-file/libmspack/" + s.name).c_str(), expandFileMspack, &s)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("compress/ours/" + s.name).c_str(), compressOurs, &s)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
