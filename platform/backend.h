#pragma once
// The seam between the platform core and a backend (Win32 or headless).
//
// The core keeps the state of every control; a backend gives controls their windows (peers),
// paints through CanvasSurface (graphics.h), runs the message loops, and answers for the
// window system of winapi.h (placement, metrics, colours, fonts), the screen, the clock,
// the cursor, dialogs, DDE, files and disks (Files()), and the process and the system around it
// (System()). Every Backend method is pure: each backend answers for all of it in its own way.
// Peers have one ordinary virtual interface per control family with no-op defaults, so a backend
// overrides only what it shows. The backend is chosen at link time: each backend library defines
// CreateBackend.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/graphics.h"
#include "platform/shell_links.h"
#include "platform/system_services.h"
#include "platform/winapi.h"

namespace sd {

class TWinControl;
class TCustomForm;

// Thrown by a backend when the program cannot go on in a test (a modal loop with no scripted
// action left). It deliberately does not derive from std::exception, so the application's
// general exception handler lets it through.
class BackendAbort {
 public:
  explicit BackendAbort(std::string message) : message_(std::move(message)) {}
  const std::string& what() const { return message_; }

 private:
  std::string message_;
};

// Any windowed control's window.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual HWND Handle() const { return 0; }
  virtual void BoundsChanged() {}
  virtual void CaptionChanged() {}  // caption, or the text of edits and combo boxes
  virtual void EnabledChanged() {}
  virtual void VisibleChanged() {}
  virtual void FontChanged() {}
  virtual void ColorChanged() {}
  virtual void SetFocus() {}
  // Selects the whole text of a field, as the system's dialogs do when a key (Tab, an
  // accelerator) brings the focus there, so that what is typed next replaces it.
  virtual void SelectAll() {}
  // Client coordinates; nullptr for the whole window.
  virtual void Invalidate(const TRect* rect) { (void)rect; }
  // Paints the invalid parts now.
  virtual void Update() {}
  // Family state that has no call of its own changed (checked, default, items, glyph...).
  virtual void StateChanged() {}
};

// A top-level form's window.
class FormPeer : public WindowPeer {
 public:
  virtual void Show() {}
  virtual void Hide() {}
  // BorderStyle, BorderIcons or FormStyle changed.
  virtual void BorderChanged() {}
  virtual void IconChanged() {}
  virtual void WindowStateChanged() {}
  // The form's other windows stop (or start again) taking input while a modal page is up.
  virtual void SetInputEnabled(bool enabled) { (void)enabled; }
};

// The selection dialog's options; bits as the form code passes them (7 = all three).
enum TSelectDirOpt { sdAllowCreate, sdPerformCreate, sdPrompt };
using TSelectDirOpts = TSet<TSelectDirOpt>;

// What the directory dialog says when it does not take a choice as it stands; the
// application words these.
struct TDirectoryTexts {
  std::string createQuestion;  // before a new directory is made, with sdPrompt
  std::string createFailed;    // a new directory could not be made
  std::string notAFullPath;    // a name without a drive or a network share
  // The application's own rule for a full path: why it does not take it ("" when it does),
  // told before the question and before anything is made. None: every full path is taken.
  std::function<std::string(const std::string& dir)> refusal;
  // Told of the levels the dialog made for the directory it gives, outermost first.
  std::function<void(const std::vector<std::string>& made)> made;
};

// One DDE client conversation.
class DdeConversation {
 public:
  virtual ~DdeConversation() = default;
  // The item's text, or nullopt when the server gives no data.
  virtual std::optional<std::string> Request(const std::string& item) = 0;
  // True when the server acknowledged the command within the time allowed.
  virtual bool Execute(const std::string& command) = 0;
  // False once the conversation has ended (the server went away, or an execute timed out and
  // the conversation was closed so that its late answer cannot pass for the next one's).
  virtual bool Connected() const = 0;
};

// The window system (platform/winapi.h) is the backend's too.
class Backend : public WindowSystem {
 public:
  virtual ~Backend() = default;

  // Peers. A control peer looks at the control's class to decide what window to make.
  virtual std::unique_ptr<FormPeer> CreateFormPeer(TCustomForm& form) = 0;
  virtual std::unique_ptr<WindowPeer> CreateControlPeer(TWinControl& control) = 0;

  // Runs until form.ModalResult() is non-zero or the application terminates.
  virtual void RunModal(TCustomForm& form) = 0;
  // Runs until the application terminates.
  virtual void RunMessageLoop() = 0;
  // Handles what is waiting, then returns.
  virtual void ProcessMessages() = 0;
  // The application was told to terminate: a loop waiting for input must return.
  virtual void WakeUp() = 0;
  // The window that owns the application's message boxes, 0 for none.
  virtual HWND ApplicationWindow() = 0;
  // A form became (or stopped being) the application's main form; the Win32 backend owns the
  // other forms' windows by it so that pages stay in front of it.
  virtual void MainFormChanged(TCustomForm* form) = 0;

  // Days since 1899-12-30, with the time of day as the fraction.
  virtual double Now() = 0;
  // Gives the processor up for about that long (a busy wait between repaints); the headless
  // clock moves on by it instead.
  virtual void Idle(int milliseconds) = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // Logical pixels per inch of the screen (96 at 100 %); forms designed at another density are
  // scaled to it as they load.
  virtual int ScreenPixelsPerInch() = 0;
  virtual void SetCursor(int cursor) = 0;
  // How much a window of this form's border style adds around its client area.
  virtual TRect FrameInsets(const TCustomForm& form) = 0;
  // The size of text in a font: one line, or wrapped at maxWidth when wrap is set.
  virtual TSize MeasureText(const TFont& font, const std::string& text, int maxWidth,
                            bool wrap) = 0;

  // The button pressed (IDOK, IDYES...), or 0 when the box could not be shown (no display).
  virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                         unsigned flags) = 0;
  // Shows the directory dialog starting at dir; on confirmation dir holds the choice.
  virtual bool SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                               const TDirectoryTexts& texts) = 0;

  // nullptr when no server answers.
  virtual std::unique_ptr<DdeConversation> DdeConnect(const std::string& service,
                                                      const std::string& topic) = 0;

  // Files, directories and disks on program paths.
  virtual FileSystem& Files() = 0;
  // The process, other processes, the registry, the user's folders and the lock.
  virtual SystemServices& System() = 0;
  // Links through the shell's link interface, on program paths.
  virtual ShellLinks& Links() = 0;
};

// The backend of this program, made by CreateBackend on first use.
Backend& GetBackend();
// Defined once in each backend library.
std::unique_ptr<Backend> CreateBackend();
// Replaces the backend (tests start each case with a fresh desktop); returns the old one.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);

}  // namespace sd
