// The medium is the same byte for byte whatever the number of threads that compress and check
// it, on files larger than the work one thread takes at a time.
#include <gtest/gtest.h>

#include <random>

#include "mkmedium/medium_builder.h"
#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

// Rows of a picture that change a little from one row to the next.
std::string slowRows(std::size_t n) {
  std::mt19937 rng(1);
  std::string row(640, '\0');
  for (char& c : row) c = static_cast<char>(rng());
  std::string out;
  while (out.size() < n) {
    for (int k = 0; k < 8; ++k) row[rng() % row.size()] = static_cast<char>(rng());
    out += row;
  }
  out.resize(n);
  return out;
}

std::string noise(std::size_t n) {
  std::mt19937 rng(2);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

TEST(Jobs, TheMediumIsTheSameForAnyNumberOfThreads) {
  TempDir root;
  const fs::path game = root.Path() / "game";
  MakeDemoGame(game);
  std::string text;
  while (text.size() < 2500000) text += "The asteroid field drifts " + std::to_string(text.size());
  WriteFile(game / "Drift3d.bmp", slowRows(3300000));
  WriteFile(game / "Drift3d.hlp", text);
  WriteFile(game / "Wave3.wav", noise(900000));  // stored as it is
  WriteFile(game / "Wave5.wav", "");

  std::vector<std::string> names;
  for (int jobs : {1, 2, 7}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    const fs::path medium = root.Path() / ("medium-" + std::to_string(jobs));
    mkmedium::MediumOptions options;
    options.gameDir = game;
    options.outDir = medium;
    options.jobs = jobs;
    mkmedium::BuildMedium(options);
    if (names.empty()) {
      names = Names(medium);
      continue;
    }
    ASSERT_EQ(Names(medium), names);
    for (const std::string& name : names) {
      EXPECT_TRUE(ReadFile(medium / name) == ReadFile(root.Path() / "medium-1" / name)) << name;
    }
  }
}

}  // namespace
