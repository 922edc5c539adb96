// The medium carried in an installer's own file, read from files made here: a good one, signed
// or not, is read whole; each lie its trailer or directory can tell (with its hash made to
// match, so that the check behind the hash is reached) and each cut or changed byte is refused
// with its fault, and nothing outside the file is read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "checksum/sha256.h"
#include "medium/carried_medium.h"
#include "test_dirs.h"

namespace {

using medium::CarriedMedium;
using medium::CarriedRead;
using Kind = medium::CarriedRead::Kind;

class StringCarrier : public medium::CarrierFile {
 public:
  explicit StringCarrier(const std::string& bytes) : bytes_(bytes) {}
  std::uint64_t Size() override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, void* buf, std::size_t n) override {
    EXPECT_TRUE(offset <= bytes_.size() && n <= bytes_.size() - offset) << "read outside";
    if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
    std::memcpy(buf, bytes_.data() + offset, n);
    return true;
  }

 private:
  const std::string& bytes_;
};

CarriedRead Read(const std::string& bytes) {
  StringCarrier file(bytes);
  return medium::ReadCarriedMedium(file);
}

void Put(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The program: headers of 0x200 bytes and three more of its own, so that the medium starts at
// the next multiple of 8; its checksum field set, as a linker sets it.
std::string Program() {
  std::string program = mkmedium_test::PeImage() + "xyz";
  Put(program, 0x80 + 24 + 64, 0x1234567, 4);
  return program;
}

using Members = std::vector<std::pair<std::string, std::string>>;
Members Game() {
  return {{"Drift3d.ex_", "SZDD compressed program"},
          {"Readme.txt", "a readme of 25 bytes....."},
          {"SHA256.SUM", "the list"}};
}

// A lie told after the layout is made: the medium and the directory's offset as written.
using Lie = std::function<void(CarriedMedium&, std::uint64_t& directory)>;

std::string Carrier(const std::string& program, const Members& members, const Lie& lie = {}) {
  CarriedMedium m;
  m.programLength = program.size();
  std::optional<medium::PeLayout> pe = medium::ReadPeLayout(program);
  m.programChecksum = pe ? pe->checksum : 0;
  m.programCertificateOffset = pe ? pe->certificateOffset : 0;
  m.programCertificateSize = pe ? pe->certificateSize : 0;
  std::vector<std::uint64_t> lengths;
  for (const auto& [name, data] : members) lengths.push_back(data.size());
  medium::CarriedLayout layout = medium::LayOutMembers(program.size(), lengths);
  std::string bytes = program;
  for (std::size_t i = 0; i < members.size(); ++i) {
    bytes.resize(layout.offsets[i], '\0');
    bytes += members[i].second;
    m.members.push_back({members[i].first, layout.offsets[i], lengths[i]});
  }
  bytes.resize(layout.directory, '\0');
  std::uint64_t directory = layout.directory;
  if (lie) lie(m, directory);
  return bytes + medium::FormatDirectoryAndTrailer(m, directory);
}

// What osslsigncode does: the file padded to a multiple of 8, the certificate table appended,
// the security entry naming it and the checksum made anew.
std::string Signed(std::string bytes) {
  bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
  std::string table(1200, 'C');
  Put(bytes, 0x80 + 24 + 96 + 32, bytes.size(), 4);
  Put(bytes, 0x80 + 24 + 96 + 36, table.size(), 4);
  Put(bytes, 0x80 + 24 + 64, 0xABCDEF, 4);
  return bytes + table;
}

// The program with a COFF string table after its sections, as the linker leaves one for the
// long section names.
std::string WithStringTable() {
  std::string program = mkmedium_test::PeImage();
  Put(program, 0x80 + 12, program.size(), 4);
  std::string table("\x11\0\0\0.eh_frame\0.gnu", 17);
  return program + table;
}

TEST(CarriedMedium, APlainProgramCarriesNothing) {
  CarriedRead read = Read(mkmedium_test::PeImage());
  EXPECT_EQ(read.kind, Kind::None);
  ASSERT_TRUE(read.layout);
  EXPECT_EQ(read.layout->imageEnd, 0x200u);
  for (const std::string& program : {mkmedium_test::PeImage(), WithStringTable()}) {
    read = Read(Signed(program));
    EXPECT_EQ(read.kind, Kind::None)
        << "a signed program carries nothing, padded by the "
        << Signed(program).size() - 1200 - program.size() << " bytes to its table: " << read.error;
  }
  read = Read(WithStringTable());
  EXPECT_EQ(read.kind, Kind::None) << "the string table is the program's: " << read.error;
  EXPECT_EQ(read.layout->imageEnd, 0x200u + 17);
  EXPECT_EQ(Read(Carrier(WithStringTable(), Game())).kind, Kind::Medium);
  EXPECT_EQ(Read(WithStringTable().substr(0, 0x200 + 16)).kind, Kind::Damaged)
      << "a string table cut short";
  EXPECT_EQ(Read("not a program at all").kind, Kind::None);
  EXPECT_FALSE(Read("not a program at all").layout);
}

TEST(CarriedMedium, AMediumIsReadWholeSignedOrNot) {
  for (bool sign : {false, true}) {
    SCOPED_TRACE(sign ? "signed" : "unsigned");
    std::string bytes = Carrier(Program(), Game());
    if (sign) bytes = Signed(bytes);
    CarriedRead read = Read(bytes);
    ASSERT_EQ(read.kind, Kind::Medium) << read.error;
    const CarriedMedium& m = read.medium;
    EXPECT_EQ(m.programLength, Program().size());
    ASSERT_EQ(m.members.size(), 3u);
    EXPECT_EQ(m.members[0].offset, 0x208u) << "the program's end, on to a multiple of 8";
    for (const auto& [name, data] : Game()) {
      const medium::CarriedMember* member = m.Find(name);
      ASSERT_NE(member, nullptr) << name;
      EXPECT_EQ(bytes.substr(member->offset, member->length), data) << name;
    }
    EXPECT_EQ(m.Find("readme.TXT"), m.Find("Readme.txt")) << "ASCII case is no difference";
    EXPECT_EQ(m.Find("Wave1.wa_"), nullptr);
    std::string program = bytes.substr(0, m.programLength);
    medium::RestoreProgramHeaders(m, *read.layout, reinterpret_cast<std::uint8_t*>(program.data()),
                                  program.size());
    EXPECT_EQ(program, Program()) << "the program as it was before the medium and the signature";
  }
}

TEST(CarriedMedium, AProgramSignedBeforeItCarriesTheMediumKeepsItsOwnSignature) {
  // setup.exe signed first, then made the single file, then the file signed again.
  const std::string program = Signed(Program());
  for (bool sign : {false, true}) {
    SCOPED_TRACE(sign ? "the file signed too" : "the file unsigned");
    std::string bytes = Carrier(program, Game());
    if (sign) bytes = Signed(bytes);
    CarriedRead read = Read(bytes);
    ASSERT_EQ(read.kind, Kind::Medium) << read.error;
    std::string back = bytes.substr(0, read.medium.programLength);
    medium::RestoreProgramHeaders(read.medium, *read.layout,
                                  reinterpret_cast<std::uint8_t*>(back.data()), back.size());
    EXPECT_EQ(back, program) << "the signed setup.exe, its signature's entry and checksum its own";
  }
}

TEST(CarriedMedium, EachFaultIsRefusedWithItsReason) {
  auto flip = [](std::string bytes, std::size_t fromEnd) {
    bytes[bytes.size() - fromEnd] ^= 0x20;
    return bytes;
  };
  const std::string good = Carrier(Program(), Game());
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // a part of what is said
  } cases[] = {
      {"the tail cut by a byte", good.substr(0, good.size() - 1), "does not end in a medium's"},
      {"the tail cut to the directory", good.substr(0, good.size() - 80),
       "does not end in a medium's"},
      {"too little after the program", Program() + "0123456789", "13 bytes follow the program"},
      {"bytes after the trailer", good + "12345678", "does not end in a medium's"},
      {"a signature's entry that is not at the end", Signed(good) + "12345678",
       "does not end in a medium's"},
      {"the magic changed", flip(good, 1), "does not end in a medium's"},
      {"a byte of the trailer's hash", flip(good, 20), "its hash differs"},
      {"a byte of the trailer's program length", flip(good, 80), "its hash differs"},
      {"a byte of a member's name in the directory", flip(good, 80 + 32), "its hash differs"},
      {"a byte of a member's length in the directory", flip(good, 80 + 8), "its hash differs"},
      {"no members", Carrier(Program(), {}), "gives 0 members"},
      {"a directory where the trailer does not say",
       Carrier(Program(), Game(), [](CarriedMedium&, std::uint64_t& d) { d -= 8; }),
       "not where its trailer says"},
      {"a directory offset past the file",
       Carrier(Program(), Game(), [](CarriedMedium&, std::uint64_t& d) { d = ~0ull; }),
       "not where its trailer says"},
      {"a member that starts after a gap",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.members[1].offset += 8; }),
       "(Readme.txt) is not where the one before ends"},
      {"a member that runs past the directory",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.members[2].length += 9; }),
       "(SHA256.SUM) runs past the medium's directory"},
      {"a member of a huge length",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.members[0].length = ~0ull - 3; }),
       "(Drift3d.ex_) runs past"},
      {"a member shorter than its place",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.members[2].length -= 1; }),
       "(SHA256.SUM) is not followed by zeros"},
      {"a name twice in two cases",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.members[1].name = "DRIFT3D.EX_"; }),
       "(DRIFT3D.EX_) is there twice"},
      {"a name with a blank",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.members[0].name = "Drift 3d"; }),
       "member 1 has no usable name"},
      {"an empty name",
       Carrier(Program(), Game(), [](CarriedMedium& m, std::uint64_t&) { m.members[0].name = ""; }),
       "member 1 has no usable name"},
      {"a program shorter than its image",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t&) { m.programLength = 0x100; }),
       "gives the program 256 bytes"},
      {"a program that reaches into the medium",
       Carrier(Program(), Game(),
               [](CarriedMedium& m, std::uint64_t& d) { m.programLength = d + 1; }),
       "gives the program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarriedRead read = Read(c.bytes);
    EXPECT_EQ(read.kind, Kind::Damaged);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

TEST(CarriedMedium, TheBytesBetweenAreZeros) {
  struct Case {
    const char* what;
    std::size_t at;  // from the start of the file
    const char* error;
  } cases[] = {
      {"between the program and the first member", 0x205, "between the program and the medium"},
      {"after the first member", 0x208 + 23, "(Drift3d.ex_) is not followed by zeros"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = Carrier(Program(), Game());
    ASSERT_EQ(bytes[c.at], '\0');
    bytes[c.at] = 1;
    CarriedRead read = Read(bytes);
    EXPECT_EQ(read.kind, Kind::Damaged);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

TEST(CarriedMedium, ATrailerOfAnotherVersionOrTooManyMembersIsRefused) {
  std::string bytes = Carrier(Program(), Game());
  // The version changed and the hash made to match: only the version is wrong.
  std::size_t trailer = bytes.size() - 80, directory = trailer - 3 * 32;
  Put(bytes, trailer + 20, 2, 4);
  checksum::Sha256Digest hash = checksum::Sha256Of(bytes.substr(directory, 3 * 32 + 40));
  bytes.replace(trailer + 40, 32, reinterpret_cast<const char*>(hash.data()), 32);
  CarriedRead read = Read(bytes);
  EXPECT_EQ(read.kind, Kind::Damaged);
  EXPECT_NE(read.error.find("of version 2, not 1"), std::string::npos) << read.error;

  Members many;
  for (int i = 0; i < 65; ++i) many.push_back({"M" + std::to_string(i), "x"});
  read = Read(Carrier(Program(), many));
  EXPECT_EQ(read.kind, Kind::Damaged);
  EXPECT_NE(read.error.find("gives 65 members"), std::string::npos) << read.error;
}

}  // namespace
