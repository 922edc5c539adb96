#include "setup/install/silent_view.h"

namespace sd {

InstallRunView::Answer SilentRunView::Ask(const std::string& question) {
  (void)question;
  return Answer::No;
}

}  // namespace sd
