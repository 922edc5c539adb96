// The demo game made into a medium: every file is there under its name on the medium, and
// comes back as the original through our expander and through Debian's msexpand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "checksum/sum_list.h"
#include "lz/lz.h"
#include "mkmedium/file_streams.h"
#include "mkmedium/medium_builder.h"
#include "mkmedium/medium_list.h"
#include "mkmedium/report.h"
#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

// Builds one medium from the demo game and checks it from several sides: the folder's contents,
// the checksum list, the stored form of each file, its expansion by two programs, the headers and
// the size report. The tests share the folder and the result through static members, so they must
// leave both as they found them. The list from GameFiles() drives the checks, pairing each stored
// name with the installed one. IsSzdd looks at the content because a name ending in an underscore
// may also hold plain data.
bool IsSzdd(const fs::path& path) {
  return ReadFile(path).compare(0, 4, "SZDD") == 0;
}

// What the compressor makes of DATA, in bytes.
std::size_t CompressedSize(const std::string& data) {
  // Hands out what is left of the string, at most `n` bytes a call, and returns 0 at the end. It
  // keeps a reference, so the string must outlive it, as `data` does here.
  class StringSource : public lz::Source {
   public:
    explicit StringSource(const std::string& s) : s_(s) {}
    std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
      std::size_t take = std::min(s_.size() - at_, static_cast<std::size_t>(n));
      std::copy_n(s_.data() + at_, take, buf);
      at_ += take;
      return static_cast<std::int32_t>(take);
    }

   private:
    const std::string& s_;
    std::size_t at_ = 0;
  } source(data);
  StringSink sink;
  lz::Compress(source, sink, static_cast<std::uint32_t>(data.size()), 'x');
  return sink.data.size();
}

class DemoMedium : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    MakeDemoGame(Game());
    WriteFile(SetupExe(), PeImage());
    mkmedium::MediumOptions options;
    options.gameDir = Game();
    options.outDir = Medium();
    options.setupExe = SetupExe();
    result_ = new mkmedium::MediumResult(mkmedium::BuildMedium(options));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete root_;
  }
  static fs::path Game() { return root_->Path() / "game"; }
  static fs::path Medium() { return root_->Path() / "medium"; }
  static fs::path SetupExe() { return root_->Path() / "setup.exe"; }

  static TempDir* root_;
  static mkmedium::MediumResult* result_;
};

TempDir* DemoMedium::root_ = nullptr;
mkmedium::MediumResult* DemoMedium::result_ = nullptr;

TEST_F(DemoMedium, HoldsTheInstallerAndEveryFileUnderItsNameOnTheMedium) {
  std::vector<std::string> expected = {mkmedium::kSetupName, checksum::kSumListName};
  for (const auto& f : mkmedium::GameFiles()) expected.push_back(f.source);
  // The names are compared as whole lists, so order counts, and an extra file fails the test just
  // as a missing one does.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(Medium()), expected);
  EXPECT_EQ(ReadFile(Medium() / mkmedium::kSetupName), ReadFile(SetupExe()));
  // Nothing of the staging is left beside it.
  EXPECT_EQ(Names(root_->Path()), (std::vector<std::string>{"game", "medium", "setup.exe"}));
}

// The list gives every game file, in the installer's order, with the size and SHA-256 of the
// original: what the installer must get when it expands the file.
TEST_F(DemoMedium, ChecksumListNamesEveryFileWithItsOriginalSizeAndSha256) {
  std::string error;
  auto list = checksum::SumList::Parse(ReadFile(Medium() / checksum::kSumListName), &error);
  ASSERT_TRUE(list) << error;
  // The loop uses one index for both lists, so it may start only when their lengths agree.
  ASSERT_EQ(list->Sums().size(), mkmedium::GameFiles().size());
  for (std::size_t i = 0; i < list->Sums().size(); ++i) {
    const checksum::FileSum& sum = list->Sums()[i];
    const mkmedium::GameFile& file = mkmedium::GameFiles()[i];
    std::string original = ReadFile(Game() / file.installed);
    EXPECT_EQ(sum.name, file.installed) << "entry " << i;
    EXPECT_EQ(sum.size, original.size()) << file.installed;
    EXPECT_EQ(sum.sha256, checksum::Sha256Of(original)) << file.installed;
  }
}

// Three outcomes are allowed. A file not marked Compressed() is stored byte for byte; a marked one
// is either SZDD data smaller than the original, or the original itself when compression does not
// help.
TEST_F(DemoMedium, CompressesExactlyTheNamesEndingInUnderscore) {
  for (const auto& f : mkmedium::GameFiles()) {
    std::string stored = ReadFile(Medium() / f.source);
    bool szdd = stored.compare(0, 4, "SZDD") == 0;
    std::string original = ReadFile(Game() / f.installed);
    if (!f.Compressed()) {
      EXPECT_FALSE(szdd) << f.source;
      EXPECT_EQ(stored, original) << f.source;
    } else if (szdd) {
      EXPECT_LT(stored.size(), original.size()) << f.source << " got smaller compressed";
    } else {
      // Too small or too random to shrink: stored as it is.
      EXPECT_EQ(stored, original) << f.source;
      // Compresses the original again to show that storing it plain was right. Equal size counts
      // as no gain: 100 bytes that compress to 100 stay as they are.
      EXPECT_GE(CompressedSize(original), original.size()) << f.source << " would not shrink";
    }
  }
}

// Compressed and plain files go through the same lz::Copy call, and both must yield the original.
// The return value must equal the original's size, so an error code shows up as well as wrong
// data.
TEST_F(DemoMedium, EveryFileExpandsToTheOriginalAsTheInstallerReadsIt) {
  for (const auto& f : mkmedium::GameFiles()) {
    mkmedium::File in = mkmedium::OpenFile(Medium() / f.source, "rb");
    ASSERT_TRUE(in) << f.source;
    // The source gets a bare handle from in.get(), so `in` must stay alive until Copy has
    // returned.
    mkmedium::FileSource source(in.get());
    StringSink sink;
    std::int32_t rc = lz::Copy(source, sink);
    std::string original = ReadFile(Game() / f.installed);
    EXPECT_EQ(rc, static_cast<std::int32_t>(original.size())) << f.source;
    EXPECT_TRUE(sink.data == original) << f.source << " does not expand to " << f.installed;
  }
}

TEST_F(DemoMedium, MsexpandAgreesOnEveryCompressedFile) {
  for (const auto& f : mkmedium::GameFiles()) {
    if (!IsSzdd(Medium() / f.source)) continue;
    fs::path expanded = root_->Path() / "msexpand.out";
    std::string err;
    // The shell connects the files to standard input and output, so msexpand sees no file names
    // and only the data is compared.
    int rc = RunCommand(
        std::string(MSEXPAND) + " <" + Quoted(Medium() / f.source) + " >" + Quoted(expanded),
        nullptr, &err, root_->Path());
    EXPECT_EQ(rc, 0) << f.source << ": " << err;
    EXPECT_TRUE(ReadFile(expanded) == ReadFile(Game() / f.installed))
        << "msexpand gives another " << f.installed;
    // The output lies in the shared root, whose exact contents another test lists. Left there, it
    // would make that test fail if it ran later.
    fs::remove(expanded);
  }
}

TEST_F(DemoMedium, HeadersCarryTheLostCharacterAndTheLength) {
  for (const auto& f : mkmedium::GameFiles()) {
    if (!IsSzdd(Medium() / f.source)) continue;
    std::string stored = ReadFile(Medium() / f.source);
    ASSERT_GE(stored.size(), 14u) << f.source;
    EXPECT_EQ(stored[8], 'A') << f.source;
    // The underscore takes the place of the last character, which the header keeps at offset 9:
    // Drift3d.exe stored as Drift3d.ex_ has 'e' there.
    EXPECT_EQ(stored[9], f.installed.back()) << f.source;
    std::uint32_t length = 0;
    // The length is stored lowest byte first at offsets 10 to 13, so the loop starts from the
    // highest: 34 12 00 00 gives 0x1234, or 4660.
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<std::uint8_t>(stored[10 + i]);
    EXPECT_EQ(length, fs::file_size(Game() / f.installed)) << f.source;
  }
}

TEST_F(DemoMedium, ReportsSizesAndFitsWhatTheInstallerAsksFor) {
  ASSERT_EQ(result_->files.size(), mkmedium::GameFiles().size());
  std::uint64_t full = 0, help = 0;
  for (const auto& e : result_->files) {
    EXPECT_EQ(e.size, fs::file_size(Game() / e.installed)) << e.installed;
    EXPECT_EQ(e.storedSize, fs::file_size(Medium() / e.storedAs)) << e.storedAs;
    full += e.size;
    if (e.installed == "Drift3d.hlp") help = e.size;
  }
  mkmedium::SpaceReport space = mkmedium::Space(*result_);
  // The demo's files weigh less than the stated figures, which its page keeps showing.
  EXPECT_LE(full / 1000, mkmedium::kFullInstallKb);
  EXPECT_LE((full - help) / 1000, mkmedium::kMinimumInstallKb);
  EXPECT_EQ(space.fullKb, mkmedium::kFullInstallKb);
  EXPECT_EQ(space.minimumKb, mkmedium::kMinimumInstallKb);
  EXPECT_EQ(result_->setupSize, fs::file_size(SetupExe()));
  EXPECT_TRUE(result_->unused.empty());
}

}  // namespace
