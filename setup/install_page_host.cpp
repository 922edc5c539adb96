/*
 * Carries the run's requests to the install page's controls, the message boxes and the screen
 * cursor. The page itself holds the state: directory, group and progress are read from its
 * controls at each call, so what the run sets is what it reads next. Questions and notices also go
 * to the log.
 */
#include "setup/install_page_host.h"

#include "platform/ddeman.h"
#include "platform/dialogs.h"
#include "platform/sysutils.h"
#include "platform/winapi.h"
#include "setup/install.h"
#include "setup/run_log.h"

namespace sd {

void PutPageOnTop(TInstallForm& page) {
  // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored, and only the stacking order
  // changes.
  SetWindowPos(page.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TakePageOffTop(TInstallForm& page) {
  SetWindowPos(page.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void InstallPageHost::LeaveTopmost() {
  TakePageOffTop(page_);
}

void InstallPageHost::EnterTopmost() {
  PutPageOnTop(page_);
}

void InstallPageHost::SetCursor(int cursor) {
  Screen->SetCursor(cursor);
}

void InstallPageHost::SetStatus(const std::string& text) {
  page_.Panel1->SetCaption(text);
}

int InstallPageHost::Progress() const {
  return page_.Gauge1->Progress();
}

void InstallPageHost::SetProgress(int percent) {
  page_.Gauge1->SetProgress(percent);
}

void InstallPageHost::Repaint() {
  page_.Update();
}

std::string InstallPageHost::DirName() const {
  return page_.DirName->Text();
}

void InstallPageHost::SetDirName(const std::string& dir) {
  page_.DirName->SetText(dir);
}

std::string InstallPageHost::GroupName() const {
  return page_.GroupsComboBox->Text();
}

void InstallPageHost::SetResult(int result) {
  page_.SetModalResult(result);
}

int InstallPageHost::Confirm(const std::string& text) {
  int answer = MessageDlg(text, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
  // Any answer but mrNo is logged as Yes.
  SetupLog().Line(text + (answer == mrNo ? " No" : " Yes"));
  return answer;
}

void InstallPageHost::Inform(const std::string& text) {
  // Logged first, so the line is written before the box waits for the user.
  SetupLog().Line(text);
  MessageDlg(text, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

void InstallPageHost::ShowMessage(const std::string& text) {
  SetupLog().Line(text);
  // The qualifier is needed: the bare name would find this method, which would call itself.
  sd::ShowMessage(text);
}

TDdeClientConv& InstallPageHost::Progman() {
  return *page_.DDEClient;
}

}  // namespace sd
