// Fuzz target: any bytes as a medium's checksum list (SHA256.SUM). A list that is taken holds
// only well-formed lines with a name each, no name twice in any case, and every name found
// again; written out and read back it is the same list, and its text is then the text it
// writes. A list refused says why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checksum/sum_list.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "sum_list_fuzzer: %s\n", what);
  std::abort();
}

// The list's promise: names match without regard to the case of ASCII letters, and only that.
bool sameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool hasControl(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto list = checksum::SumList::Parse(text, &error);
  if (!list) {
    check(!error.empty(), "a list refused without a reason");
    return 0;
  }
  check(text.size() <= checksum::kMaxSumListBytes, "a list longer than the limit was taken");
  const auto& sums = list->Sums();
  for (std::size_t i = 0; i < sums.size(); ++i) {
    check(!sums[i].name.empty() && !hasControl(sums[i].name), "a name no file can have");
    check(list->Find(sums[i].name) == &sums[i], "a name not found as itself");
    for (std::size_t j = 0; j < i; ++j)
      check(!sameName(sums[i].name, sums[j].name), "a name listed twice");
  }
  std::string written = list->Text();
  auto back = checksum::SumList::Parse(written, nullptr);
  check(back && back->Sums() == sums, "the list written out does not read back the same");
  check(back->Text() == written, "the list's text changed on a second writing");
  return 0;
}
