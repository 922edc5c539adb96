// The numbers mkmedium prints: Kb as the installer counts them, ratios, the warnings.
#include <gtest/gtest.h>

#include "mkmedium/report.h"

namespace {

using mkmedium::KbNeeded;

TEST(Report, KbAreThousandsOfBytesRoundedUp) {
  struct Case {
    std::uint64_t bytes, kb;
  } cases[] = {{0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {1300000, 1300}, {1300001, 1301}};
  for (const Case& c : cases) EXPECT_EQ(KbNeeded(c.bytes), c.kb) << c.bytes << " bytes";
}

TEST(Report, RatioIsStoredAgainstOriginal) {
  EXPECT_EQ(mkmedium::Ratio(0, 0), "-") << "an empty file has no ratio";
  EXPECT_EQ(mkmedium::Ratio(200, 100), "50.0%");
  EXPECT_EQ(mkmedium::Ratio(3, 4), "133.3%") << "a file can grow";
}

TEST(Report, WarnsForEachModeThatNeedsMoreThanTheInstallerAsks) {
  struct Case {
    const char* what;
    std::uint64_t programBytes, helpBytes;
    bool fullWarned, minimumWarned;
  } cases[] = {
      {"both exactly at the limits", 1200000, 100000, false, false},
      {"the help file tips the full install over", 1200000, 100001, true, false},
      {"the minimum install over, the full one not", 1200001, 0, false, true},
      {"both over", 1300001, 1, true, true},
  };
  for (const Case& c : cases) {
    mkmedium::MediumResult result;
    result.files.push_back({"Drift3d.exe", "Drift3d.ex_", c.programBytes, 10, true});
    result.files.push_back({"Drift3d.hlp", "Drift3d.hl_", c.helpBytes, 10, false});
    mkmedium::SpaceReport space = mkmedium::Space(result);
    bool full = false, minimum = false;
    for (const std::string& w : space.warnings) {
      full |= w.find("a full install needs") != std::string::npos;
      minimum |= w.find("a minimum install needs") != std::string::npos;
    }
    EXPECT_EQ(full, c.fullWarned) << c.what;
    EXPECT_EQ(minimum, c.minimumWarned) << c.what;
    EXPECT_EQ(space.fullKb, KbNeeded(c.programBytes + c.helpBytes)) << c.what;
    EXPECT_EQ(space.minimumKb, KbNeeded(c.programBytes)) << c.what;
  }
}

TEST(Report, TableAlignsColumnsAndTotalsTheFiles) {
  mkmedium::MediumResult result;
  result.files.push_back({"Drift3d.exe", "Drift3d.ex_", 20000, 10000, true});
  result.files.push_back({"Readme.txt", "Readme.txt", 800, 800, true});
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
                "  space shown  1300 Kb for a full install, 1200 Kb for a minimum one\n"),
      std::string::npos)
      << text;
  EXPECT_NE(
      text.find("What it takes from this medium:\n"
                "  the files    21500 bytes; a full install takes 22 Kb, a minimum one 20 Kb\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  the program  SETUP.EXE, 5000 bytes, as it was given\n"), std::string::npos)
      << text;
  result.setupSize.reset();
  text = mkmedium::FixedAndVaried(result, mkmedium::Space(result));
  EXPECT_NE(text.find("  the program  none (--no-setup)"), std::string::npos) << text;
}

}  // namespace
