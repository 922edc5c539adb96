// The file layer over the headless desktop's files, on real host directories: what stands under
// a name is told without following it, a delete never reaches through a link nor a file's other
// names and is done only once the name is gone, and a replaced file is written new beside its
// name. Links are real Unix symlinks and hard links, as Wine sees them inside drive_c.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/files.h"
#include "platform/replacing_file.h"
#include "platform/whole_files.h"
#include "tests/platform/desktop_scope.h"

namespace {

namespace fs = std::filesystem;
using platform_test::DesktopScope;

void write(const fs::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Drive C is a fresh host directory with a file of the user's outside the folder C:\GAME.
class Files : public ::testing::Test {
 public:
  Files() {
    std::string name = (fs::temp_directory_path() / "files_test.XXXXXX").string();
    root_ = mkdtemp(name.data());
    fs::create_directories(root_ / "GAME");
    fs::create_directories(root_ / "USER" / "folder");
    write(root_ / "USER" / "thesis.txt", "my thesis");
    desktop->Drives().Map('C', root_.string());
  }
  ~Files() override { fs::remove_all(root_); }
  fs::path host(const std::string& inRoot) const { return root_ / inRoot; }

  DesktopScope desktop;
  fs::path root_;
};

// What stands under C:\GAME\x, each way a user or another program can put it there.
struct Planted {
  const char* why;
  std::function<void(Files&)> plant;
  sd::NameKind kind;
  std::uint32_t links;
  int deleteError;  // what DeleteFileName raises; 0 when it removes the name
};

const Planted kPlanted[] = {
    {"nothing", [](Files&) {}, sd::NameKind::None, 0, 0},
    {"a plain file", [](Files& f) { write(f.host("GAME/x"), "game"); }, sd::NameKind::File, 1, 0},
    {"a read-only file",
     [](Files& f) {
       write(f.host("GAME/x"), "game");
       fs::permissions(f.host("GAME/x"), fs::perms::owner_read);
     },
     sd::NameKind::File, 1, sd::kErrorAccessDenied},
    {"a hard link to the user's thesis",
     [](Files& f) { fs::create_hard_link(f.host("USER/thesis.txt"), f.host("GAME/x")); },
     sd::NameKind::File, 2, sd::kErrorHasLinks},
    {"a symlink to the user's thesis",
     [](Files& f) { fs::create_symlink(f.host("USER/thesis.txt"), f.host("GAME/x")); },
     sd::NameKind::Link, 1, sd::kErrorIsLink},
    {"a symlink to nothing",
     [](Files& f) { fs::create_symlink(f.host("USER/none"), f.host("GAME/x")); },
     sd::NameKind::Link, 1, sd::kErrorIsLink},
    {"a symlink to the user's folder",
     [](Files& f) { fs::create_directory_symlink(f.host("USER/folder"), f.host("GAME/x")); },
     sd::NameKind::Link, 1, sd::kErrorIsLink},
    {"a folder", [](Files& f) { fs::create_directories(f.host("GAME/x")); },
     sd::NameKind::Directory, 1, sd::kErrorAccessDenied},
};

TEST_F(Files, ANameIsToldWithoutFollowingItAndADeleteNeverReachesThrough) {
  for (const Planted& p : kPlanted) {
    fs::remove_all(host("GAME"));
    fs::create_directories(host("GAME"));
    p.plant(*this);
    sd::NameInfo info = sd::ExamineName("C:\\GAME\\x");
    EXPECT_EQ(info.kind, p.kind) << p.why;
    EXPECT_EQ(info.links, p.links) << p.why;
    int raised = 0;
    try {
      sd::DeleteFileName("C:\\GAME\\x");
    } catch (const sd::EInOutError& e) {
      raised = e.ErrorCode;
      EXPECT_EQ(std::string(e.what()).rfind("C:\\GAME\\x: ", 0), 0u) << p.why << ": named";
    }
    EXPECT_EQ(raised, p.deleteError) << p.why;
    EXPECT_EQ(fs::exists(fs::symlink_status(host("GAME/x"))), raised != 0)
        << p.why << ": gone only when nothing was raised";
    EXPECT_EQ(read(host("USER/thesis.txt")), "my thesis") << p.why;
    EXPECT_TRUE(fs::is_directory(host("USER/folder"))) << p.why;

    // Removed only when a file was there and went: nothing there is no removal.
    fs::remove_all(host("GAME"));
    fs::create_directories(host("GAME"));
    p.plant(*this);
    sd::Removal expected = p.kind == sd::NameKind::None ? sd::Removal::NothingThere
                           : p.deleteError              ? sd::Removal::Failed
                                                        : sd::Removal::Removed;
    EXPECT_EQ(sd::RemoveFile("C:\\GAME\\x"), expected) << p.why;
    EXPECT_EQ(read(host("USER/thesis.txt")), "my thesis") << p.why;
  }
}

// Whatever is planted, under the temporary name or the file's own, only nothing or a plain
// writable file of one name is replaced; anything else is refused and stays as it was.
TEST_F(Files, AReplacedFileIsWrittenNewAndNeverThroughWhatStandsUnderItsNames) {
  for (const char* place : {"GAME/x.~", "GAME/x"}) {
    for (const Planted& p : kPlanted) {
      std::string why = std::string(p.why) + " at " + place;
      fs::remove_all(host("GAME"));
      fs::create_directories(host("GAME"));
      p.plant(*this);
      if (fs::exists(fs::symlink_status(host("GAME/x")))) fs::rename(host("GAME/x"), host(place));
      bool refused = p.deleteError != 0;
      int raised = 0;
      try {
        sd::WriteFileReplacing("C:\\GAME\\x", "new");
      } catch (const sd::EInOutError& e) {
        raised = e.ErrorCode;
      }
      EXPECT_EQ(raised != 0, refused) << why << ": " << raised;
      if (!refused) {
        EXPECT_EQ(read(host("GAME/x")), "new") << why;
      }
      EXPECT_EQ(fs::exists(fs::symlink_status(host(place))),
                refused || place == std::string("GAME/x"))
          << why << ": what was planted stays only when refused";
      if (place == std::string("GAME/x")) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(host("GAME/x.~")))) << why << ": no temporary";
      }
      EXPECT_EQ(read(host("USER/thesis.txt")), "my thesis") << why;
      EXPECT_TRUE(fs::is_empty(host("USER/folder"))) << why;
    }
  }
}

TEST_F(Files, AFolderGoesOnlyWhenItIsEmptyAndItsOwn) {
  struct Case {
    const char* why;
    std::function<void(Files&)> arrange;
    int error;  // what DeleteEmptyDirectory raises; 0 when it removes the folder
  };
  const Case cases[] = {
      {"an empty folder", [](Files& f) { fs::create_directories(f.host("GAME/d")); }, 0},
      {"a folder that holds a file",
       [](Files& f) {
         fs::create_directories(f.host("GAME/d"));
         write(f.host("GAME/d/mine"), "mine");
       },
       sd::kErrorDirNotEmpty},
      {"a symlink to the user's empty folder",
       [](Files& f) { fs::create_directory_symlink(f.host("USER/folder"), f.host("GAME/d")); },
       sd::kErrorIsLink},
      {"an empty folder whose delete reports success and leaves it",
       [](Files& f) {
         fs::create_directories(f.host("GAME/d"));
         f.desktop->Files().SetDeletesThatLie("C:\\GAME\\d");
       },
       sd::kErrorStillThere},
  };
  for (const Case& c : cases) {
    fs::remove_all(host("GAME"));
    fs::create_directories(host("GAME"));
    desktop->Files().SetDeletesThatLie("");
    c.arrange(*this);
    int raised = 0;
    try {
      sd::DeleteEmptyDirectory("C:\\GAME\\d");
    } catch (const sd::EInOutError& e) {
      raised = e.ErrorCode;
    }
    EXPECT_EQ(raised, c.error) << c.why;
    EXPECT_EQ(sd::RemoveEmptyDirectory("C:\\GAME\\d"), false) << c.why << ": nothing to remove";
    EXPECT_TRUE(fs::is_directory(host("USER/folder"))) << c.why;
  }
}

TEST_F(Files, ADeleteThatReportsSuccessAndLeavesTheFileIsAFailure) {
  write(host("GAME/x"), "game");
  desktop->Files().SetDeletesThatLie("C:\\GAME");
  try {
    sd::DeleteFileName("C:\\GAME\\x");
    ADD_FAILURE() << "the name is still there";
  } catch (const sd::EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, sd::kErrorStillThere);
    EXPECT_STREQ(e.what(), "C:\\GAME\\x: it is still there after the system reported it deleted");
  }
  EXPECT_EQ(sd::RemoveFile("C:\\GAME\\x"), sd::Removal::Failed);
  EXPECT_EQ(read(host("GAME/x")), "game");
}

// As the Win32 backend raises it: a read or write on a file variable that is not open.
TEST_F(Files, AFileThatIsNotOpenIsAnInvalidHandle) {
  const std::function<void(sd::TFile&)> uses[] = {
      [](sd::TFile& f) {
        char c;
        f.BlockRead(&c, 1);
      },
      [](sd::TFile& f) { f.BlockWrite("x", 1); },
      [](sd::TFile& f) { f.Flush(); },
  };
  for (const auto& use : uses) {
    sd::TFile file;
    file.Assign("C:\\GAME\\x");
    try {
      use(file);
      ADD_FAILURE() << "no error";
    } catch (const sd::EInOutError& e) {
      EXPECT_EQ(e.ErrorCode, sd::kErrorInvalidHandle);
    }
  }
}

// A loss of power as the model has it: what was flushed stays, what was written since is kept,
// lost or torn under the name the file has by then, and every change of names stays.
TEST_F(Files, ALossOfPowerTakesOnlyWhatWasNotFlushed) {
  using Unflushed = sd::headless::HostFiles::Unflushed;
  struct Case {
    Unflushed loss;
    const char* replaced;  // C:\GAME\new, written unflushed and moved over C:\GAME\old's name
    const char* flushed;   // C:\GAME\flushed, written and flushed
    const char* appended;  // C:\GAME\log, "first" flushed, then "second" appended
  } const cases[] = {
      {Unflushed::Kept, "abcdefgh", "kept", "firstsecond"},
      {Unflushed::Lost, "", "kept", "first"},
      {Unflushed::Torn, "abcd", "kept", "firstsec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.loss));
    for (const char* name : {"GAME/new", "GAME/old", "GAME/flushed", "GAME/log"})
      fs::remove(host(name));
    write(host("GAME/old"), "the old file, on the disk long since");
    auto writeTo = [](sd::TFile& f, const char* name, const std::string& data) {
      f.Assign(name);
      f.Rewrite();
      f.BlockWrite(data.data(), static_cast<std::int32_t>(data.size()));
    };
    sd::TFile replaced, flushed, first;
    writeTo(replaced, "C:\\GAME\\new", "abcdefgh");
    replaced.CloseReplacing("C:\\GAME\\old");
    writeTo(flushed, "C:\\GAME\\flushed", "kept");
    flushed.Flush();
    flushed.Close();
    writeTo(first, "C:\\GAME\\log", "first");
    first.Flush();
    first.Close();
    sd::TFile log;
    log.Assign("C:\\GAME\\log");
    log.Append();
    log.BlockWrite("second", 6);
    log.Close();

    std::vector<std::string> changed = desktop->Files().LosePower(c.loss);
    EXPECT_FALSE(fs::exists(host("GAME/new"))) << "the rename stays";
    EXPECT_EQ(read(host("GAME/old")), c.replaced) << "the file under its new name";
    EXPECT_EQ(read(host("GAME/flushed")), c.flushed);
    EXPECT_EQ(read(host("GAME/log")), c.appended) << "what was appended since the flush";
    EXPECT_EQ(changed.size(), c.loss == Unflushed::Kept ? 0u : 2u);
  }
}

}  // namespace
