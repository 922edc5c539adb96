#include "medium/carried_medium.h"

#include <algorithm>
#include <cstring>

#include "checksum/sha256.h"

namespace medium {

namespace {

constexpr char kMagic[] = "SDMEDIUM";
constexpr std::size_t kMagicBytes = 8;
// The trailer's fields before its hash, which the hash covers with the directory.
constexpr std::size_t kTrailerFieldBytes = 40;

constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::size_t kSectionBytes = 40;
constexpr std::uint32_t kSecurityEntry = 4;

std::uint64_t little(const std::uint8_t* p, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

std::uint64_t little(std::string_view bytes, std::size_t at, int size) {
  return little(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, size);
}

void putLittle(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

std::uint64_t aligned(std::uint64_t at) {
  return (at + kCarriedAlignment - 1) / kCarriedAlignment * kCarriedAlignment;
}

bool sameAsciiName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

CarriedRead damaged(CarriedRead read, std::string why) {
  read.kind = CarriedRead::Kind::Damaged;
  read.error = std::move(why);
  return read;
}

// The name of a directory entry: printable ASCII without blanks, NUL-padded; empty when it
// is not that.
std::string entryName(const std::uint8_t* field) {
  std::size_t length = 0;
  while (length < kCarriedNameBytes && field[length] != 0) ++length;
  for (std::size_t i = length; i < kCarriedNameBytes; ++i)
    if (field[i] != 0) return {};
  for (std::size_t i = 0; i < length; ++i)
    if (field[i] <= 0x20 || field[i] >= 0x7F) return {};
  return std::string(reinterpret_cast<const char*>(field), length);
}

// Whether the bytes from `from` to `to` (fewer than the alignment) are zeros.
bool zeros(CarrierFile& file, std::uint64_t from, std::uint64_t to) {
  std::uint8_t gap[kCarriedAlignment] = {};
  std::size_t n = static_cast<std::size_t>(to - from);
  if (n == 0) return true;
  if (!file.ReadAt(from, gap, n)) return false;
  return std::all_of(gap, gap + n, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

std::optional<PeLayout> ReadPeLayout(std::string_view b) {
  if (b.size() < 0x40 || b.substr(0, 2) != "MZ") return std::nullopt;
  const std::uint64_t pe = little(b, 0x3C, 4);
  if (pe + 24 > b.size() || b.substr(pe, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
  const std::uint64_t sections = little(b, pe + 6, 2);
  const std::uint64_t optionalBytes = little(b, pe + 20, 2);
  const std::uint64_t opt = pe + 24;
  if (opt + optionalBytes > b.size() || optionalBytes < 2) return std::nullopt;
  const std::uint64_t magic = little(b, opt, 2);
  std::uint64_t countAt = 0, directoriesAt = 0;
  if (magic == kPe32) {
    countAt = opt + 92;
    directoriesAt = opt + 96;
  } else if (magic == kPe32Plus) {
    countAt = opt + 108;
    directoriesAt = opt + 112;
  } else {
    return std::nullopt;
  }
  const std::uint64_t certificateAt = directoriesAt + kSecurityEntry * 8;
  if (certificateAt + 8 > opt + optionalBytes || little(b, countAt, 4) <= kSecurityEntry)
    return std::nullopt;
  const std::uint64_t table = opt + optionalBytes;
  if (table + sections * kSectionBytes > b.size()) return std::nullopt;
  PeLayout layout;
  layout.imageEnd = little(b, opt + 60, 4);  // SizeOfHeaders
  for (std::uint64_t i = 0; i < sections; ++i) {
    const std::uint64_t s = table + i * kSectionBytes;
    const std::uint64_t rawSize = little(b, s + 16, 4), rawAt = little(b, s + 20, 4);
    if (rawSize) layout.imageEnd = std::max(layout.imageEnd, rawAt + rawSize);
  }
  if (std::uint64_t symbols = little(b, pe + 12, 4))
    layout.stringTableAt = symbols + little(b, pe + 16, 4) * 18;
  layout.checksumAt = static_cast<std::size_t>(opt + 64);
  layout.certificateAt = static_cast<std::size_t>(certificateAt);
  layout.checksum = static_cast<std::uint32_t>(little(b, opt + 64, 4));
  layout.certificateOffset = static_cast<std::uint32_t>(little(b, certificateAt, 4));
  layout.certificateSize = static_cast<std::uint32_t>(little(b, certificateAt + 4, 4));
  return layout;
}

const CarriedMember* CarriedMedium::Find(std::string_view name) const {
  for (const CarriedMember& member : members)
    if (sameAsciiName(member.name, name)) return &member;
  return nullptr;
}

CarriedRead ReadCarriedMedium(CarrierFile& file) {
  CarriedRead read;
  const std::uint64_t size = file.Size();
  std::string headers(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPeHeaderBytes)),
                      '\0');
  if (!file.ReadAt(0, headers.data(), headers.size()))
    return damaged(read, "the program's headers cannot be read");
  read.layout = ReadPeLayout(headers);
  if (!read.layout) return read;
  PeLayout& pe = *read.layout;
  std::uint8_t stringTable[4];
  if (pe.stringTableAt && pe.stringTableAt >= pe.imageEnd && pe.stringTableAt <= size - 4 &&
      size >= 4 && file.ReadAt(pe.stringTableAt, stringTable, 4)) {
    std::uint64_t length = little(stringTable, 4);
    if (length >= 4 && length <= size - pe.stringTableAt) pe.imageEnd = pe.stringTableAt + length;
  }
  // A signature's table at the end of the file is not the medium's.
  std::uint64_t end = size;
  if (pe.certificateSize && pe.certificateOffset >= pe.imageEnd &&
      std::uint64_t{pe.certificateOffset} + pe.certificateSize == size)
    end = pe.certificateOffset;
  if (end <= pe.imageEnd) return read;
  const std::uint64_t after = end - pe.imageEnd;
  // A signature pads the program to a multiple of 8 with zeros before its table.
  if (after < kCarriedAlignment && zeros(file, pe.imageEnd, end)) return read;
  if (after < kCarriedTrailerBytes)
    return damaged(read, std::to_string(after) + " bytes follow the program: no medium's trailer");
  std::uint8_t trailer[kCarriedTrailerBytes];
  const std::uint64_t trailerAt = end - kCarriedTrailerBytes;
  if (!file.ReadAt(trailerAt, trailer, sizeof trailer))
    return damaged(read, "the medium's trailer cannot be read");
  if (std::memcmp(trailer + kCarriedTrailerBytes - kMagicBytes, kMagic, kMagicBytes) != 0)
    return damaged(read, "the data after the program does not end in a medium's trailer");
  CarriedMedium& medium = read.medium;
  medium.programLength = little(trailer, 8);
  const std::uint64_t directory = little(trailer + 8, 8);
  const std::uint64_t count = little(trailer + 16, 4);
  const std::uint64_t version = little(trailer + 20, 4);
  medium.programChecksum = static_cast<std::uint32_t>(little(trailer + 24, 4));
  medium.programCertificateOffset = static_cast<std::uint32_t>(little(trailer + 32, 4));
  medium.programCertificateSize = static_cast<std::uint32_t>(little(trailer + 36, 4));
  if (version != kCarriedVersion)
    return damaged(read, "the medium's trailer is of version " + std::to_string(version) +
                             ", not " + std::to_string(kCarriedVersion));
  if (count == 0 || count > kMaxCarriedMembers)
    return damaged(read, "the medium's trailer gives " + std::to_string(count) + " members");
  const std::uint64_t directoryBytes = count * kCarriedEntryBytes;
  if (directory > trailerAt || trailerAt - directory != directoryBytes)
    return damaged(read, "the medium's directory is not where its trailer says");
  std::vector<std::uint8_t> entries(static_cast<std::size_t>(directoryBytes));
  if (!file.ReadAt(directory, entries.data(), entries.size()))
    return damaged(read, "the medium's directory cannot be read");
  checksum::Sha256 hash;
  hash.Update(entries.data(), entries.size());
  hash.Update(trailer, kTrailerFieldBytes);
  checksum::Sha256Digest digest = hash.Finish();
  if (std::memcmp(digest.data(), trailer + kTrailerFieldBytes, digest.size()) != 0 ||
      little(trailer + 28, 4) != 0)
    return damaged(read, "the medium's directory or trailer is not as written (its hash differs)");
  if (medium.programLength < pe.imageEnd || medium.programLength > directory)
    return damaged(read, "the medium's trailer gives the program " +
                             std::to_string(medium.programLength) + " bytes, not its image's " +
                             std::to_string(pe.imageEnd));
  std::uint64_t next = aligned(medium.programLength);
  if (next > directory || !zeros(file, medium.programLength, next))
    return damaged(read, "the bytes between the program and the medium are not zeros");
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = entries.data() + i * kCarriedEntryBytes;
    CarriedMember member{entryName(entry), little(entry + 16, 8), little(entry + 24, 8)};
    std::string which = "the medium's member " + std::to_string(i + 1);
    if (member.name.empty()) return damaged(read, which + " has no usable name");
    which += " (" + member.name + ")";
    if (medium.Find(member.name)) return damaged(read, which + " is there twice");
    if (member.offset != next) return damaged(read, which + " is not where the one before ends");
    if (member.length > directory - member.offset)
      return damaged(read, which + " runs past the medium's directory");
    const std::uint64_t memberEnd = member.offset + member.length;
    next = aligned(memberEnd);
    if (next > directory || !zeros(file, memberEnd, next))
      return damaged(read, which + " is not followed by zeros up to the next member");
    medium.members.push_back(std::move(member));
  }
  if (next != directory) return damaged(read, "the members do not reach the medium's directory");
  read.kind = CarriedRead::Kind::Medium;
  return read;
}

void RestoreProgramHeaders(const CarriedMedium& medium, const PeLayout& layout,
                           std::uint8_t* program, std::size_t size) {
  auto put = [&](std::size_t at, std::uint32_t value) {
    if (at + 4 > size) return;
    for (int i = 0; i < 4; ++i) program[at + static_cast<std::size_t>(i)] = value >> (8 * i) & 0xFF;
  };
  put(layout.checksumAt, medium.programChecksum);
  put(layout.certificateAt, medium.programCertificateOffset);
  put(layout.certificateAt + 4, medium.programCertificateSize);
}

CarriedLayout LayOutMembers(std::uint64_t programLength,
                            const std::vector<std::uint64_t>& lengths) {
  CarriedLayout layout;
  std::uint64_t next = aligned(programLength);
  for (std::uint64_t length : lengths) {
    layout.offsets.push_back(next);
    next = aligned(next + length);
  }
  layout.directory = next;
  return layout;
}

std::string FormatDirectoryAndTrailer(const CarriedMedium& medium, std::uint64_t directory) {
  std::string out;
  for (const CarriedMember& member : medium.members) {
    std::string name = member.name.substr(0, kCarriedNameBytes);
    out += name;
    out.append(kCarriedNameBytes - name.size(), '\0');
    putLittle(out, member.offset, 8);
    putLittle(out, member.length, 8);
  }
  putLittle(out, medium.programLength, 8);
  putLittle(out, directory, 8);
  putLittle(out, medium.members.size(), 4);
  putLittle(out, kCarriedVersion, 4);
  putLittle(out, medium.programChecksum, 4);
  putLittle(out, 0, 4);
  putLittle(out, medium.programCertificateOffset, 4);
  putLittle(out, medium.programCertificateSize, 4);
  checksum::Sha256Digest digest = checksum::Sha256Of(out);
  out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  out.append(kMagic, kMagicBytes);
  return out;
}

}  // namespace medium
