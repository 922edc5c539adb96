#include "setup/install/source_medium.h"

#include <algorithm>
#include <exception>

#include "medium/carried_medium.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/whole_files.h"

namespace sd {

namespace {

// A file read from its current place on, up to `limit` bytes; short data is a read error.
class FileSource : public lz::Source {
 public:
  FileSource(std::unique_ptr<TFile> file, std::uint64_t limit)
      : file_(std::move(file)), left_(limit) {}
  std::int32_t Read(std::uint8_t* buf, std::int32_t n) override {
    std::int32_t want = static_cast<std::int32_t>(std::min<std::uint64_t>(n, left_));
    if (want == 0) return 0;
    try {
      std::int32_t got = file_->BlockRead(buf, want);
      if (got <= 0) return left_ == kWholeFile ? 0 : lz::LZERROR_READ;
      if (left_ != kWholeFile) left_ -= static_cast<std::uint64_t>(got);
      return got;
    } catch (const EInOutError&) {
      return lz::LZERROR_READ;
    }
  }

  static constexpr std::uint64_t kWholeFile = ~std::uint64_t{0};

 private:
  std::unique_ptr<TFile> file_;
  std::uint64_t left_;
};

std::unique_ptr<TFile> openForReading(const std::string& path) {
  auto file = std::make_unique<TFile>();
  file->Assign(path);
  file->Reset();
  return file;
}

std::optional<std::vector<std::uint8_t>> readProgram(const std::string& path,
                                                     std::uint64_t length) {
  try {
    std::unique_ptr<TFile> file = openForReading(path);
    if (length == FileSource::kWholeFile) length = file->FileSize();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::int32_t got =
          file->BlockRead(bytes.data() + at, static_cast<std::int32_t>(std::min<std::size_t>(
                                                 bytes.size() - at, std::size_t{1} << 20)));
      if (got <= 0) return std::nullopt;
      at += static_cast<std::size_t>(got);
    }
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

class FolderMedium : public SourceMedium {
 public:
  explicit FolderMedium(std::string dir) : dir_(std::move(dir)) {}

  std::string SumListName() const override { return dir_ + checksum::kSumListName; }

  std::optional<checksum::SumList> ReadSumList(std::string& why) override {
    std::string path = dir_ + checksum::kSumListName;
    if (!FileExists(path)) return std::nullopt;
    try {
      return checksum::SumList::Parse(ReadWholeFile(path, checksum::kMaxSumListBytes + 1), &why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    return std::nullopt;
  }

  std::unique_ptr<lz::Source> Open(const std::string& name) override {
    return OpenMediumFile(dir_ + name);
  }

  std::optional<std::vector<std::uint8_t>> Program() override {
    return readProgram(GetBackend().System().ExeName(), FileSource::kWholeFile);
  }

 private:
  std::string dir_;
};

// setup's own file as the carried medium's reader sees it.
class OwnFile : public medium::CarrierFile {
 public:
  explicit OwnFile(TFile& file) : file_(file), size_(file.FileSize()) {}
  std::uint64_t Size() override { return size_; }
  bool ReadAt(std::uint64_t offset, void* buf, std::size_t n) override {
    if (offset > size_ || n > size_ - offset) return false;
    try {
      file_.Seek(offset);
      auto* p = static_cast<std::uint8_t*>(buf);
      while (n > 0) {
        std::int32_t got =
            file_.BlockRead(p, static_cast<std::int32_t>(std::min<std::size_t>(n, 65536)));
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
      }
      return true;
    } catch (const EInOutError&) {
      return false;
    }
  }

 private:
  TFile& file_;
  std::uint64_t size_;
};

class CarriedMedium : public SourceMedium {
 public:
  CarriedMedium(std::string self, medium::CarriedRead read)
      : self_(std::move(self)), read_(std::move(read)) {}

  std::string SumListName() const override {
    return std::string(checksum::kSumListName) + " carried in " + self_;
  }

  std::optional<checksum::SumList> ReadSumList(std::string& why) override {
    if (read_.kind != medium::CarriedRead::Kind::Medium) {
      why = "the medium carried in " + self_ + " is damaged: " + read_.error;
      return std::nullopt;
    }
    const medium::CarriedMember* list = read_.medium.Find(checksum::kSumListName);
    if (!list) return std::nullopt;
    if (list->length > checksum::kMaxSumListBytes) {
      why = "it is longer than " + std::to_string(checksum::kMaxSumListBytes) + " bytes";
      return std::nullopt;
    }
    try {
      std::unique_ptr<lz::Source> source = Open(checksum::kSumListName);
      std::string text(static_cast<std::size_t>(list->length), '\0');
      std::size_t at = 0;
      while (at < text.size()) {
        std::int32_t got = source->Read(reinterpret_cast<std::uint8_t*>(text.data() + at),
                                        static_cast<std::int32_t>(text.size() - at));
        if (got <= 0) {
          why = "it cannot be read from " + self_;
          return std::nullopt;
        }
        at += static_cast<std::size_t>(got);
      }
      return checksum::SumList::Parse(text, &why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    return std::nullopt;
  }

  std::unique_ptr<lz::Source> Open(const std::string& name) override {
    const medium::CarriedMember* member =
        read_.kind == medium::CarriedRead::Kind::Medium ? read_.medium.Find(name) : nullptr;
    if (!member)
      throw EInOutError(name + " is not in the medium carried in " + self_, kErrorFileNotFound);
    std::unique_ptr<TFile> file = openForReading(self_);
    file->Seek(member->offset);
    return std::make_unique<FileSource>(std::move(file), member->length);
  }

  std::optional<std::vector<std::uint8_t>> Program() override {
    if (read_.kind != medium::CarriedRead::Kind::Medium || !read_.layout) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = readProgram(self_, read_.medium.programLength);
    if (bytes)
      medium::RestoreProgramHeaders(read_.medium, *read_.layout, bytes->data(), bytes->size());
    return bytes;
  }

 private:
  std::string self_;
  medium::CarriedRead read_;
};

}  // namespace

std::unique_ptr<lz::Source> OpenMediumFile(const std::string& path) {
  return std::make_unique<FileSource>(openForReading(path), FileSource::kWholeFile);
}

std::unique_ptr<SourceMedium> OpenSourceMedium(const std::string& sourceDir) {
  std::string self = GetBackend().System().ExeName();
  medium::CarriedRead read;
  try {
    TFile file;
    file.Assign(self);
    file.Reset();
    OwnFile own(file);
    read = medium::ReadCarriedMedium(own);
  } catch (const EInOutError&) {
    // A program whose file cannot be read carries nothing it could install.
    return std::make_unique<FolderMedium>(sourceDir);
  }
  if (read.kind == medium::CarriedRead::Kind::None)
    return std::make_unique<FolderMedium>(sourceDir);
  return std::make_unique<CarriedMedium>(self, std::move(read));
}

}  // namespace sd
