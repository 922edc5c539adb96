// Fuzz target: any bytes as an installer's own file, read for the medium it carries. A medium
// that is taken lies wholly in the file: its members in order from the program's end, each at
// a multiple of 8 and within the file, named once each; the program's bytes are at least its
// image. Giving the program's headers back stays within the program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "medium/carried_medium.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "carried_medium_fuzzer: %s\n", what);
  std::abort();
}

class Bytes : public medium::CarrierFile {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t Size() override { return size_; }
  bool ReadAt(std::uint64_t offset, void* buf, std::size_t n) override {
    check(offset <= size_ && n <= size_ - offset, "a read outside the file");
    std::memcpy(buf, data_ + offset, n);
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes file(data, size);
  medium::CarriedRead read = medium::ReadCarriedMedium(file);
  using Kind = medium::CarriedRead::Kind;
  check(read.kind != Kind::Damaged || !read.error.empty(), "a damaged medium without its fault");
  if (read.kind != Kind::Medium) return 0;
  check(read.layout.has_value(), "a medium without a program");
  const medium::CarriedMedium& m = read.medium;
  check(m.programLength >= read.layout->imageEnd && m.programLength <= size,
        "the program is not within the file");
  std::uint64_t next = m.programLength;
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const medium::CarriedMember& member = m.members[i];
    check(member.offset % medium::kCarriedAlignment == 0, "a member off its alignment");
    check(member.offset >= next, "members overlap");
    check(member.offset <= size && member.length <= size - member.offset,
          "a member runs past the file");
    check(m.Find(member.name) == &member, "a name twice");
    next = member.offset + member.length;
  }
  std::vector<std::uint8_t> program(data, data + m.programLength);
  medium::RestoreProgramHeaders(m, *read.layout, program.data(), program.size());
  return 0;
}
