// Paths as the installer takes them apart: the directory it was started from is everything up
// to the last separator of its program's path, and the file's name what follows it.
#include <gtest/gtest.h>

#include <string>

#include "platform/sysutils.h"

namespace sd {
namespace {

TEST(SysUtils, FilePathIsTheDirectoryHoweverDeepAndFileNameTheRest) {
  std::string deep = "C:\\" + std::string(60, 'a') + "\\" + std::string(60, 'b') + "\\";
  struct Case {
    std::string exe;
    std::string dir;
    std::string name;
    const char* why;
  };
  const Case cases[] = {
      {"D:\\SETUP.EXE", "D:\\", "SETUP.EXE", "the root of the medium"},
      {"C:\\Temp\\Drift\\setup.exe", "C:\\Temp\\Drift\\", "setup.exe", "a subdirectory"},
      {"D:SETUP.EXE", "D:", "SETUP.EXE", "a drive-relative path ends at its colon"},
      {deep + "setup.exe", deep, "setup.exe", "longer than 80 characters is not cut"},
      {"setup.exe", "", "setup.exe", "no directory at all"},
      {"C:\\DRIFT3D\\", "C:\\DRIFT3D\\", "", "a directory alone has no file name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.exe), c.dir) << c.why;
    EXPECT_EQ(ExtractFileName(c.exe), c.name) << c.why;
  }
}

}  // namespace
}  // namespace sd
