#pragma once
// The installation run's host in silent mode (/S): no page and no dialog. The gauge and the
// names are kept, since the run reads them back; questions are answered No, messages go to the
// log, and Program Manager's conversation, made as the page's is, is there for the run to close:
// the group and items are made as links (setup/progman/start_menu.h).
#include "platform/ddeman.h"
#include "setup/install/run.h"

namespace sd {

class SilentRunHost : public InstallRunHost {
 public:
  SilentRunHost(std::string dirName, std::string groupName);

  void LeaveTopmost() override {}
  void EnterTopmost() override {}
  void SetCursor(int cursor) override { (void)cursor; }
  void SetStatus(const std::string& text) override { (void)text; }
  int Progress() const override { return progress_; }
  void SetProgress(int percent) override;
  void Repaint() override {}
  std::string DirName() const override { return dirName_; }
  void SetDirName(const std::string& dir) override { dirName_ = dir; }
  std::string GroupName() const override { return groupName_; }
  int Confirm(const std::string& text) override;
  void Inform(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  TDdeClientConv& Progman() override { return progman_; }
  bool ShowsNothing() const override { return true; }

 private:
  std::string dirName_;
  std::string groupName_;
  int progress_ = 0;
  TDdeClientConv progman_;
};

}  // namespace sd
