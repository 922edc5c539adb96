#pragma once
// The installation run on the real install page: its controls show the run, the platform's
// dialogs ask and tell, and the page's own DDE conversation reaches Program Manager.
#include "setup/install/run.h"

namespace sd {

class TForm;
class TPanel;
class TGauge;
class TEdit;
class TComboBox;
class TDdeClientConv;

// The install page's parts that a run reads and shows on.
struct InstallPageParts {
  TForm& page;
  TPanel& status;
  TGauge& gauge;
  TEdit& dir;
  TComboBox& group;
  TDdeClientConv& progman;
};

// Runs the installation with the page's directory and group and the given settings, and closes
// the page as the run ended: Next when it completed, Cancel when it failed; a run refused for
// its names or for the space leaves the page open for another try.
RunOutcome RunOnPage(const InstallPageParts& parts, const TInstallState& state);

}  // namespace sd
