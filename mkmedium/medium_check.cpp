#include "mkmedium/medium_check.h"

#include <optional>
#include <vector>

#include "checksum/sum_list.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_list.h"
#include "mkmedium/setup_image.h"

namespace mkmedium {
namespace {

// What the installer would do with the data: hashed and counted, never kept.
class DigestSink : public lz::Sink {
 public:
  std::int32_t Write(const std::uint8_t* buf, std::int32_t n) override {
    hash_.Update(buf, static_cast<std::size_t>(n));
    bytes_ += static_cast<std::uint64_t>(n);
    return 0;
  }
  std::uint64_t Bytes() const { return bytes_; }
  checksum::Sha256Digest Finish() { return hash_.Finish(); }

 private:
  checksum::Sha256 hash_;
  std::uint64_t bytes_ = 0;
};

// Up to `limit` bytes of the member; nullopt with *why when it cannot be read.
std::optional<std::string> ReadUpTo(lz::Source& source, std::size_t limit, std::string* why) {
  std::string data;
  std::uint8_t buf[4096];
  while (data.size() < limit) {
    std::int32_t got = source.Read(buf, sizeof buf);
    if (got < 0) {
      *why = std::string("cannot be read: ") + lz::ErrorText(got);
      return std::nullopt;
    }
    if (got == 0) break;
    data.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(got));
  }
  return data;
}

std::optional<checksum::SumList> ReadSumList(MediumSource& medium, std::string* why) {
  std::unique_ptr<lz::Source> source = medium.Open(checksum::kSumListName, why);
  if (!source) {
    if (*why == "missing") *why = "missing, so the installer would install the files unchecked";
    return std::nullopt;
  }
  std::optional<std::string> text = ReadUpTo(*source, checksum::kMaxSumListBytes + 1, why);
  if (!text) return std::nullopt;
  std::string error;
  std::optional<checksum::SumList> list = checksum::SumList::Parse(*text, &error);
  if (!list) *why = "the installer cannot use it: " + error;
  return list;
}

std::optional<std::string> InstallerProblem(MediumSource& medium) {
  std::string why;
  std::unique_ptr<lz::Source> source = medium.Open(kSetupName, &why);
  if (!source) return why;
  std::optional<std::string> headers = ReadUpTo(*source, 4096, &why);
  if (!headers) return why;
  if (std::optional<std::string> fault = InstallerFault(*headers))
    return "not a 32-bit Windows GUI program: " + *fault;
  return std::nullopt;
}

// Why the file does not come out as listed, or nothing when it does. Without a list, only
// whether it is there and expands.
std::optional<std::string> FileProblem(MediumSource& medium, const GameFile& file,
                                       const checksum::SumList* list, std::uint64_t* bytes) {
  std::string why;
  std::unique_ptr<lz::Source> source = medium.Open(file.source, &why);
  if (!source) return why;
  DigestSink sink;
  if (std::int32_t rc = lz::Copy(*source, sink); rc < 0)
    return std::string("cannot be expanded: ") + lz::ErrorText(rc);
  *bytes = sink.Bytes();
  if (!list) return std::nullopt;
  const checksum::FileSum* listed = list->Find(file.installed);
  if (!listed) return "the checksum list does not name " + file.installed;
  if (sink.Bytes() != listed->size)
    return "expands to " + std::to_string(sink.Bytes()) + " bytes; the checksum list gives " +
           std::to_string(listed->size);
  if (sink.Finish() != listed->sha256) return "its content is not what the checksum list gives";
  return std::nullopt;
}

}  // namespace

std::string CheckReport::Summary() const {
  if (Good())
    return std::to_string(files) + " files expand to their listed sizes and SHA-256 (" +
           std::to_string(bytes) + " bytes)";
  return std::to_string(faults.size()) + (faults.size() == 1 ? " file fails" : " files fail") +
         " the check";
}

CheckReport CheckMedium(MediumSource& medium, bool withInstaller, lz::Workers* workers) {
  CheckReport report;
  if (withInstaller) {
    if (std::optional<std::string> why = InstallerProblem(medium))
      report.faults.push_back({kSetupName, *why});
  }
  std::string why;
  std::optional<checksum::SumList> list = ReadSumList(medium, &why);
  if (!list) report.faults.push_back({checksum::kSumListName, why});
  const std::vector<GameFile>& files = GameFiles();
  std::vector<std::optional<std::string>> problems(files.size());
  std::vector<std::uint64_t> bytes(files.size());
  auto check = [&](int i) {
    problems[i] = FileProblem(medium, files[i], list ? &*list : nullptr, &bytes[i]);
  };
  if (workers) {
    workers->Run(static_cast<int>(files.size()), check);
  } else {
    for (std::size_t i = 0; i < files.size(); ++i) check(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (problems[i]) {
      report.faults.push_back({files[i].source, *problems[i]});
    } else if (list) {
      ++report.files;
      report.bytes += bytes[i];
    }
  }
  if (list) {
    for (const checksum::FileSum& sum : list->Sums()) {
      bool known = false;
      for (const GameFile& file : GameFiles())
        known = known || SameFileName(file.installed, sum.name);
      if (!known)
        report.faults.push_back(
            {checksum::kSumListName, "names " + sum.name + ", which is no file of the medium"});
    }
  }
  return report;
}

}  // namespace mkmedium
