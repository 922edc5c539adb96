#pragma once
// The log that /LOG=FILE asks for: UTF-8 text, a line (CR LF) for each step and each failure,
// written as it happens, so that a run stopped half-way still leaves what it did. With no file
// opened, lines go nowhere.
#include <memory>
#include <string>

#include "platform/files.h"

namespace sd {

class RunLog {
 public:
  // Starts the file afresh; false when it cannot be created.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // A line that cannot be written ends the log, not the run.
  void Line(const std::string& text);
  // The last line of a run: "Exit code N".
  void ExitCode(int code);

 private:
  std::unique_ptr<TFile> file_;
};

// The process's log.
RunLog& SetupLog();

}  // namespace sd
