#pragma once
// The headless backend: a test desktop. A test makes one, installs it with sd::SetBackend,
// queues what the user does (by control name, on the active form), runs the real program, and
// reads back what happened: forms shown, topmost calls, window updates, cursors, message
// boxes, and what controls drew. The clock is virtual: every read advances it a little, so a
// wait on it ends. A modal loop with no action left fails with a BackendAbort naming the form.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/forms.h"
#include "platform/headless/drives.h"
#include "platform/headless/estimates.h"
#include "platform/headless/fake_progman.h"
#include "platform/headless/fake_shell_links.h"
#include "platform/headless/fake_system.h"
#include "platform/headless/files.h"
#include "platform/headless/power_line.h"
#include "platform/headless/recording.h"

namespace sd::headless {

// TDateTime for a calendar date and time of day.
double MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
constexpr double kSecond = 1.0 / 86400.0;

struct ControlState {
  std::string cls;
  std::string text;  // caption, or the text of edits and combo boxes
  bool enabled = true;
  bool visible = true;
};

// A form as it was when it was shown and its activation had run (the page a user sees).
struct Showing {
  std::string form;
  double time = 0;
  bool modal = false;
  std::string focus;  // name of the active control, "" for none
  TRect bounds;
  std::map<std::string, ControlState> controls;
};

struct TopmostCall {
  std::string window;  // the form's (or control's) name
  HWND insertAfter = 0;
  UINT flags = 0;
  double time = 0;
};

struct MessageBoxCall {
  HWND owner = 0;
  std::string text;
  std::string caption;
  unsigned flags = 0;
  int answer = 0;
  double time = 0;
};

struct LogEntry {
  double time = 0;
  std::string what;
};

class Desktop;

// A window of the desktop's table as the desktop reads it. The peers (peers.h) implement it and
// define MakeDesktopWindow.
class DesktopWindow : public FormPeer {
 public:
  // Invalidated and not painted since.
  virtual bool Invalid() const = 0;
  // What the window shows as its text, and how often the program wrote it.
  virtual const std::string& Text() const = 0;
  virtual int TextWrites() const = 0;
  // Something outside the program (the user, another program) put this text in the window.
  virtual void ShowTextFromOutside(const std::string& text) = 0;
};
std::unique_ptr<DesktopWindow> MakeDesktopWindow(Desktop& desktop, TWinControl& control);

class Desktop : public Backend {
 public:
  Desktop(int screenWidth = 1024, int screenHeight = 768);
  ~Desktop() override;

  // ---- the scripted user; each call queues one action, taken by the next loop that waits
  // for input. Actions go to the active form.
  Desktop& Click(const std::string& control);
  // A key press; one that was not pressed on the active form (an auto-repeat, or a key held
  // from before the form was shown) is said so in the action's name.
  Desktop& Key(int virtualKey, TShiftStates shift = {},
               TCustomForm::KeyOrigin origin = TCustomForm::KeyOrigin::Pressed);
  Desktop& Alt(char letter) { return Key(letter, {ssAlt}); }
  // The active form's close box (or that of the named form).
  Desktop& CloseBox(const std::string& form = "");
  // Text typed into an edit or a combo box of the active form, or set there by another program
  // (WM_SETTEXT, which reaches a disabled window too): the window shows it and tells the control.
  Desktop& SetText(const std::string& control, const std::string& text);
  // Something the test does itself at that moment (activate a form, check a state).
  Desktop& Do(std::string description, std::function<void()> action);
  // The last queued action arrives only at this virtual time (seconds after the start of the
  // clock); until then the loops wait, and ProcessMessages handles it only once it is due.
  Desktop& ArrivingAt(double secondsAfterStart);
  // Answers for the next message boxes and message dialogs, in order (IDOK, IDYES, mrYes...;
  // 0 for a box that could not be shown); `whileShown`, when given, is what the test looks at
  // while that box is up.
  Desktop& Answer(int result, std::function<void()> whileShown = {});
  // Answers for the next showings of the directory dialog, in order: the directory the user
  // browses to or types, or Cancel.
  Desktop& ChooseDirectory(const std::string& dir);
  Desktop& CancelDirectory();
  std::size_t PendingActions() const { return actions_.size(); }

  // ---- the clock
  void SetClock(double dateTime);
  double Clock() const { return clock_; }
  double ClockStart() const { return clockStart_; }

  // ---- the rest of the machine
  // The screen's pixels per inch (96 unless set); set it before the forms are made.
  void SetPixelsPerInch(int dpi) { pixelsPerInch_ = dpi; }
  // Drive letters mapped to host directories, with their free space.
  DriveMap& Drives() { return drives_; }
  FakeProgman& Progman() { return progman_; }
  // What the files, the registry and Program Manager draw on: a test cuts it at any call.
  PowerLine& Power() { return power_; }
  // The program path of the user's Programs folder ("" for unknown), which is also where the
  // fake Program Manager keeps its groups from then on, so its drive must be mapped first.
  void SetProgramsFolder(const std::string& dir);

  // ---- what happened
  const std::vector<Showing>& Showings() const { return showings_; }
  // The names of the forms shown modally, in order.
  std::vector<std::string> PagesShown() const;
  const std::vector<TopmostCall>& TopmostCalls() const { return topmost_; }
  // UpdateWindow calls per window name.
  int UpdateCalls(const std::string& window) const;
  // What a control's window shows as its text, and how often the program has written it there;
  // "" and 0 while it has no window.
  std::string WindowText(const TWinControl& control) const;
  int WindowTextWrites(const TWinControl& control) const;
  const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<int>& Cursors() const { return cursors_; }
  // The directory each showing of the directory dialog started at.
  const std::vector<std::string>& DirectoryDialogStarts() const { return directoryStarts_; }
  const std::vector<LogEntry>& Log() const { return log_; }
  // The time at which the action with this description (as in the log) was taken; nullopt
  // when it never was.
  std::optional<double> TakenAt(const std::string& description) const;
  GdiObjects& Gdi() { return gdi_; }
  // Paints a windowed control (a form) into a recording surface and returns what was drawn.
  std::vector<DrawOp> Paint(TWinControl& control);
  // The same when the system asks for only `area` (client coordinates) to be painted.
  std::vector<DrawOp> Paint(TWinControl& control, const TRect& area);
  // The name by which logs and records call a window.
  std::string WindowName(HWND wnd) const;
  TWinControl* Window(HWND wnd) const;

  // ---- Backend
  std::unique_ptr<FormPeer> CreateFormPeer(TCustomForm& form) override;
  std::unique_ptr<WindowPeer> CreateControlPeer(TWinControl& control) override;
  void RunModal(TCustomForm& form) override;
  void RunMessageLoop() override;
  void ProcessMessages() override;
  // The loops never wait for input, so there is nothing to wake, and no window of its own.
  void WakeUp() override {}
  HWND ApplicationWindow() override { return 0; }
  void MainFormChanged(TCustomForm* form) override { (void)form; }
  double Now() override;
  void Idle(int milliseconds) override { clock_ += milliseconds / 1000.0 * kSecond; }
  int ScreenWidth() override { return screenWidth_; }
  int ScreenHeight() override { return screenHeight_; }
  int ScreenPixelsPerInch() override { return pixelsPerInch_; }
  void SetCursor(int cursor) override;
  std::uint32_t SysColor(int index) override {
    return static_cast<std::uint32_t>(ClassicSysColor(index));
  }
  TRect FrameInsets(const TCustomForm& form) override {
    return EstimatedFrameInsets(form.BorderStyle());
  }
  TSize MeasureText(const TFont& font, const std::string& text, int maxWidth, bool wrap) override {
    return EstimatedTextSize(font, text, maxWidth, wrap);
  }
  BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;
  BOOL UpdateWindow(HWND wnd) override;
  int GetSystemMetrics(int index) override;
  bool DescribeFont(HGDIOBJ object, LOGFONT& out) override;
  HFONT MakeFont(const LOGFONT& font) override;
  HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override;
  BOOL DeleteObject(HGDIOBJ object) override;
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 unsigned flags) override;
  bool SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                       const TDirectoryTexts& texts) override;
  std::unique_ptr<DdeConversation> DdeConnect(const std::string& service,
                                              const std::string& topic) override;
  HostFiles& Files() override { return files_; }
  // The process, the registry, the locks and the user's folders, with their knobs.
  FakeSystem& System() override { return system_; }
  // The shell links: they land on the drives as Program Manager's items do.
  FakeShellLinks& Links() override { return links_; }

  // ---- used by the headless peers and Win32 stand-ins
  HWND AddWindow(TWinControl& control);
  void RemoveWindow(HWND wnd);
  void FormShown(TCustomForm& form);
  void FormHidden(TCustomForm& form);
  void SetInputEnabled(TCustomForm& form, bool enabled);
  bool InputEnabled(const TCustomForm& form) const;
  void RecordTopmost(HWND wnd, HWND insertAfter, UINT flags);
  void RecordUpdate(HWND wnd);
  void Note(const std::string& what);
  void Advance() { clock_ += step_; }

 private:
  struct Action {
    std::string description;
    std::function<void()> run;
    std::optional<double> arrival;  // TDateTime
  };
  void queue(std::string description, std::function<void()> run);
  // Takes the next action; false when none is left.
  bool takeAction();
  TCustomForm& activeForm(const std::string& purpose) const;
  void activate(TCustomForm* form);
  void recordShowing(TCustomForm& form);

  int screenWidth_;
  int screenHeight_;
  int pixelsPerInch_ = 96;
  double clock_;
  double clockStart_;
  double step_;  // how far each read of the clock and each window update advance it
  std::deque<Action> actions_;
  struct Answering {
    int result;
    std::function<void()> whileShown;
  };
  std::deque<Answering> answers_;
  std::deque<std::optional<std::string>> directoryAnswers_;
  std::vector<std::string> directoryStarts_;
  DriveMap drives_;
  PowerLine power_;
  HostFiles files_{drives_, power_};
  FakeProgman progman_{power_};
  FakeSystem system_{[this](const std::string& what) { Note(what); }, power_};
  FakeShellLinks links_{drives_, power_};
  std::map<HWND, TWinControl*> windows_;
  HWND nextWindow_ = 0x100;
  std::vector<TCustomForm*> shown_;  // bottom to top
  std::set<const TCustomForm*> disabled_;
  std::vector<Showing> showings_;
  std::vector<TopmostCall> topmost_;
  std::map<std::string, int> updates_;
  std::vector<MessageBoxCall> messageBoxes_;
  std::vector<int> cursors_;
  std::vector<LogEntry> log_;
  std::map<std::string, double> taken_;
  GdiObjects gdi_;
  int modalDepth_ = 0;
};

}  // namespace sd::headless
