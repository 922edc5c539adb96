// Paths as the installer takes them apart: the directory it was started from is everything up
// to the last separator of its program's path.
#include <gtest/gtest.h>

#include <string>

#include "platform/sysutils.h"

namespace sd {
namespace {

TEST(SysUtils, FilePathIsTheDirectoryHoweverDeep) {
  std::string deep = "C:\\" + std::string(60, 'a') + "\\" + std::string(60, 'b') + "\\";
  struct Case {
    std::string exe;
    std::string dir;
    const char* why;
  };
  const Case cases[] = {
      {"D:\\SETUP.EXE", "D:\\", "the root of the medium"},
      {"C:\\Temp\\Drift\\setup.exe", "C:\\Temp\\Drift\\", "a subdirectory"},
      {"D:SETUP.EXE", "D:", "a drive-relative path ends at its colon"},
      {deep + "setup.exe", deep, "longer than 80 characters is not cut"},
      {"setup.exe", "", "no directory at all"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFilePath(c.exe), c.dir) << c.why;
}

}  // namespace
}  // namespace sd
