// Installing one file on its own: each way it can fail comes back as the result, with the
// destination as it was and no temporary file left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <optional>

#include "checksum/sha256.h"
#include "lz/lz.h"
#include "platform/replacing_file.h"
#include "setup/install/expand.h"
#include "tests/install/install_fixture.h"

using namespace install_test;

namespace {

checksum::FileSum sumOf(const std::string& data) {
  checksum::Sha256 hash;
  hash.Update(data);
  return {"", data.size(), hash.Finish()};
}

class Folder {
 public:
  Folder() {
    // mkdtemp overwrites the six X characters in place, so the name is held in a string it can
    // modify.
    std::string name = (fs::temp_directory_path() / "expand_test.XXXXXX").string();
    path_ = mkdtemp(name.data());
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// While it lives, a file cannot grow past this size: the write fails with EFBIG, as on a full
// disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    // By default SIGXFSZ ends the process; ignored before the limit drops, it leaves the write to
    // fail with EFBIG. Only the soft limit is lowered, so an unprivileged process can raise it
    // again.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so there is no moment when an oversized write would meet the
    // restored signal action.
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit before_;
  void (*previous_)(int);
};

// Several of the expander's blocks of 64 KB, so that a failure can come after some of them.
TEST(ExpandFile, EachFailureIsTheResultAndLeavesTheDestinationAsItWas) {
  // 300000 bytes fill four 64 KB blocks (262144) and part of a fifth; the limit of 150000 lies in
  // the third, so two blocks (131072) fit before the write fails.
  const std::string data = GameData("Drift3d.bmp", 300000);
  struct Case {
    const char* why;
    std::function<void(const fs::path& dir)> arrange;  // the source is dir/src
    // Without a value ExpandFile gets nullptr and the content is not compared with any checksum.
    std::optional<checksum::FileSum> expected;
    std::string destDir;  // below dir, where the destination is
    std::string failure;  // what `why` says; "" when installed, "*" for any text
    rlim_t fileSizeLimit = RLIM_INFINITY;
  } const cases[] = {
      {"compressed, unchecked",
       [&](const fs::path& dir) {
         WriteFile(dir / "plain", data);
         Compress(dir / "plain", dir / "src");
       },
       std::nullopt, "", ""},
      {"compressed, with its checksum",
       [&](const fs::path& dir) {
         WriteFile(dir / "plain", data);
         Compress(dir / "plain", dir / "src");
       },
       sumOf(data), "", ""},
      {"stored as it is", [&](const fs::path& dir) { WriteFile(dir / "src", data); }, sumOf(data),
       "", ""},
      {"the source missing", [](const fs::path&) {}, std::nullopt, "", "*"},
      {"the destination's directory missing",
       [&](const fs::path& dir) { WriteFile(dir / "src", data); }, std::nullopt, "gone", "*"},
      {"compressed data cut short",
       [&](const fs::path& dir) {
         WriteFile(dir / "plain", data);
         Compress(dir / "plain", dir / "src");
         fs::resize_file(dir / "src", fs::file_size(dir / "src") / 2);
       },
       std::nullopt, "", "*"},
      {"content not as the checksum list gives",
       [&](const fs::path& dir) {
         WriteFile(dir / "plain", data);
         Compress(dir / "plain", dir / "src");
         // The expected sum is taken from data, not from the altered file, so the two disagree.
         FlipLiteral(dir / "src");
       },
       sumOf(data), "", sd::kNotAsListed},
      {"the right size but another content",
       [&](const fs::path& dir) { WriteFile(dir / "src", data); },
       sumOf(std::string(data.size(), 'x')), "", sd::kNotAsListed},
      {"a write failing mid-file, compressed, with its checksum",
       [&](const fs::path& dir) {
         WriteFile(dir / "plain", data);
         Compress(dir / "plain", dir / "src");
       },
       sumOf(data), "", lz::ErrorText(lz::LZERROR_WRITE), 150000},
      {"a write failing mid-file, stored as it is, unchecked",
       [&](const fs::path& dir) { WriteFile(dir / "src", data); }, std::nullopt, "",
       lz::ErrorText(lz::LZERROR_WRITE), 150000},
  };
  for (const Case& c : cases) {
    Folder folder;
    c.arrange(folder.Path());
    fs::path dest = folder.Path() / c.destDir / "dest";
    // The folder named by destDir is never created, so an earlier file can only be planted, and
    // later checked, when destDir is empty.
    if (c.destDir.empty()) WriteFile(dest, "earlier");
    sd::Expanded expanded;
    {
      // Starts after arrange, whose own files of 300000 bytes would exceed 150000, and ends with
      // this block, before the results are read and reported.
      FileSizeLimit limit(c.fileSizeLimit);
      ASSERT_NO_THROW(expanded = sd::ExpandFile((folder.Path() / "src").string(), dest.string(),
                                                c.expected ? &*c.expected : nullptr))
          << c.why;
    }
    if (c.failure.empty()) {
      EXPECT_TRUE(expanded.Installed()) << c.why << ": " << expanded.why;
      // The count is of expanded bytes, 300000 even when the source was compressed.
      EXPECT_EQ(expanded.bytes, static_cast<std::int32_t>(data.size())) << c.why;
      // Compared inside EXPECT_TRUE so that a mismatch does not print both 300000-byte contents.
      EXPECT_TRUE(ReadFile(dest) == data) << c.why;
    } else {
      EXPECT_FALSE(expanded.Installed()) << c.why;
      if (c.failure != "*") {
        EXPECT_EQ(expanded.why, c.failure) << c.why;
      }
      if (c.destDir.empty()) {
        EXPECT_EQ(ReadFile(dest), "earlier") << c.why;
      }
    }
    // Holds after success as well as after each failure.
    EXPECT_FALSE(fs::exists(sd::TemporaryNameFor(dest.string()))) << c.why << ": no temporary";
  }
}

}  // namespace
