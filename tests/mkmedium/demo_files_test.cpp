// The demo game's generated files are what their names say: WAVE sounds and BMP pictures
// that players read, and DOS texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

// Reads the demo files from DEMO_DATA_DIR and checks their bytes against the layouts of WAVE, BMP
// and DOS text. U32 and U16 build little-endian fields from single bytes, so the bytes 28 00 00 00
// give 40 on a host of any byte order. The tests for sounds and pictures first assert that the
// header is complete, then compare the lengths it states with the real file size.
std::uint32_t U32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(s.at(at + i));
  return v;
}
// Each char becomes unsigned before it is widened; where char is signed, a byte of 0x80 or more
// would otherwise fill the upper bits with ones.
std::uint16_t U16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s.at(at)) |
                                    static_cast<std::uint8_t>(s.at(at + 1)) << 8);
}

fs::path Demo(const std::string& name) {
  return fs::path(DEMO_DATA_DIR) / name;
}

TEST(DemoFiles, SoundsAreShortPcmWaves) {
  for (int n = 1; n <= 12; ++n) {
    std::string name = "Wave" + std::to_string(n) + ".wav";
    std::string w = ReadFile(Demo(name));
    // The fixed fields read below end at byte 44. In a shorter file at() or substr() could throw,
    // so the test stops here with the name.
    ASSERT_GE(w.size(), 44u) << name;
    EXPECT_EQ(w.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(U32(w, 4), w.size() - 8) << name << ": the RIFF length";
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(U32(w, 16), 16u) << name;
    EXPECT_EQ(U16(w, 20), 1) << name << ": PCM";
    std::uint16_t channels = U16(w, 22), bits = U16(w, 34);
    std::uint32_t rate = U32(w, 24), byteRate = U32(w, 28);
    EXPECT_EQ(byteRate, rate * channels * bits / 8) << name;
    EXPECT_EQ(U16(w, 32), channels * bits / 8) << name << ": the block alignment";
    EXPECT_EQ(w.substr(36, 4), "data") << name;
    std::uint32_t data = U32(w, 40);
    // RIFF pads a chunk to an even length without counting the pad byte: 101 bytes of data make a
    // file of 44 + 101 + 1 = 146.
    EXPECT_EQ(44 + data + data % 2, w.size()) << name << ": the data length";
    EXPECT_GT(data, 0u) << name;
    EXPECT_LE(data, byteRate) << name << ": a sound effect of at most a second";
  }
}

TEST(DemoFiles, PicturesArePlainBitmaps) {
  for (const char* name : {"Drift3d.bmp", "Dsplash.bmp"}) {
    std::string b = ReadFile(Demo(name));
    ASSERT_GE(b.size(), 54u) << name;
    EXPECT_EQ(b.substr(0, 2), "BM") << name;
    EXPECT_EQ(U32(b, 2), b.size()) << name << ": the file length";
    EXPECT_EQ(U32(b, 14), 40u) << name << ": the common info header";
    std::int32_t width = static_cast<std::int32_t>(U32(b, 18)),
                 height = static_cast<std::int32_t>(U32(b, 22));
    EXPECT_EQ(U16(b, 28), 8) << name << ": 256 colours";
    EXPECT_EQ(U32(b, 30), 0u) << name << ": not compressed";
    // Rows of one byte per pixel are padded to a multiple of 4: width 5 gives 8 & ~3 = 8, and
    // width 8 gives 11 & ~3 = 8.
    std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) & ~3u;
    // The field at 10 is the offset of the pixels, so it already covers the headers and the
    // palette.
    EXPECT_EQ(U32(b, 10) + stride * static_cast<std::uint32_t>(height), b.size()) << name;
  }
}

TEST(DemoFiles, TextsAreDosTextThatSaysWhatTheDemoIs) {
  for (const char* name : {"Readme.txt", "File_id.diz", "Drift3d.hlp"}) {
    std::string t = ReadFile(Demo(name));
    EXPECT_NE(t.find("Stardrift 3D"), std::string::npos) << name;
    for (std::size_t i = 0; i < t.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(t[i]);
      ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << name << " at " << i;
      if (c == '\n') {
        ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << name << ": a bare LF at " << i;
      }
    }
  }
  // Archive listings show a description of at most 10 lines of 45 characters.
  std::string diz = ReadFile(Demo("File_id.diz"));
  std::size_t lines = 0;
  for (std::size_t start = 0; start < diz.size(); ++lines) {
    std::size_t end = diz.find("\r\n", start);
    // `end` is the position of the CR, so the line break does not count towards the 45 characters.
    EXPECT_LE(end - start, 45u) << "line " << lines + 1 << " of File_id.diz";
    start = end + 2;
  }
  EXPECT_LE(lines, 10u);
}

}  // namespace
