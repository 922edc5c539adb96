// lzpack [-d] IN OUT: compresses IN into OUT in the SZDD format, or with -d expands it.
// OUT appears only when it is complete; on any failure it is left as it was.
#include <cstdio>
#include <string>
#include <vector>

#include "lz/lz.h"
#include "lz/lzpack/file_ops.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace lzpack {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: lzpack [-d] IN OUT\n"
    "  Compresses IN into OUT in the SZDD format (the name OUT usually ends in '_').\n"
    "  -d  expands IN into OUT instead; a file that is not compressed is copied as it is.\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "lzpack: %s\n", message.c_str());
  return kExitFailure;
}

// Cuts after the last '/' or '\', whichever comes later: "a/b\c.txt" gives "c.txt". A path that
// ends in a separator gives an empty string.
std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The input is opened and its size checked before the output is created, so a bad input leaves no
// temporary file. A return before Commit destroys the output object, which removes its file.
int run(const std::vector<std::string>& args) {
  bool expand = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Options count only before the first file name: "IN -d" names two files, while a second
    // leading "-d" is an unknown option. A lone "-" is taken as a file name.
    if (a == "-d" && files.empty() && !expand) {
      expand = true;
    } else if (a.size() > 1 && a[0] == '-' && files.empty()) {
      std::fprintf(stderr, "lzpack: unknown option %s\n%s", a.c_str(), kUsage);
      return kExitUsage;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const std::string& inPath = files[0];
  const std::string& outPath = files[1];

  std::string error;
  auto in = OpenInput(inPath, error);
  if (!in) return fail("cannot open " + inPath + ": " + error);
  std::uint64_t size = 0;
  // The header holds the length, so compression needs it up front; expansion does not and can read
  // from a pipe.
  if (!expand) {
    if (!in->Size(size)) return fail(inPath + " is not a regular file; its size is needed");
    // 4294967295 bytes still pass and 4294967296 do not, so the cast to 32 bits below loses
    // nothing.
    if (size > UINT32_MAX) return fail(inPath + " is too large for the format (4 GiB or more)");
  }
  auto out = CreateOutput(outPath, error);
  if (!out) return fail("cannot create " + outPath + ": " + error);

  std::int32_t r = expand
                       ? lz::Copy(in->Source(), out->Sink())
                       : lz::Compress(in->Source(), out->Sink(), static_cast<std::uint32_t>(size),
                                      lz::StoredNameChar(baseName(inPath)));
  // Only the sign matters here, since the count is saturated for very large expanded outputs.
  if (r < 0) {
    const char* what = expand ? "cannot expand " : "cannot compress ";
    return fail(what + inPath + ": " + lz::ErrorText(r));
  }
  if (!out->Commit(error)) return fail("cannot write " + outPath + ": " + error);
  return 0;
}

}  // namespace
}  // namespace lzpack

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the count includes the terminator: "a.c" gives 4, and the string gets 3
    // characters. A failed conversion gives an empty argument.
    std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, s.data(), n, nullptr, nullptr);
    args.push_back(s);
  }
  return lzpack::run(args);
}
#else
int main(int argc, char** argv) {
  return lzpack::run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
