/*
 * Declines each question, so a silent run waits for nobody.
 */
#include "setup/install/silent_view.h"

namespace sd {

bool SilentRunView::Ask(const std::string& question) {
  (void)question;
  return false;
}

}  // namespace sd
