// A game file that compression would not make smaller goes on the medium as it is, under its
// "_" name, and every reader of the medium takes it: the expander, the installer's checked
// expansion and lzpack -d. One that starts with the compressed format's header stays
// compressed, since the expander would read the header as its own.
#include <gtest/gtest.h>

#include <random>

#include "checksum/sum_list.h"
#include "lz/lz.h"
#include "mkmedium/file_streams.h"
#include "mkmedium/medium_builder.h"
#include "setup/install/expand.h"
#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

// The fixed seed gives the same bytes on each run. Random bytes offer next to no repeats for the
// compressor to use, so packing them does not pay.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// installed is the name in the game folder and in the checksum list; source is the name the same
// file has on the medium.
struct Case {
  const char* installed;
  const char* source;
  std::string content;
  bool storedAsItIs;
  const char* what;
};

TEST(StoredFiles, WhatDoesNotShrinkIsStoredAsItIsAndEveryReaderTakesIt) {
  TempDir root;
  const fs::path game = root.Path() / "game", medium = root.Path() / "medium";
  MakeDemoGame(game);
  const Case cases[] = {
      {"Wave3.wav", "Wave3.wa_", randomBytes(300000, 3), true, "already-compressed data"},
      {"Wave4.wav", "Wave4.wa_", std::string("SZDD\x88\xF0\x27\x33", 8) + randomBytes(5000, 4),
       false, "random data behind the compressed format's header"},
      {"Wave5.wav", "Wave5.wa_", "", true, "an empty file"},
  };
  // Overwrites files of the demo game, so it has to come after MakeDemoGame; the rest of the game
  // stays as it was.
  for (const Case& c : cases) WriteFile(game / c.installed, c.content);
  mkmedium::MediumOptions options;
  options.gameDir = game;
  options.outDir = medium;
  mkmedium::MediumResult result = mkmedium::BuildMedium(options);

  std::string error;
  auto list = checksum::SumList::Parse(ReadFile(medium / checksum::kSumListName), &error);
  // Fatal, because the loop below looks each file up in the list.
  ASSERT_TRUE(list) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stored = ReadFile(medium / c.source);
    // Compares two truth values, so a failure does not print hundreds of thousands of random
    // bytes.
    EXPECT_EQ(stored == c.content, c.storedAsItIs) << "stored as it is";
    if (!c.storedAsItIs) {
      // Wave4.wav itself begins with these four bytes, so it is the difference from the original,
      // checked above, that shows it was packed.
      EXPECT_EQ(stored.compare(0, 4, "SZDD"), 0) << "compressed";
    }
    for (const mkmedium::MediumEntry& e : result.files) {
      if (e.installed == c.installed) {
        // The reported sizes must tell the same story as the bytes: equal exactly when the file
        // went on unpacked, which includes 0 and 0 for the empty one.
        EXPECT_EQ(e.storedSize == e.size, c.storedAsItIs);
      }
    }

    mkmedium::File in = mkmedium::OpenFile(medium / c.source, "rb");
    ASSERT_TRUE(in);
    mkmedium::FileSource source(in.get());
    StringSink sink;
    // The result is the number of bytes written: 300000, 5008 and 0. For the empty file 0 is a
    // success, not an error.
    EXPECT_EQ(lz::Copy(source, sink), static_cast<std::int32_t>(c.content.size()));
    EXPECT_TRUE(sink.data == c.content) << "the expander gives the original";

    const checksum::FileSum* sum = list->Find(c.installed);
    ASSERT_NE(sum, nullptr);
    const fs::path installed = root.Path() / c.installed;
    // Expands into the root, not over the game file, and passes the list's entry so that the
    // result is checked against the original's checksum.
    sd::Expanded expanded = sd::ExpandFile((medium / c.source).string(), installed.string(), sum);
    EXPECT_EQ(expanded.why, "") << "the installer's expansion passes the checksum check";
    EXPECT_EQ(expanded.bytes, static_cast<std::int32_t>(c.content.size()));
    EXPECT_TRUE(ReadFile(installed) == c.content);

    // The suffix keeps this output apart from the file the installer's expansion has just written.
    const fs::path unpacked = root.Path() / (std::string(c.installed) + ".lzpack");
    std::string out, err;
    EXPECT_EQ(RunCommand(
                  std::string(LZPACK) + " -d " + Quoted(medium / c.source) + " " + Quoted(unpacked),
                  &out, &err, root.Path()),
              0)
        << err;
    EXPECT_TRUE(ReadFile(unpacked) == c.content) << "lzpack -d gives the original";
  }
}

}  // namespace
