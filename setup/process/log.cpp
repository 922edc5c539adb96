#include "setup/process/log.h"

#include "platform/backend.h"

namespace sd {

std::string WithCrLf(const std::string& text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n' && (lines.empty() || lines.back() != '\r')) lines += '\r';
    lines += c;
  }
  return lines;
}

bool RunLog::Open(const std::string& path) {
  Close();
  auto file = std::make_unique<TFile>();
  file->Assign(path);
  try {
    file->Append();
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
  std::string line = WithCrLf(text) + "\r\n";
  try {
    file_->BlockWrite(line.data(), static_cast<std::int32_t>(line.size()));
  } catch (const EInOutError&) {
    file_.reset();
  }
}

void RunLog::Failure(const std::string& text) {
  Line(text);
  if (failuresOut_) GetBackend().System().WriteStandardOutput(WithCrLf(text) + "\r\n");
}

void RunLog::QuestionNotShown(const std::string& question) {
  std::string why =
      "The question could not be shown: no message box could be made for \"" + question + "\"";
  Line(why);
  GetBackend().System().WriteStandardOutput(WithCrLf(why) + "\r\n");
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
