#pragma once
// The log that /LOG=FILE asks for: UTF-8 text, a line (CR LF) for each step and each failure,
// written as it happens, so that a run stopped half-way still leaves what it did. An existing
// file is added to, never cut. With no file opened, lines go nowhere.
#include <memory>
#include <string>

#include "platform/files.h"

namespace sd {

class RunLog {
 public:
  // Opens the file for adding lines at its end, or makes it; false when it cannot.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // A line that cannot be written ends the log, not the run.
  void Line(const std::string& text);
  // Why a run failed: a line, and in a run that shows nothing, the standard output's too.
  void Failure(const std::string& text);
  // A question whose box could not come up (no display): the reason, in the log and on the
  // standard output, since no box can tell it; no answer is written.
  void QuestionNotShown(const std::string& question);
  // Set for a run that shows nothing: its failures go to the standard output as well.
  void SetFailuresToStandardOutput(bool on) { failuresOut_ = on; }
  // The last line of a run: "Exit code N".
  void ExitCode(int code);

 private:
  std::unique_ptr<TFile> file_;
  bool failuresOut_ = false;
};

// The text with each line end as CR LF, as the log and the standard output write it.
std::string WithCrLf(const std::string& text);

// The process's log.
RunLog& SetupLog();

// A line of the process's log, for the units that write their steps to it.
inline void LogLine(const std::string& text) {
  SetupLog().Line(text);
}

}  // namespace sd
