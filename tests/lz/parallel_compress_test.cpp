// The compressor on several threads writes the single pass's file byte for byte, whatever the
// number of workers and the order its tasks run in, and fails as the single pass does.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "in_turn_workers.h"
#include "lz/lz.h"
#include "memory_streams.h"
#include "test_data.h"

namespace lz::test {
namespace {

// Runs the tasks on `width` threads of its own, each taking the next task left.
class OnThreads : public Workers {
 public:
  explicit OnThreads(int width) : width_(width) {}
  int Width() const override { return width_; }
  void Run(int count, const std::function<void(int)>& task) override {
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < width_; ++t) {
      threads.emplace_back([&] {
        for (int i; (i = next++) < count;) task(i);
      });
    }
    for (std::thread& t : threads) t.join();
  }

 private:
  int width_;
};

// Rows of a picture that change a little from one to the next: matches a row back, across
// every edge between the parallel run's pieces of work.
Bytes slowRows(std::size_t size) {
  Bytes row = Generate(Kind::kRandom, 640, 9);
  Bytes out;
  std::uint32_t state = 1;
  while (out.size() < size) {
    for (int k = 0; k < 8; ++k) {
      state = state * 1103515245u + 12345u;
      row[(state >> 8) % row.size()] += 1;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  out.resize(size);
  return out;
}

// Rows of one value with a byte of noise every 8 to 14, the value changing every 50 rows: runs
// whose every position has long chains of candidates, across every edge.
Bytes flatRowsWithNoise(std::size_t size) {
  Bytes out;
  std::uint32_t state = 7;
  for (std::size_t y = 0; out.size() < size; ++y) {
    Bytes row(640, static_cast<std::uint8_t>(y / 50));
    for (std::size_t x = 0; x < row.size(); x += 8 + (state >> 16) % 7) {
      state = state * 1103515245u + 12345u;
      row[x] = static_cast<std::uint8_t>(state >> 24);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  out.resize(size);
  return out;
}

Bytes packed(const Bytes& data, Workers* workers, std::int32_t* result) {
  MemorySource src(data, 70000);
  MemorySink sink;
  auto length = static_cast<std::uint32_t>(data.size());
  *result = workers ? Compress(src, sink, length, 'x', *workers) : Compress(src, sink, length, 'x');
  return sink.data;
}

TEST(ParallelCompress, WritesTheSinglePassFileForAnyWorkersAndOrder) {
  constexpr std::size_t kPiece = 64 * 1024;  // the blocks one task parses
  // A first round of a piece for each worker, then rounds of eight pieces for each; a round's
  // last piece is parsed only with a match's worth (18 bytes) after it, or at the input's end.
  struct Sample {
    std::string what;
    Bytes data;
  } samples[] = {
      {"empty", {}},
      {"one byte", ToBytes("x")},
      {"slow rows, one piece less a byte", slowRows(kPiece - 1)},
      {"slow rows, one piece", slowRows(kPiece)},
      {"slow rows, one piece and a byte", slowRows(kPiece + 1)},
      {"slow rows, two rounds of one worker and 17 bytes", slowRows(9 * kPiece + 17)},
      {"slow rows, two rounds of one worker and 18 bytes", slowRows(9 * kPiece + 18)},
      {"slow rows, two rounds of one worker and 19 bytes", slowRows(9 * kPiece + 19)},
      {"slow rows, the first round of two workers and 17 bytes", slowRows(2 * kPiece + 17)},
      {"slow rows, the first round of seven workers and 18 bytes", slowRows(7 * kPiece + 18)},
      {"slow rows, two rounds of seven workers and a byte", slowRows(63 * kPiece + 1)},
      {"flat rows with scattered noise, 1.5 MB", flatRowsWithNoise(1500000)},
      {"slow rows, 3.3 MB", slowRows(3300000)},
      {"text, 1.1 MB", Generate(Kind::kText, 1100000, 4)},
      {"one byte, 600 KB", Generate(Kind::kOneByte, 600000, 5)},
      {"mixed, 2.5 MB", Generate(Kind::kMixed, 2500000, 6)},
      {"random, 700 KB", Generate(Kind::kRandom, 700000, 7)},
  };
  InTurn one(1, false), twoBackwards(2, true), sevenBackwards(7, true);
  OnThreads two(2), seven(7);
  struct Way {
    const char* what;
    Workers* workers;
  } ways[] = {{"1 worker", &one},
              {"2 workers, last task first", &twoBackwards},
              {"7 workers, last task first", &sevenBackwards},
              {"2 threads", &two},
              {"7 threads", &seven}};
  for (const Sample& s : samples) {
    std::int32_t single = 0;
    Bytes expected = packed(s.data, nullptr, &single);
    ASSERT_EQ(single, static_cast<std::int32_t>(expected.size())) << s.what;
    for (const Way& w : ways) {
      std::int32_t result = 0;
      Bytes got = packed(s.data, w.workers, &result);
      EXPECT_EQ(result, single) << s.what << ", " << w.what;
      EXPECT_TRUE(got == expected) << s.what << ", " << w.what;
    }
  }
}

TEST(ParallelCompress, FailsAsTheSinglePassDoes) {
  Bytes data = Generate(Kind::kMixed, 1500000, 8);
  auto length = static_cast<std::uint32_t>(data.size());
  OnThreads workers(3);
  struct Case {
    const char* what;
    std::uint32_t length;
    std::size_t readFailsAt;
    std::size_t sinkRoom;
    std::int32_t expected;
  } cases[] = {
      {"one byte more than the input", length + 1, SIZE_MAX, SIZE_MAX, LZERROR_BADVALUE},
      {"one byte less than the input", length - 1, SIZE_MAX, SIZE_MAX, LZERROR_BADVALUE},
      {"a read that fails inside the input", length, 1200000, SIZE_MAX, LZERROR_READ},
      {"no room for the header", length, SIZE_MAX, 10, LZERROR_WRITE},
      {"the sink full in the first round", length, SIZE_MAX, 300000, LZERROR_WRITE},
  };
  for (const Case& c : cases) {
    MemorySource src(data);
    src.FailAfter(c.readFailsAt, LZERROR_READ);
    MemorySink sink(c.sinkRoom);
    EXPECT_EQ(Compress(src, sink, c.length, 0, workers), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace lz::test
