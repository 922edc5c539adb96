/*
 * Stands in for the install page when nothing may be shown: directory, group and progress live in
 * memory, and questions and messages become log lines.
 */
#include "setup/install/silent_host.h"

#include "platform/forms.h"
#include "setup/process/log.h"

namespace sd {

SilentRunHost::SilentRunHost(std::string dirName, std::string groupName)
    : dirName_(std::move(dirName)), groupName_(std::move(groupName)), progman_(nullptr) {
  // The install page's conversation: service "ProgMan", no topic, opened when needed.
  progman_.SetConnectMode(ddeManual);
  progman_.SetLink("ProgMan", "");
}

void SilentRunHost::SetProgress(int percent) {
  // Clamped, so 95 plus a step of 15 reads back as 100.
  progress_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

int SilentRunHost::Confirm(const std::string& text) {
  // The log gets the answer too.
  SetupLog().Line(text + " No (silent)");
  return mrNo;
}

void SilentRunHost::Inform(const std::string& text) {
  SetupLog().Line(text);
}

void SilentRunHost::ShowMessage(const std::string& text) {
  SetupLog().Line(text);
}

}  // namespace sd
