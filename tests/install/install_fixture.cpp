#include "tests/install/install_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "checksum/sum_list.h"
#include "platform/backend.h"
#include "setup/install/files.h"
#include "setup/setup.h"

namespace install_test {

// Reads in binary so that CR LF and NUL bytes survive. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<sd::InstallRecord> RecordIn(const fs::path& file) {
  if (!fs::exists(file)) return std::nullopt;
  std::string text = ReadFile(file);
  std::size_t at = text.find("\r\nlocation ");
  if (at == std::string::npos) return std::nullopt;
  // The search text is 11 characters long: CR LF, then "location " with its blank. The location
  // runs from there to the end of its line.
  std::size_t start = at + 11, end = text.find("\r\n", start);
  return sd::InstallRecord::Parse(text, text.substr(start, end - start), nullptr);
}

void WriteFile(const fs::path& path, const std::string& data) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

std::string GameData(const std::string& name, std::size_t size) {
  // The seed comes from the name, so a file has the same contents whenever it is generated in this
  // program. Random stretches, text lines and runs of one byte are mixed to give the compressor
  // both literals and matches.
  std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(name)));
  std::string data;
  while (data.size() < size) {
    switch (rng() % 3) {
      case 0:
        for (int i = 0; i < 200; ++i) data += static_cast<char>(rng());
        break;
      case 1:
        data += name + " line " + std::to_string(rng() % 1000) + "\r\n";
        break;
      default:
        data += std::string(rng() % 300, static_cast<char>(rng()));
    }
  }
  // The last piece usually overshoots the size, so the surplus is cut off.
  data.resize(size);
  return data;
}

void Compress(const fs::path& original, const fs::path& compressed) {
  // mscompress writes NAME_ beside NAME; the medium wants the last letter replaced.
  std::string cmd = std::string(MSCOMPRESS) + " '" + original.string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("mscompress failed: " + cmd);
  fs::rename(original.string() + "_", compressed);
}

void FlipLiteral(const fs::path& compressed) {
  std::string data = ReadFile(compressed);
  std::vector<std::size_t> literals;
  // After the 14-byte header: a control byte, lowest bit first, 1 for a literal byte and 0 for
  // a two-byte match, then the items it announces.
  for (std::size_t pos = 14; pos < data.size();) {
    unsigned control = static_cast<unsigned char>(data[pos++]);
    for (int bit = 0; bit < 8 && pos < data.size(); ++bit) {
      // For a control byte of 0x05, bits 0 and 2 are set: a literal, a two-byte match, another
      // literal, then five more matches. Stepping over matches this way keeps match bytes out of
      // the list.
      if (control >> bit & 1)
        literals.push_back(pos++);
      else
        pos += 2;
    }
  }
  if (literals.empty()) throw std::runtime_error("no literal in " + compressed.string());
  data[literals[literals.size() / 2]] ^= 0x01;
  WriteFile(compressed, data);
}

void Machine::WriteChecksumList() {
  checksum::SumList list;
  for (const sd::InstallFile& f : sd::FileList(true)) {
    // The sums are taken from the originals kept in memory, so the list still describes the right
    // contents after a case has damaged a file on the medium.
    const std::string& data = originals_.at(f.installed);
    list.Add({f.installed, data.size(), checksum::Sha256Of(data)});
  }
  WriteFile(medium_ / checksum::kSumListName, list.Text());
}

namespace {

// A new folder for a machine's drives: in memory where the system offers it, since the
// power-cut proofs make hundreds of machines and a shared disk makes them wait.
fs::path newScratchFolder(const char* name) {
  std::error_code ec;
  fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  return pattern;
}

}  // namespace

Machine::Machine(const std::string& exeOnD) {
  root_ = newScratchFolder("install-test");
  fs::create_directories(driveC());
  fs::create_directories(root_ / "D");
  std::string dir = exeOnD.substr(2, exeOnD.find_last_of('\\') - 2);
  medium_ = root_ / "D";
  for (std::size_t pos = 0; pos < dir.size();) {
    std::size_t end = dir.find('\\', pos);
    if (end == std::string::npos) end = dir.size();
    if (end > pos) medium_ /= dir.substr(pos, end - pos);
    pos = end + 1;
  }
  fs::create_directories(medium_);
  // The installer itself, which a completed installation copies as its uninstaller.
  WriteFile(medium_ / exeOnD.substr(exeOnD.find_last_of('\\') + 1), "MZ stand-in installer");
  // The medium's files are made (and compressed by mscompress) once per test program.
  static const struct Template {
    fs::path dir;
    std::map<std::string, std::string> originals;
    Template() {
      dir = newScratchFolder("install-medium");
      fs::path work = dir / "work";
      fs::create_directories(work);
      fs::create_directories(dir / "files");
      for (const sd::InstallFile& f : sd::FileList(true)) {
        std::string data = GameData(f.installed, 3000 + f.installed.size() * 700);
        originals[f.installed] = data;
        if (f.source == f.installed) {
          WriteFile(dir / "files" / f.source, data);
        } else {
          WriteFile(work / f.installed, data);
          Compress(work / f.installed, dir / "files" / f.source);
        }
      }
    }
    ~Template() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } made;
  originals_ = made.originals;
  fs::copy(made.dir / "files", medium_, fs::copy_options::recursive);
  auto desktop = std::make_unique<sd::headless::Desktop>();
  desktop_ = desktop.get();
  sd::SetBackend(std::move(desktop));
  desktop_->System().SetExeName(exeOnD);
  desktop_->Drives().Map('C', driveC().string(), 500'000'000);
  desktop_->Drives().Map('D', (root_ / "D").string(), 0);
  fs::create_directories(programs());
  desktop_->Drives().Map('U', (root_ / "U").string());
  desktop_->SetProgramsFolder("U:\\Start Menu\\Programs");
}

Machine::~Machine() {
  sd::SetBackend(nullptr);
  std::error_code ec;
  // Read-only files that a case made must not keep their directory.
  for (auto& e : fs::recursive_directory_iterator(root_, ec))
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

std::vector<std::string> Machine::FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code a missing directory gives an empty list instead of an exception, so cases
  // can compare it with "no files". Subdirectories are listed by name too.
  for (auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Machine& Machine::ToInstallPage() {
  desktop_->Click("NextButton");
  return *this;
}

std::string Machine::Run() {
  try {
    sd::ProgramMain();
    return "";
  } catch (const sd::BackendAbort& e) {
    return e.what();
  }
}

int Machine::RunWith(const std::vector<std::string>& args, const std::string& exe,
                     std::string* stopped) {
  desktop_->System().SetCommandLine(args);
  if (!exe.empty()) desktop_->System().SetExeName(exe);
  try {
    return sd::ProgramMain();
  } catch (const sd::BackendAbort& e) {
    if (stopped) *stopped = e.what();
    return -1;
  }
}

std::string Machine::RunLogged(std::vector<std::string> args, std::string* stopped) {
  fs::create_directories(root_ / "L");
  desktop_->Drives().Map('L', (root_ / "L").string());
  args.push_back("/LOG=L:\\run.log");
  RunWith(args, "", stopped);
  return ReadFile(root_ / "L" / "run.log");
}

std::vector<std::string> Machine::Notes() const {
  std::vector<std::string> notes;
  for (const auto& entry : desktop_->Log()) notes.push_back(entry.what);
  return notes;
}

std::vector<std::string> GameFileNames(bool full) {
  std::vector<std::string> names;
  for (const auto& f : sd::FileList(full)) names.push_back(f.installed);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> MessageBoxTexts(Machine& m) {
  std::vector<std::string> out;
  for (const auto& b : m.desktop().MessageBoxes()) out.push_back(b.caption + ": " + b.text);
  return out;
}

void ExpectFailureExit(Machine& m, const std::string& message, const std::string& why) {
  std::vector<std::string> notes = m.Notes();
  auto shown = std::find_if(notes.begin(), notes.end(), [&](const std::string& n) {
    return n.rfind("message box \"" + message + "\"", 0) == 0;
  });
  ASSERT_NE(shown, notes.end()) << why << ": " << message;
  // Searching backwards from the message finds the latest window placement before it, not just
  // some earlier one.
  auto placed = std::find_if(std::make_reverse_iterator(shown), notes.rend(),
                             [](const std::string& n) { return n.rfind("SetWindowPos ", 0) == 0; });
  ASSERT_NE(placed, notes.rend()) << why;
  EXPECT_EQ(*placed, "SetWindowPos InstallForm after HWND_NOTOPMOST flags SWP_NOSIZE|SWP_NOMOVE")
      << why << ": off the top first";
  ASSERT_LT(shown + 2, notes.end()) << why;
  EXPECT_EQ(*(shown + 1), "cursor crArrow") << why;
  EXPECT_EQ(*(shown + 2), "hide InstallForm") << why;
  EXPECT_EQ(m.LastExitLabel(), "Installation did not Complete") << why;
}

static std::string exitText(const sd::headless::Desktop& d, const char* control) {
  std::string text;
  for (const auto& s : d.Showings())
    if (s.form == "ExitForm") {
      auto it = s.controls.find(control);
      text = it == s.controls.end() ? "<missing>" : it->second.text;
    }
  return text;
}

std::string Machine::LastExitLabel() const {
  return exitText(*desktop_, "ExitLabel");
}

std::string Machine::LastExitMessage() const {
  return exitText(*desktop_, "MessageLabel");
}

}  // namespace install_test
