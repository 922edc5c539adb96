#include "setup/install/expand.h"

#include "lz/lz.h"
#include "platform/files.h"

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
  FileSink(TFile& file, bool hashing) : file_(file), hashing_(hashing) {}
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    try {
      file_.BlockWrite(buf, n);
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
  TFile& file_;
  bool hashing_;
  checksum::Sha256 hash_;
  std::uint64_t written_ = 0;
};

// Removes the temporary file unless it was moved into place. A file of that name can only be
// left from an earlier run that was stopped half-way, so it is taken over.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& destName) {
    file.Assign(TemporaryNameFor(destName));
    file.Rewrite();
  }
  ~TemporaryFile() {
    if (!kept_) {
      try {
        file.Close();
      } catch (const EInOutError&) {
      }
      RemoveFile(file.Name());
    }
  }
  // Closes the complete file and moves it into place.
  void MoveTo(const std::string& destName) {
    file.CloseReplacing(destName);
    kept_ = true;
  }
  // Closes and removes a file that is not to be used, outside the destructor, where whatever
  // the file system raises can go on up.
  void Discard() {
    kept_ = true;
    try {
      file.Close();
    } catch (const EInOutError&) {
    }
    RemoveFile(file.Name());
  }

  TFile file;

 private:
  bool kept_ = false;
};

}  // namespace

std::string TemporaryNameFor(const std::string& destName) {
  return destName + ".~";
}

Expanded ExpandFile(const std::string& source, const std::string& dest,
                    const checksum::FileSum* expected) {
  try {
    TFile from;
    from.Assign(source);
    from.Reset();
    TemporaryFile temp(dest);
    FileSource in(from);
    FileSink out(temp.file, expected != nullptr);
    std::int32_t result = lz::Copy(in, out);
    from.Close();
    std::string why = result < 0                            ? lz::ErrorText(result)
                      : expected && !out.Matches(*expected) ? std::string(kNotAsListed)
                                                            : std::string();
    if (!why.empty()) {
      temp.Discard();
      return {0, why};
    }
    temp.MoveTo(dest);
    return {result, ""};
  } catch (const EInOutError& e) {
    return {0, e.what()};
  }
}

}  // namespace sd
