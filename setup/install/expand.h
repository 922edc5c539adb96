#pragma once
// Installing one file: expanded (or copied) from the installer's medium into the target.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "checksum/sum_list.h"
#include "lz/lz.h"

namespace sd {

// How one file came out: installed with its size, or not, and why.
struct Expanded {
  std::int32_t bytes = 0;  // the installed file's size
  std::string why;         // empty when the file is installed
  bool Installed() const { return why.empty(); }
};

// What `why` says of expanded data that is not what the medium's checksum list gives.
inline const char* const kNotAsListed = "its content is not what the checksum list gives";

// Opens the data to expand (a member of the medium, SourceMedium::Open); raises EInOutError
// when it cannot.
using SourceOpener = std::function<std::unique_ptr<lz::Source>()>;

// Expands (or copies) what `open` gives into dest through a ReplacingFile, which replaces the
// destination only once it is complete, so a failure at any point leaves no partial file and
// keeps whatever file was there before. A failure is told in `why`: the compressed data's fault
// (lz::ErrorText), a source that cannot be opened, a file that cannot be created, written or
// moved into place (a link or a file of other names under the temporary name or the
// destination's is refused, named), or, with `expected` given, expanded data without its size
// and SHA-256.
Expanded ExpandFile(const SourceOpener& open, const std::string& dest,
                    const checksum::FileSum* expected);
// The same from the file `source`.
Expanded ExpandFile(const std::string& source, const std::string& dest,
                    const checksum::FileSum* expected);

}  // namespace sd
