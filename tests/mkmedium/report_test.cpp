// The numbers mkmedium prints: the Kb the installer asks for, ratios, the table.
#include <gtest/gtest.h>

#include "mkmedium/report.h"

namespace {

// The original size comes first and the stored size second: 100 of 200 is 50.0%. An original size
// of zero has nothing to divide by and gives a dash.
TEST(Report, RatioIsStoredAgainstOriginal) {
  EXPECT_EQ(mkmedium::Ratio(0, 0), "-") << "an empty file has no ratio";
  EXPECT_EQ(mkmedium::Ratio(200, 100), "50.0%");
  EXPECT_EQ(mkmedium::Ratio(3, 4), "133.3%") << "a file can grow";
}

// The figures are the ones setup shows and checks for the medium: the larger of the stated
// figure and the files' whole Kb, never rounded up past what setup asks.
TEST(Report, SpaceIsWhatTheInstallerWillAskFor) {
  struct Case {
    const char* what;
    std::uint64_t programBytes, helpBytes;
    std::uint64_t fullKb, minimumKb;
  } cases[] = {
      {"small files: the stated figures", 20000, 1500, 1300, 1200},
      {"both exactly at the stated figures", 1200000, 100000, 1300, 1200},
      {"a part of a Kb is not counted", 1200999, 99999, 1300, 1200},
      {"the help file tips the full install over", 1200000, 101000, 1301, 1200},
      {"the minimum install over, the full one not", 1201000, 0, 1300, 1201},
      {"a 258 MB game", 250000000, 8000000, 258000, 250000},
      {"beyond 32 bits: as much as setup can ask", 5000000000000, 0, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    mkmedium::MediumResult result;
    result.files.push_back({"Drift3d.exe", "Drift3d.ex_", c.programBytes, 10, true});
    result.files.push_back({"Drift3d.hlp", "Drift3d.hl_", c.helpBytes, 10, false});
    mkmedium::SpaceReport space = mkmedium::Space(result);
    EXPECT_EQ(space.fullKb, c.fullKb) << c.what;
    EXPECT_EQ(space.minimumKb, c.minimumKb) << c.what;
    EXPECT_EQ(
        space.summary.rfind("A full install needs " + std::to_string(c.fullKb) +
                                " Kb, a minimum install " + std::to_string(c.minimumKb) + " Kb: ",
                            0),
        0u)
        << c.what << ": " << space.summary;
  }
}

TEST(Report, TableAlignsColumnsAndTotalsTheFiles) {
  mkmedium::MediumResult result;
  result.files.push_back({"Drift3d.exe", "Drift3d.ex_", 20000, 10000, true});
  result.files.push_back({"Readme.txt", "Readme.txt", 800, 800, true});
  // The installer gets its own line below the total and is not part of it: 10800 of 20800 is
  // 51.9%.
  result.setupSize = 5000;
  std::string table = mkmedium::FormatTable(result);
  EXPECT_EQ(table,
            "File         Stored as     Size  Stored   Ratio\n"
            "Drift3d.exe  Drift3d.ex_  20000   10000   50.0%\n"
            "Readme.txt   Readme.txt     800     800  100.0%\n"
            "-----------  -----------  -----  ------  ------\n"
            "Total                     20800   10800   51.9%\n"
            "(installer)  SETUP.EXE     5000    5000  copied\n");
}

TEST(Report, EndsWithWhatSetupFixesAndWhatThisMediumGives) {
  mkmedium::MediumResult result;
  result.files.push_back({"Drift3d.exe", "Drift3d.ex_", 20000, 10000, true});
  result.files.push_back({"Drift3d.hlp", "Drift3d.hl_", 1500, 800, false});
  result.setupSize = 5000;
  std::string text = mkmedium::FixedAndVaried(result, mkmedium::Space(result));
  EXPECT_NE(
      text.find("What the installer takes from SETUP.EXE, the same on every medium:\n"
                "  product      Stardrift 3D by LUMINARY media, version 1.0\n"
                "  files        the 18 names above, in that order\n"
                "  directory    C:\\DRIFT3D, unless the user or /D chooses another\n"
                "  group        \"DirectX Games\", unless the user or /GROUP chooses another\n"
                "  links        \"Stardrift 3D\" to DRIFT3D.EXE; \"Stardrift Help\" to "
                "DRIFT3D.HLP (a full install)\n"
                "  space shown  at least 1300 Kb for a full install, 1200 Kb for a minimum one\n"),
      std::string::npos)
      << text;
  EXPECT_NE(
      text.find(
          "What it takes from this medium:\n"
          "  the files    21500 bytes; the space shown is 1300 Kb for a full install, 1200 Kb "
          "for a minimum one\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  the program  SETUP.EXE, 5000 bytes, as it was given\n"), std::string::npos)
      << text;
  result.setupSize.reset();
  text = mkmedium::FixedAndVaried(result, mkmedium::Space(result));
  EXPECT_NE(text.find("  the program  none (--no-setup)"), std::string::npos) << text;
}

}  // namespace
