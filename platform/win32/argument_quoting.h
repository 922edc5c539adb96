#pragma once
// One argument of a command line, quoted so that CommandLineToArgvW (and the C runtime) gives it
// back unchanged: backslashes count only before a quote. Header-only, so that the harness's spy
// and the benchmarks, which do not link the platform, quote as setup does.
#include <cstddef>
#include <string>

namespace sd::win32 {

inline std::wstring QuoteArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace sd::win32
