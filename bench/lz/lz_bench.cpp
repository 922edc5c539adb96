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

using Bytes = std::vector<uint8_t>;

class MemorySource : public lz::Source {
 public:
  explicit MemorySource(const Bytes& data) : data_(data) {}
  int32_t Read(uint8_t* buf, int32_t n) override {
    size_t take = std::min(size_t(n), data_.size() - pos_);
    std::memcpy(buf, data_.data() + pos_, take);
    pos_ += take;
    return int32_t(take);
  }

 private:
  const Bytes& data_;
  size_t pos_ = 0;
};

// Counts what it is given, as a file write would receive it, and keeps nothing.
class CountingSink : public lz::Sink {
 public:
  int32_t Write(const uint8_t* buf, int32_t n) override {
    benchmark::DoNotOptimize(buf);
    written += uint64_t(n);
    return 0;
  }
  uint64_t written = 0;
};

// libmspack reads and writes through a table of functions; these serve the compressed
// bytes from memory and count the output, as the sinks above do.
struct MemFile {
  const Bytes* data = nullptr;
  size_t pos = 0;
  uint64_t written = 0;
};

MemFile g_in, g_out;

mspack_file* MemOpen(mspack_system*, const char* name, int mode) {
  MemFile* f = mode == MSPACK_SYS_OPEN_READ ? &g_in : &g_out;
  (void)name;
  f->pos = 0;
  f->written = 0;
  return reinterpret_cast<mspack_file*>(f);
}
void MemClose(mspack_file*) {}
int MemRead(mspack_file* file, void* buf, int n) {
  auto* f = reinterpret_cast<MemFile*>(file);
  size_t take = std::min(size_t(n), f->data->size() - f->pos);
  std::memcpy(buf, f->data->data() + f->pos, take);
  f->pos += take;
  return int(take);
}
int MemWrite(mspack_file* file, void* buf, int n) {
  benchmark::DoNotOptimize(buf);
  reinterpret_cast<MemFile*>(file)->written += uint64_t(n);
  return n;
}
int MemSeek(mspack_file* file, off_t offset, int mode) {
  auto* f = reinterpret_cast<MemFile*>(file);
  off_t base = mode == MSPACK_SYS_SEEK_START ? 0
               : mode == MSPACK_SYS_SEEK_CUR ? off_t(f->pos)
                                             : off_t(f->data->size());
  if (base + offset < 0 || size_t(base + offset) > f->data->size()) return -1;
  f->pos = size_t(base + offset);
  return 0;
}
off_t MemTell(mspack_file* file) {
  return off_t(reinterpret_cast<MemFile*>(file)->pos);
}
void MemMessage(mspack_file*, const char*, ...) {}
void* MemAlloc(mspack_system*, size_t n) {
  return std::malloc(n);
}
void MemFree(void* p) {
  std::free(p);
}
void MemCopy(void* src, void* dst, size_t n) {
  std::memmove(dst, src, n);
}

mspack_system g_mem_system = {MemOpen,    MemClose, MemRead, MemWrite, MemSeek, MemTell,
                              MemMessage, MemAlloc, MemFree, MemCopy,  nullptr};

Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

Bytes Pack(const Bytes& data) {
  MemorySource src(data);
  struct Keep : lz::Sink {
    int32_t Write(const uint8_t* buf, int32_t n) override {
      out.insert(out.end(), buf, buf + n);
      return 0;
    }
    Bytes out;
  } sink;
  if (lz::Compress(src, sink, uint32_t(data.size()), 0) < 0) std::abort();
  return sink.out;
}

struct Sample {
  std::string name;
  Bytes plain;
  Bytes packed;
  std::string packed_path;  // the packed bytes as a file
  std::string out_path;
};

void ExpandOurs(benchmark::State& state, const Sample* s) {
  for (auto _ : state) {
    MemorySource src(s->packed);
    CountingSink sink;
    if (lz::Copy(src, sink) != int32_t(s->plain.size())) state.SkipWithError("expansion failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->plain.size()));
}

void ExpandMspack(benchmark::State& state, const Sample* s) {
  msszdd_decompressor* d = mspack_create_szdd_decompressor(&g_mem_system);
  g_in.data = &s->packed;
  for (auto _ : state) {
    msszddd_header* h = d->open(d, "in");
    if (!h || d->extract(d, h, "out") != MSPACK_ERR_OK || g_out.written != s->plain.size())
      state.SkipWithError("libmspack failed");
    if (h) d->close(d, h);
  }
  mspack_destroy_szdd_decompressor(d);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->plain.size()));
}

// Each run writes a new file, as an installation does; removing the last one is not timed.
void NewOutput(benchmark::State& state, const Sample* s) {
  state.PauseTiming();
  ::unlink(s->out_path.c_str());
  state.ResumeTiming();
}

void ExpandFileOurs(benchmark::State& state, const Sample* s) {
  for (auto _ : state) {
    NewOutput(state, s);
    int in = ::open(s->packed_path.c_str(), O_RDONLY);
    int out = ::open(s->out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (lz::CopyFd(in, out) != int32_t(s->plain.size())) state.SkipWithError("expansion failed");
    ::close(in);
    ::close(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->plain.size()));
}

void ExpandFileMspack(benchmark::State& state, const Sample* s) {
  msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
  for (auto _ : state) {
    NewOutput(state, s);
    msszddd_header* h = d->open(d, s->packed_path.c_str());
    if (!h || d->extract(d, h, s->out_path.c_str()) != MSPACK_ERR_OK)
      state.SkipWithError("libmspack failed");
    if (h) d->close(d, h);
  }
  mspack_destroy_szdd_decompressor(d);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->plain.size()));
}

void CompressOurs(benchmark::State& state, const Sample* s) {
  uint64_t out = 0;
  for (auto _ : state) {
    MemorySource src(s->plain);
    CountingSink sink;
    if (lz::Compress(src, sink, uint32_t(s->plain.size()), 0) < 0)
      state.SkipWithError("compression failed");
    out = sink.written;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->plain.size()));
  state.counters["packed_bytes"] = double(out);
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
  static std::vector<Sample> samples;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  samples.reserve(files.size());
  for (auto& p : files) {
    Bytes plain = ReadFile(p);
    std::string name = p.filename().string();
    std::filesystem::path packed_path = std::filesystem::path(work) / (name + ".sz");
    std::filesystem::path out_path = std::filesystem::path(work) / (name + ".out");
    Bytes packed = Pack(plain);
    std::ofstream(packed_path, std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    samples.push_back({name, plain, packed, packed_path.string(), out_path.string()});
  }
  for (const Sample& s : samples) {
    benchmark::RegisterBenchmark(("expand/ours/" + s.name).c_str(), ExpandOurs, &s)->UseRealTime();
    benchmark::RegisterBenchmark(("expand/libmspack/" + s.name).c_str(), ExpandMspack, &s)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("expand-file/ours/" + s.name).c_str(), ExpandFileOurs, &s)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("expand-file/libmspack/" + s.name).c_str(), ExpandFileMspack, &s)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("compress/ours/" + s.name).c_str(), CompressOurs, &s)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
