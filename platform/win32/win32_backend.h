/*
 * Implements the Backend interface on Win32 for the portable code. It makes the peers behind forms
 * and controls, takes files and shell links from SystemFiles and SystemLinks, and keeps the system
 * services as a member. The main form reported through MainFormChanged decides which window owns
 * the forms created later, and the hidden application window is made at the first request for it.
 */
#pragma once
// The real backend: windows, GDI painting, the message loops, and the system's services.
#include "platform/win32/system_headers.h"

#include "platform/backend.h"
#include "platform/win32/ws_files.h"
#include "platform/win32/ws_shell_links.h"
#include "platform/win32/ws_system.h"

namespace sd::win32 {

class Win32Backend : public Backend {
 public:
  Win32Backend();
  // Destroys the application window, if one was made, before COM is ended on this thread.
  ~Win32Backend() override;

  std::unique_ptr<FormPeer> CreateFormPeer(TCustomForm& form) override;
  std::unique_ptr<WindowPeer> CreateControlPeer(TWinControl& control) override;

  void RunModal(TCustomForm& form) override;
  void RunMessageLoop() override;
  void ProcessMessages() override;
  void WakeUp() override;
  sd::HWND ApplicationWindow() override;
  // Only stores the pointer. Windows that exist already get their new owner when CreateFormPeer
  // makes the main form's own peer.
  void MainFormChanged(TCustomForm* form) override { mainForm_ = form; }

  double Now() override;
  void Idle(int milliseconds) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  int ScreenPixelsPerInch() override;
  void SetCursor(int cursor) override;
  std::uint32_t SysColor(int index) override;
  TRect FrameInsets(const TCustomForm& form) override;
  TSize MeasureText(const TFont& font, const std::string& text, int maxWidth, bool wrap) override;

  sd::BOOL SetWindowPos(sd::HWND wnd, sd::HWND insertAfter, int x, int y, int cx, int cy,
                        sd::UINT flags) override;
  sd::BOOL UpdateWindow(sd::HWND wnd) override;
  int GetSystemMetrics(int index) override;
  bool DescribeFont(HGDIOBJ object, LOGFONT& out) override;
  HFONT MakeFont(const LOGFONT& font) override;
  HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override;
  sd::BOOL DeleteObject(HGDIOBJ object) override;

  // A box whose owner is the application window is given to the active form instead, when that has
  // a window.
  int MessageBox(sd::HWND owner, const std::string& text, const std::string& caption,
                 unsigned flags) override;

  ShellLinks& Links() override { return SystemLinks(); }
  bool SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                       const TDirectoryTexts& texts) override;
  std::unique_ptr<DdeConversation> DdeConnect(const std::string& service,
                                              const std::string& topic) override;
  FileSystem& Files() override { return SystemFiles(); }
  SystemServices& System() override { return system_; }

 private:
  ::HWND appWindow();

  TCustomForm* mainForm_ = nullptr;
  ::HWND appWindow_ = nullptr;
  // Zero means not asked yet; a failed query stores 96.
  int pixelsPerInch_ = 0;  // asked once: the system's density is fixed for a process
  Win32System system_;
};

}  // namespace sd::win32
