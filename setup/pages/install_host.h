#pragma once
// The installation run's host on the real install page: its controls, the platform's dialogs
// and screen cursor, and the page's own DDE conversation with Program Manager.
#include "setup/install/run.h"

namespace sd {

class TForm;
class TPanel;
class TGauge;
class TEdit;
class TComboBox;

// The install page's parts that a run shows on and reads.
struct InstallPageParts {
  TForm& page;
  TPanel& status;
  TGauge& gauge;
  TEdit& dir;
  TComboBox& group;
  TDdeClientConv& progman;
};

class InstallPageHost : public InstallRunHost {
 public:
  explicit InstallPageHost(const InstallPageParts& parts) : page_(parts) {}

  void LeaveTopmost() override;
  void EnterTopmost() override;
  void SetCursor(int cursor) override;
  void SetStatus(const std::string& text) override;
  int Progress() const override;
  void SetProgress(int percent) override;
  void Repaint() override;
  std::string DirName() const override;
  void SetDirName(const std::string& dir) override;
  std::string GroupName() const override;
  int Confirm(const std::string& text) override;
  void Inform(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  TDdeClientConv& Progman() override;
  bool ShowsNothing() const override { return false; }

 private:
  InstallPageParts page_;
};

// The modal result with which the page closes after a run: Next when it completed, Cancel
// when it failed; none when the page stays open for another try.
int PageResultOf(RunOutcome outcome);

// The page's place in the topmost band; dialogs need the page out of it to be seen.
void PutPageOnTop(TForm& page);
void TakePageOffTop(TForm& page);

}  // namespace sd
