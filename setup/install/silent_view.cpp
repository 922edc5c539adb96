#include "setup/install/silent_view.h"

namespace sd {

SilentRunView::SilentRunView() : progman_(nullptr) {
  progman_.SetConnectMode(ddeManual);
  progman_.SetLink("ProgMan", "");
}

bool SilentRunView::Ask(const std::string& question) {
  (void)question;
  return false;
}

}  // namespace sd
