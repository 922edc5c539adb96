#pragma once
// The installation run's host on the real install page: its controls, the platform's dialogs
// and screen cursor, and the page's own DDE conversation with Program Manager.
#include "setup/install_run.h"

class TInstallForm;

namespace sd {

class InstallPageHost : public InstallRunHost {
 public:
  explicit InstallPageHost(TInstallForm& page) : page_(page) {}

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
  void SetResult(int result) override;
  int Confirm(const std::string& text) override;
  void Inform(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  TDdeClientConv& Progman() override;
  bool ShowsNothing() const override { return false; }

 private:
  TInstallForm& page_;
};

// The page's place in the topmost band; dialogs need the page out of it to be seen.
void PutPageOnTop(TInstallForm& page);
void TakePageOffTop(TInstallForm& page);

}  // namespace sd
