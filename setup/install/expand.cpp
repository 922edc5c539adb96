#include "setup/install/expand.h"

#include "lz/lz.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "setup/install/source_medium.h"

namespace sd {

namespace {

// A write that fails (a full disk) keeps its error for the caller, who reports it as the
// expansion's negative result. With a checksum to meet, what is written is counted and hashed
// on the way, so that the file can be checked before it replaces anything.
class FileSink : public lz::Sink {
 public:
  FileSink(ReplacingFile& file, bool hashing) : file_(file), hashing_(hashing) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    try {
      file_.Write(buf, n);
    } catch (const EInOutError&) {
      return lz::LZERROR_WRITE;
    }
    if (hashing_) hash_.Update(buf, static_cast<std::size_t>(n));
    written_ += static_cast<std::uint64_t>(n);
    return 0;
  }
  bool Matches(const checksum::FileSum& expected) {
    return written_ == expected.size && hash_.Finish() == expected.sha256;
  }

 private:
  ReplacingFile& file_;
  bool hashing_;
  checksum::Sha256 hash_;
  std::uint64_t written_ = 0;
};

}  // namespace

Expanded ExpandFile(const SourceOpener& open, const std::string& dest,
                    const checksum::FileSum* expected) {
  try {
    std::unique_ptr<lz::Source> in = open();
    ReplacingFile temp(dest);
    FileSink out(temp, expected != nullptr);
    std::int32_t result = lz::Copy(*in, out);
    in.reset();
    std::string why = result < 0                            ? lz::ErrorText(result)
                      : expected && !out.Matches(*expected) ? std::string(kNotAsListed)
                                                            : std::string();
    if (!why.empty()) {
      temp.Discard();
      return {0, why};
    }
    // Flushed before it takes its name: the record names it already, so a loss of power must
    // leave the whole file or none there (docs/installer.md, what survives a loss of power).
    temp.Commit(Durability::Flushed);
    return {result, ""};
  } catch (const EInOutError& e) {
    return {0, e.what()};
  }
}

Expanded ExpandFile(const std::string& source, const std::string& dest,
                    const checksum::FileSum* expected) {
  return ExpandFile([&] { return OpenMediumFile(source); }, dest, expected);
}

}  // namespace sd
