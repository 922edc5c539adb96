// --check on a medium made from the demo game and on copies of it damaged in one way each:
// the fault is found, named by the file on the medium, and nothing else is blamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "checksum/sum_list.h"
#include "mkmedium/cd_image.h"
#include "mkmedium/check_at.h"
#include "mkmedium/medium_builder.h"
#include "mkmedium/medium_check.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/outside_program.h"
#include "mkmedium/single_file.h"
#include "test_dirs.h"

namespace fs = std::filesystem;
using namespace mkmedium_test;

namespace {

class Check : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    MakeDemoGame(root_->Path() / "game");
    WriteFile(root_->Path() / "setup.exe", PeImage());
    mkmedium::MediumOptions options;
    options.gameDir = root_->Path() / "game";
    options.outDir = Made();
    options.setupExe = root_->Path() / "setup.exe";
    mkmedium::BuildMedium(options);
  }
  static void TearDownTestSuite() { delete root_; }
  static fs::path Made() { return root_->Path() / "medium"; }

  // A fresh copy of the medium made, to damage.
  fs::path Copy() {
    fs::path copy = scratch_.Path() / ("copy" + std::to_string(copies_++));
    fs::copy(Made(), copy);
    return copy;
  }
  mkmedium::CheckReport Checked(const fs::path& dir) {
    mkmedium::FolderMedium medium(dir);
    return mkmedium::CheckMedium(medium, true);
  }

  static TempDir* root_;
  TempDir scratch_;
  int copies_ = 0;
};

TempDir* Check::root_ = nullptr;

void Flip(const fs::path& file, std::size_t at) {
  std::string bytes = ReadFile(file);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  WriteFile(file, bytes);
}

void Cut(const fs::path& file, std::size_t bytes) {
  fs::resize_file(file, fs::file_size(file) - bytes);
}

// The list's text with one edit made to the line of `name`.
void EditSumLine(const fs::path& medium, const std::string& name,
                 const std::function<std::string(std::string)>& edit) {
  std::string text = ReadFile(medium / checksum::kSumListName), out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at) + 1;
    std::string line = text.substr(at, end - at);
    out += line.find(" " + name + "\r") != std::string::npos ? edit(line) : line;
    at = end;
  }
  WriteFile(medium / checksum::kSumListName, out);
}

TEST_F(Check, AGoodMediumPassesWithOneLine) {
  mkmedium::CheckReport report = Checked(Made());
  EXPECT_TRUE(report.Good());
  EXPECT_EQ(report.files, 18u);
  EXPECT_EQ(report.Summary().rfind("18 files expand to their listed sizes and SHA-256 (", 0), 0u)
      << report.Summary();
}

TEST_F(Check, NamesTheOneFileThatFailsAndWhy) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* file;  // the one blamed
    const char* why;   // the start of what is said of it
  } cases[] = {
      {"a flipped byte in a file copied as it is",
       [](const fs::path& m) { Flip(m / "Readme.txt", 10); }, "Readme.txt",
       "its content is not what the checksum list gives"},
      {"a flipped byte in the length of a compressed file's header",
       [](const fs::path& m) { Flip(m / "Drift3d.bm_", 10); }, "Drift3d.bm_",
       "cannot be expanded: "},
      {"a missing file", [](const fs::path& m) { fs::remove(m / "Wave7.wa_"); }, "Wave7.wa_",
       "missing"},
      {"a folder in a file's place",
       [](const fs::path& m) {
         fs::remove(m / "Wave8.wa_");
         fs::create_directory(m / "Wave8.wa_");
       },
       "Wave8.wa_", "not a file"},
      {"a compressed file cut short", [](const fs::path& m) { Cut(m / "Drift3d.ex_", 10); },
       "Drift3d.ex_", "cannot be expanded: "},
      {"the same name twice in two cases",
       [](const fs::path& m) { fs::copy_file(m / "Wave2.wa_", m / "WAVE2.WA_"); }, "Wave2.wa_",
       "there twice, in names that differ only in case"},
      {"a size changed in the checksum list",
       [](const fs::path& m) {
         EditSumLine(m, "Dsplash.bmp", [](std::string line) {
           std::size_t size = line.find(' ') + 1;
           line[size] = line[size] == '9' ? '1' : static_cast<char>(line[size] + 1);
           return line;
         });
       },
       "Dsplash.bm_", "expands to "},
      {"a digest changed in the checksum list",
       [](const fs::path& m) {
         EditSumLine(m, "Wave12.wav", [](std::string line) {
           line[0] = line[0] == '0' ? '1' : '0';
           return line;
         });
       },
       "Wave12.wa_", "its content is not what the checksum list gives"},
      {"a line gone from the checksum list",
       [](const fs::path& m) { EditSumLine(m, "File_id.diz", [](std::string) { return ""; }); },
       "File_id.diz", "the checksum list does not name File_id.diz"},
      {"a checksum list the installer cannot read",
       [](const fs::path& m) { EditSumLine(m, "Wave1.wav", [](std::string) { return "x\r\n"; }); },
       "SHA256.SUM", "the installer cannot use it: "},
      {"no checksum list", [](const fs::path& m) { fs::remove(m / "SHA256.SUM"); }, "SHA256.SUM",
       "missing, so the installer would install the files unchecked"},
      {"no installer", [](const fs::path& m) { fs::remove(m / "SETUP.EXE"); }, "SETUP.EXE",
       "missing"},
      {"an installer that is no program",
       [](const fs::path& m) { WriteFile(m / "SETUP.EXE", "MZ"); }, "SETUP.EXE",
       "not a 32-bit Windows GUI program: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path medium = Copy();
    c.damage(medium);
    mkmedium::CheckReport report = Checked(medium);
    ASSERT_EQ(report.faults.size(), 1u) << report.faults[0].name << ": " << report.faults[0].why;
    EXPECT_EQ(report.faults[0].name, c.file);
    EXPECT_EQ(report.faults[0].why.rfind(c.why, 0), 0u) << report.faults[0].why;
    EXPECT_EQ(report.Summary(), "1 file fails the check");
  }
}

TEST_F(Check, ANameInTheListThatIsNoFileOfTheMediumIsBlamedWithTheFileItLeftOut) {
  fs::path medium = Copy();
  EditSumLine(medium, "Readme.txt", [](std::string line) {
    return line.replace(line.find("Readme.txt"), 10, "Readme.doc");
  });
  mkmedium::CheckReport report = Checked(medium);
  ASSERT_EQ(report.faults.size(), 2u);
  EXPECT_EQ(report.faults[0].name, "Readme.txt");
  EXPECT_EQ(report.faults[1].name, "SHA256.SUM");
  EXPECT_EQ(report.faults[1].why, "names Readme.doc, which is no file of the medium");
  EXPECT_EQ(report.Summary(), "2 files fail the check");
}

TEST_F(Check, AMediumWithoutItsInstallerPassesWhenNoneIsExpected) {
  fs::path medium = Copy();
  fs::remove(medium / "SETUP.EXE");
  mkmedium::FolderMedium folder(medium);
  EXPECT_TRUE(mkmedium::CheckMedium(folder, false).Good());
}

TEST_F(Check, TheProgramExitsWithOneLineOrNamesEachFault) {
  std::string out, err;
  EXPECT_EQ(RunCommand(std::string(MKMEDIUM_EXE) + " --check " + Quoted(Made()), &out, &err,
                       scratch_.Path()),
            0)
      << err;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  EXPECT_NE(out.find(": good: 18 files expand to their listed sizes"), std::string::npos) << out;
  EXPECT_EQ(err, "");

  fs::path medium = Copy();
  Flip(medium / "Readme.txt", 0);
  fs::remove(medium / "Wave3.wa_");
  EXPECT_EQ(RunCommand(std::string(MKMEDIUM_EXE) + " --check " + Quoted(medium), &out, &err,
                       scratch_.Path()),
            1);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("mkmedium: Readme.txt: its content is not what the checksum list gives\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("mkmedium: Wave3.wa_: missing\n"), std::string::npos) << err;
  EXPECT_NE(err.find(": 2 files fail the check\n"), std::string::npos) << err;

  EXPECT_EQ(RunCommand(std::string(MKMEDIUM_EXE) + " --check " + Quoted(medium / "nothing"), &out,
                       &err, scratch_.Path()),
            1);
  EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
}

TEST_F(Check, ASingleFileIsCheckedAsTheFolderItCarries) {
  auto single = [&](const fs::path& folder) {
    fs::path file = folder.parent_path() / (folder.filename().string() + ".exe");
    mkmedium::WriteSingleFile(folder, file, false);
    return file;
  };
  // The offset of a member in the single file: found by its bytes, which are the folder's.
  auto flipIn = [](const fs::path& file, const fs::path& member, std::size_t at) {
    std::size_t offset = ReadFile(file).find(ReadFile(member));
    ASSERT_NE(offset, std::string::npos);
    Flip(file, offset + at);
  };
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& medium)> make;
    const char* file;  // the one blamed; none for a good medium
    const char* why;
  } cases[] = {
      {"a good medium", [&](const fs::path& m) { return single(m); }, nullptr, nullptr},
      {"a flipped byte in a carried file",
       [&](const fs::path& m) {
         fs::path file = single(m);
         flipIn(file, m / "Readme.txt", 10);
         return file;
       },
       "Readme.txt", "its content is not what the checksum list gives"},
      {"a flipped byte in a carried compressed file's header",
       [&](const fs::path& m) {
         fs::path file = single(m);
         flipIn(file, m / "Drift3d.bm_", 10);
         return file;
       },
       "Drift3d.bm_", "cannot be expanded: "},
      {"a missing file",
       [&](const fs::path& m) {
         fs::remove(m / "Wave7.wa_");
         return single(m);
       },
       "Wave7.wa_", "missing"},
      {"a compressed file cut short",
       [&](const fs::path& m) {
         Cut(m / "Drift3d.ex_", 10);
         return single(m);
       },
       "Drift3d.ex_", "cannot be expanded: "},
      {"a digest changed in the checksum list",
       [&](const fs::path& m) {
         EditSumLine(m, "Wave12.wav", [](std::string line) {
           line[0] = line[0] == '0' ? '1' : '0';
           return line;
         });
         return single(m);
       },
       "Wave12.wa_", "its content is not what the checksum list gives"},
      {"a digit changed in the carried checksum list",
       [&](const fs::path& m) {
         fs::path file = single(m);
         std::string bytes = ReadFile(file);
         std::size_t at = bytes.find(ReadFile(m / "SHA256.SUM")) + 3;
         bytes[at] = bytes[at] == '0' ? '1' : '0';
         WriteFile(file, bytes);
         return file;
       },
       "Drift3d.ex_", "its content is not what the checksum list gives"},
      {"a single file with a cut tail",
       [&](const fs::path& m) {
         fs::path file = single(m);
         Cut(file, 1);
         return file;
       },
       "", "the medium it carries cannot be read: the data after the program does not end in "},
      {"a byte flipped in the carried directory",
       [&](const fs::path& m) {
         fs::path file = single(m);
         Flip(file, fs::file_size(file) - 80 - 5);
         return file;
       },
       "", "the medium it carries cannot be read: the medium's directory or trailer is not "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path file = c.make(Copy());
    mkmedium::CheckReport report = mkmedium::CheckMediumAt(file);
    if (!c.file) {
      EXPECT_TRUE(report.Good()) << report.faults[0].name << ": " << report.faults[0].why;
      EXPECT_EQ(report.files, 18u);
      continue;
    }
    ASSERT_EQ(report.faults.size(), 1u) << report.faults[0].name << ": " << report.faults[0].why;
    EXPECT_EQ(report.faults[0].name, *c.file ? std::string(c.file) : file.filename().string());
    EXPECT_EQ(report.faults[0].why.rfind(c.why, 0), 0u) << report.faults[0].why;
  }
  EXPECT_THROW(mkmedium::CheckMediumAt(Made() / "SETUP.EXE"), mkmedium::MediumError)
      << "a program that carries nothing is no medium";
}

TEST_F(Check, TheProgramChecksASingleFileWithOneLineOrNamesItsFault) {
  fs::path file = scratch_.Path() / "Stardrift.exe";
  mkmedium::WriteSingleFile(Made(), file, false);
  EXPECT_THROW(mkmedium::WriteSingleFile(Made(), file, false), mkmedium::MediumError)
      << "an existing file is replaced only when asked";
  std::string out, err;
  EXPECT_EQ(RunCommand(std::string(MKMEDIUM_EXE) + " --check " + Quoted(file), &out, &err,
                       scratch_.Path()),
            0)
      << err;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  EXPECT_NE(out.find(": good: 18 files expand to their listed sizes"), std::string::npos) << out;
  Cut(file, 100);
  EXPECT_EQ(RunCommand(std::string(MKMEDIUM_EXE) + " --check " + Quoted(file), &out, &err,
                       scratch_.Path()),
            1);
  EXPECT_NE(err.find("mkmedium: Stardrift.exe: the medium it carries cannot be read: "),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(": 1 file fails the check\n"), std::string::npos) << err;
}

// The image's volume and names as xorriso reads them back.
std::string Xorriso(const std::vector<std::string>& args) {
  mkmedium::ProgramRun run = mkmedium::RunProgram(args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

// The length of the first record of the ISO 9660 root directory, the root's own: 34 bytes, or
// more when Rock Ridge's entries follow it.
std::size_t RootRecordLength(const std::string& image) {
  const std::size_t pvd = 16 * 2048, root = pvd + 156;
  std::uint32_t extent = 0;
  for (int i = 3; i >= 0; --i)
    extent = extent << 8 | static_cast<unsigned char>(image[root + 2 + i]);
  return static_cast<unsigned char>(image[std::size_t{extent} * 2048]);
}

TEST_F(Check, ACdImageHoldsTheMediumUnderJolietNamesWithItsLabelAndAutorun) {
  fs::path iso = scratch_.Path() / "disc.iso";
  mkmedium::WriteCdImage(Made(), iso, false);
  EXPECT_TRUE(mkmedium::IsCdImage(iso));
  EXPECT_FALSE(mkmedium::IsCdImage(Made() / "SETUP.EXE"));
  EXPECT_NE(Xorriso({"xorriso", "-indev", iso.string(), "-pvd_info"})
                .find("Volume Id    : STARDRIFT_3D\n"),
            std::string::npos);
  mkmedium::ExtractedCdImage image(iso);
  std::vector<std::string> expected = Names(Made());
  expected.push_back("AUTORUN.INF");
  std::sort(expected.begin(), expected.end());
  // The image has no Rock Ridge, and ISO 9660's own names are in capitals: these come from Joliet.
  EXPECT_EQ(RootRecordLength(ReadFile(iso)), 34u) << "no Rock Ridge";
  EXPECT_EQ(Names(image.Files()), expected) << "the Joliet names, in the medium's case";
  EXPECT_EQ(ReadFile(image.Files() / "AUTORUN.INF"),
            "[autorun]\r\nopen=SETUP.EXE\r\nicon=SETUP.EXE,0\r\nlabel=Stardrift 3D\r\n");
  for (const std::string& name : Names(Made()))
    EXPECT_EQ(ReadFile(image.Files() / name), ReadFile(Made() / name)) << name;

  EXPECT_TRUE(mkmedium::CheckMediumAt(iso).Good());
  EXPECT_THROW(mkmedium::WriteCdImage(Made(), iso, false), mkmedium::MediumError)
      << "an existing image is replaced only when asked";
  mkmedium::WriteCdImage(Made(), iso, true);
}

TEST_F(Check, ACdImageOfOneMediumIsTheSameWhenSourceDateEpochIsSet) {
  fs::path medium = Copy(), first = scratch_.Path() / "first.iso",
           second = scratch_.Path() / "second.iso";
  ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  mkmedium::WriteCdImage(medium, first, false);
  for (const std::string& name : Names(medium))
    fs::last_write_time(medium / name, fs::last_write_time(medium / name) + std::chrono::hours(5));
  mkmedium::WriteCdImage(medium, second, false);
  ::setenv("SOURCE_DATE_EPOCH", "soon", 1);
  EXPECT_THROW(mkmedium::WriteCdImage(medium, scratch_.Path() / "third.iso", false),
               mkmedium::MediumError);
  ::unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(ReadFile(first), ReadFile(second)) << "the files' dates do not reach the image";
}

TEST_F(Check, ACdImageIsCheckedThroughItsFiles) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& medium, const fs::path& iso)> make;
    const char* file;
    const char* why;
  } cases[] = {
      {"a flipped byte on the disc",
       [](const fs::path& m, const fs::path& iso) {
         Flip(m / "Readme.txt", 3);
         mkmedium::WriteCdImage(m, iso, true);
         return iso;
       },
       "Readme.txt", "its content is not what the checksum list gives"},
      {"a disc without AUTORUN.INF",
       [](const fs::path& m, const fs::path& iso) {
         Xorriso({"xorriso", "-as", "mkisofs", "-quiet", "-J", "-o", iso.string(), m.string()});
         return iso;
       },
       "AUTORUN.INF", "missing, so the disc does not start SETUP.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path iso = c.make(Copy(), scratch_.Path() / "disc.iso");
    mkmedium::CheckReport report = mkmedium::CheckMediumAt(iso);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_EQ(report.faults[0].name, c.file);
    EXPECT_EQ(report.faults[0].why, c.why);
  }
  WriteFile(scratch_.Path() / "notes.txt", "not a medium");
  EXPECT_THROW(mkmedium::CheckMediumAt(scratch_.Path() / "notes.txt"), mkmedium::MediumError);
}

}  // namespace
