#include "setup/install/expand.h"

#include "lz/lz.h"
#include "platform/files.h"
#include "platform/replacing_file.h"

namespace sd {

namespace {

class FileSource : public lz::Source {
 public:
  explicit FileSource(TFile& file) : file_(file) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
    try {
      return file_.BlockRead(buf, n);
    } catch (const EInOutError&) {
      return lz::LZERROR_READ;
    }
  }

 private:
  TFile& file_;
};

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

Expanded ExpandFile(const std::string& source, const std::string& dest,
                    const checksum::FileSum* expected) {
  try {
    TFile from;
    from.Assign(source);
    from.Reset();
    ReplacingFile temp(dest);
    FileSource in(from);
    FileSink out(temp, expected != nullptr);
    std::int32_t result = lz::Copy(in, out);
    from.Close();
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

}  // namespace sd
