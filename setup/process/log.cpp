/*
 * Keeps a run's log in one owned file whose presence is the whole state: a successful Open sets
 * it, and Close or a failed write drops it.
 */
#include "setup/process/log.h"

namespace sd {

bool RunLog::Open(const std::string& path) {
  Close();
  auto file = std::make_unique<TFile>();
  file->Assign(path);
  try {
    file->Rewrite();
  } catch (const EInOutError&) {
    return false;
  }
  file_ = std::move(file);
  return true;
}

void RunLog::Close() {
  if (!file_) return;
  try {
    file_->Close();
  } catch (const EInOutError&) {
  }
  file_.reset();
}

void RunLog::Line(const std::string& text) {
  if (!file_) return;
  // Lines of a message keep their own line ends as CR LF.
  std::string line;
  for (char c : text) {
    // Adds a CR only where the LF has none, so "a\nb" and "a\r\nb" are both written as a, CR LF,
    // b, CR LF.
    if (c == '\n' && (line.empty() || line.back() != '\r')) line += '\r';
    line += c;
  }
  line += "\r\n";
  try {
    file_->BlockWrite(line.data(), static_cast<std::int32_t>(line.size()));
  } catch (const EInOutError&) {
    file_.reset();
  }
}

void RunLog::ExitCode(int code) {
  std::string line = "Exit code ";
  line += std::to_string(code);
  Line(line);
}

RunLog& SetupLog() {
  static RunLog log;
  return log;
}

}  // namespace sd
