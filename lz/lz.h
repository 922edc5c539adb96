// The platform's LZ file format ("SZDD"): expansion with the LZCopy contract, and a
// compressor whose files the platform's own expander reads.
//
// Nothing here throws; every failure is a negative LZERROR_* code. The library keeps no
// state between calls; expansion uses a fixed amount of memory (about 140 KB) whatever
// the file size, compression about 500 KB (more on several threads: see Workers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The system's <lzexpand.h> defines these names as macros with the same values, which
// would turn `lz::LZERROR_READ` into `lz::(-3)`. Include it before this header, if at all.
#ifdef LZERROR_BADINHANDLE
#undef LZERROR_BADINHANDLE
#undef LZERROR_BADOUTHANDLE
#undef LZERROR_READ
#undef LZERROR_WRITE
#undef LZERROR_GLOBALLOC
#undef LZERROR_BADVALUE
#undef LZERROR_UNKNOWNALG
#endif

namespace lz {

// The platform's numbering, so that results can be passed on as LZCopy's would be.
constexpr std::int32_t LZERROR_BADINHANDLE = -1;
constexpr std::int32_t LZERROR_BADOUTHANDLE = -2;
constexpr std::int32_t LZERROR_READ = -3;
constexpr std::int32_t LZERROR_WRITE = -4;
constexpr std::int32_t LZERROR_GLOBALLOC = -5;
constexpr std::int32_t LZERROR_BADVALUE = -7;
constexpr std::int32_t LZERROR_UNKNOWNALG = -8;

// Short text for an error code, for messages ("read error", ...).
const char* ErrorText(std::int32_t code);

// Where bytes come from. Read returns how many bytes it put into buf (at most n; fewer
// is fine), 0 at the end of the data, or a negative LZERROR_* code (any other negative
// value counts as LZERROR_READ).
class Source {
 public:
  virtual ~Source() = default;
  virtual std::int32_t Read(std::uint8_t* buf, std::int32_t n) = 0;
};

// Where bytes go. Write stores all n bytes and returns 0, or returns a negative
// LZERROR_* code (any other negative value counts as LZERROR_WRITE).
class Sink {
 public:
  virtual ~Sink() = default;
  virtual std::int32_t Write(const std::uint8_t* buf, std::int32_t n) = 0;
};

// The LZCopy contract: expands an SZDD file, copies any other data unchanged. Returns
// the number of bytes written (saturated at INT32_MAX for larger outputs), or:
//   LZERROR_READ        the source failed, or the data ends inside the header or an item;
//   LZERROR_BADVALUE    the expanded length differs from the length in the header;
//   LZERROR_UNKNOWNALG  an SZDD header with a mode other than 'A';
//   LZERROR_WRITE       the sink failed (a full disk included);
//   LZERROR_GLOBALLOC   no memory for the buffers;
// or the code the source or sink returned. Unlike other expanders, a damaged file never
// gives a short or wrong file with a non-negative result.
std::int32_t Copy(Source& in, Sink& out);

#ifdef _WIN32
// Copy over Win32 file handles (HANDLE), read with ReadFile and written with WriteFile.
// Both handles stay the caller's. A null, invalid or closed handle, or one without the
// access needed, gives LZERROR_BADINHANDLE or LZERROR_BADOUTHANDLE.
std::int32_t CopyHandle(void* in, void* out);
#else
// Copy over POSIX file descriptors. Both stay the caller's, and are read and written
// from their current offsets. A descriptor that is not open, or not open for the
// direction needed, gives LZERROR_BADINHANDLE or LZERROR_BADOUTHANDLE.
std::int32_t CopyFd(int in, int out);
#endif

// Writes `in` as an SZDD file: the header with `nameChar` (the character the compressed
// name lost, 0 for none; see StoredNameChar) and `length`, then the data, parsed for the
// fewest bytes over the whole window. `length` must be the exact number of bytes `in`
// gives: more or fewer is LZERROR_BADVALUE (the format cannot hold 4 GiB or more).
// Returns the number of bytes written, or a negative LZERROR_* code.
std::int32_t Compress(Source& in, Sink& out, std::uint32_t length, char nameChar);

// Threads for the compressor, which has none of its own. Run calls task(0) to task(count - 1),
// each once, on any threads in any order, and returns when all have returned. Width is how many
// run at once: it sizes the work handed out at a time, never the output.
class Workers {
 public:
  virtual ~Workers() = default;
  virtual int Width() const = 0;
  virtual void Run(int count, const std::function<void(int)>& task) = 0;
};

// Compress's file, byte for byte, with the matching and parsing shared out among `workers`.
// It holds about 3 MB of input and items per unit of Width, and 0.6 MB for each task running.
std::int32_t Compress(Source& in, Sink& out, std::uint32_t length, char nameChar, Workers& workers);

// The name a compressed file gets on a medium: the last character of a three-character
// (or longer) extension becomes '_' ("Drift3d.exe" -> "Drift3d.ex_"); a shorter extension
// gets '_' appended ("a.c" -> "a.c_"), no extension "._" ("README" -> "README._").
// Only the last path component counts: both '/' and '\' separate.
std::string CompressedName(std::string_view name);

// The character CompressedName replaces in `name`, for the header; 0 when it appends.
char StoredNameChar(std::string_view name);

// The installed name back from a compressed name and the header's character: a trailing
// '_' becomes `nameChar`, or is dropped (with a dot left before it) when it is 0.
std::string ExpandedName(std::string_view compressed, char nameChar);

}  // namespace lz
