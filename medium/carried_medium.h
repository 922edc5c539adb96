// A medium carried inside the installer's own file (mkmedium --single). After the program's
// bytes, from the next multiple of 8 on, come the members (the medium's files under their
// names on a folder medium), each starting at a multiple of 8 with zeros between; then the
// directory, one 32-byte entry a member (its name, NUL-padded to 16 bytes, then its offset and
// length, 64-bit little-endian); then the 80-byte trailer:
//
//   program length 8, directory offset 8, members 4, version 4,
//   the program's own PE checksum 4, zero 4, its certificate entry 8,
//   SHA-256 of the directory and the trailer's bytes before it 32, "SDMEDIUM" 8.
//
// The trailer ends the medium: at the end of the file, or, once the file is signed, where the
// certificate table starts (the PE header's security entry names it, at the end of the file).
// A plain program signed carries nothing: fewer than 8 zeros pad it up to its table.
// The program's checksum and certificate entry are kept as they were before signing, so that
// the program's bytes can be given back exactly as mkmedium took them.
//
// The file is outside input: every offset and length is checked against the file before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace medium {

inline constexpr std::size_t kCarriedAlignment = 8;
inline constexpr std::size_t kCarriedEntryBytes = 32;
inline constexpr std::size_t kCarriedNameBytes = 16;
inline constexpr std::size_t kCarriedTrailerBytes = 80;
inline constexpr std::uint32_t kCarriedVersion = 1;
// A medium has the game's 18 files and the checksum list; a directory of more is no medium's.
inline constexpr std::uint32_t kMaxCarriedMembers = 64;
// The headers of any program lie well within this; a longer DOS stub is no program of ours.
inline constexpr std::size_t kPeHeaderBytes = 4096;

// What the headers of a PE program say of its file: where the image's last section ends, and
// the two fields a signature changes.
struct PeLayout {
  // The end of the headers and of every section's raw data; ReadCarriedMedium adds the COFF
  // string table that a linker leaves after them (the long section names).
  std::uint64_t imageEnd = 0;
  std::uint64_t stringTableAt = 0;  // after the COFF symbols; 0 without a symbol table
  std::size_t checksumAt = 0;       // the optional header's CheckSum field
  std::size_t certificateAt = 0;    // data directory 4, the certificate table's entry
  std::uint32_t checksum = 0;       // as the file has them
  std::uint32_t certificateOffset = 0;
  std::uint32_t certificateSize = 0;
};

// The layout from the start of the file (up to kPeHeaderBytes of it); nullopt when these are
// not the headers of a PE image with a certificate entry.
std::optional<PeLayout> ReadPeLayout(std::string_view headers);

struct CarriedMember {
  std::string name;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

struct CarriedMedium {
  std::uint64_t programLength = 0;  // the program's bytes, from the start of the file
  std::uint32_t programChecksum = 0;
  std::uint32_t programCertificateOffset = 0;
  std::uint32_t programCertificateSize = 0;
  std::vector<CarriedMember> members;
  // The member called `name`, ASCII case ignored; nullptr when there is none.
  const CarriedMember* Find(std::string_view name) const;
};

// Where the file's bytes come from.
class CarrierFile {
 public:
  virtual ~CarrierFile() = default;
  virtual std::uint64_t Size() = 0;
  // Exactly n bytes from `offset`, or false.
  virtual bool ReadAt(std::uint64_t offset, void* buf, std::size_t n) = 0;
};

struct CarriedRead {
  enum class Kind {
    None,     // a program that carries nothing after its image
    Medium,   // a well-formed medium
    Damaged,  // data after the image that is not a well-formed medium, or a file unread
  } kind = Kind::None;
  CarriedMedium medium;  // with Medium
  std::string error;     // with Damaged: what is wrong, in words
  // The program's layout when the file is a PE program.
  std::optional<PeLayout> layout;
};

// The medium `file` carries, every field checked: the trailer's hash, the members tiling the
// space from the program's end to the directory, the gaps between them zero.
CarriedRead ReadCarriedMedium(CarrierFile& file);

// The program's first bytes (its headers) with the checksum and certificate entry given back
// as the medium keeps them: the program as mkmedium took it.
void RestoreProgramHeaders(const CarriedMedium& medium, const PeLayout& layout,
                           std::uint8_t* program, std::size_t size);

// The offset of each member after a program of `programLength` bytes, in order; and the
// directory's, after the last member.
struct CarriedLayout {
  std::vector<std::uint64_t> offsets;
  std::uint64_t directory = 0;
};
CarriedLayout LayOutMembers(std::uint64_t programLength, const std::vector<std::uint64_t>& lengths);

// The directory and the trailer of `medium`, whose members are laid out by LayOutMembers.
std::string FormatDirectoryAndTrailer(const CarriedMedium& medium, std::uint64_t directory);

}  // namespace medium
