#pragma once
// The window behind every peer: one creation path (Prepare, Customise, Finished), one window
// procedure with the exception boundary, and the state that every windowed control shares
// (bounds, caption, enabled, visible, font, focus, painting).
#include "platform/win32/system_headers.h"

#include <string>

#include "platform/backend.h"
#include "platform/controls.h"

namespace sd::win32 {

// What CreateWindowExW gets. Prepare() fills it from the control's cached state, the family's
// Customise() adjusts it, Create() makes the window and Finished() adds the rest.
struct CreateParams {
  std::wstring className;  // a system class we subclass ("BUTTON"), or one of ours
  bool ownClass = false;   // registered by us, painted by the core (forms, panels)
  UINT classStyle = 0;     // for our own classes
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;
  ::HWND parent = nullptr;  // the parent window, or a form's owner
};

LRESULT CALLBACK OwnWindowProc(::HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SubclassProc(::HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class Win32Window {
 public:
  explicit Win32Window(TWinControl& control);
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // The shared creation path; called once, right after construction.
  void Create();

  ::HWND Hwnd() const { return hwnd_; }
  TWinControl& Control() const { return control_; }
  // The window object of ours behind a handle, or nullptr.
  static Win32Window* FromHandle(::HWND hwnd);
  // The system's tick count when the window was last shown as a form; a key that went down
  // before it was pressed for another page.
  DWORD ShownAt() const { return shownAt_; }
  void NoteShown() { shownAt_ = GetTickCount(); }

  // The state calls every peer shares.
  virtual void SyncBounds();
  virtual void SyncCaption();
  void SyncEnabled();
  virtual void SyncVisible();
  void SyncFont();
  void Focus();
  void InvalidateRect(const TRect* rect);
  void UpdateNow();

  // A notification (WM_COMMAND code) that the parent passes on to the child it is about.
  virtual void Notified(UINT code) { (void)code; }
  // WM_DRAWITEM, which the parent passes on to the owner-drawn child it is about.
  virtual void DrawItem(const DRAWITEMSTRUCT& item) { (void)item; }

 protected:
  // Common styles: child or not, visible, disabled, bounds, parent window, caption.
  virtual void Prepare(CreateParams& params);
  // The family's class name and styles.
  virtual void Customise(CreateParams& params) = 0;
  // After the window exists: the family's remaining state (checked, items, icon...).
  virtual void Finished() {}

  // Messages. Return true when handled, with the result in `result`.
  virtual bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT CallDefault(UINT msg, WPARAM wParam, LPARAM lParam);

  // Moves the window without echoing the move back to the control.
  void PlaceWindow(int x, int y, int width, int height, UINT flags);

  // While one lives, what the peer writes into its window (a text, a combo box's list, which
  // empties its field) is not reported to the control as a change from outside.
  class OwnWrite {
   public:
    explicit OwnWrite(Win32Window& window) : window_(window) { ++window_.ownWrites_; }
    ~OwnWrite() { --window_.ownWrites_; }
    OwnWrite(const OwnWrite&) = delete;
    OwnWrite& operator=(const OwnWrite&) = delete;

   private:
    Win32Window& window_;
  };
  // The window's text may have changed by something other than the peer (the user, another
  // program's WM_SETTEXT): the control is told, unless the peer is writing it itself.
  void TextChangedInWindow();

 private:
  friend LRESULT CALLBACK OwnWindowProc(::HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK SubclassProc(::HWND, UINT, WPARAM, LPARAM);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  std::wstring WideText() const;
  void Paint();
  void mouse(UINT msg, WPARAM wParam, LPARAM lParam);
  void BoundsFromWindow();
  static void RegisterOwnClass(const CreateParams& params);

  TWinControl& control_;
  ::HWND hwnd_ = nullptr;
  WNDPROC systemProc_ = nullptr;  // the system class's procedure, for subclassed controls
  bool ownClass_ = false;
  bool placing_ = false;
  int ownWrites_ = 0;
  DWORD shownAt_ = 0;
};

// Implements a peer interface (WindowPeer or one derived from it) with a Win32Window.
template <class Interface>
class PeerOf : public Interface, public Win32Window {
 public:
  explicit PeerOf(TWinControl& control) : Win32Window(control) {}
  sd::HWND Handle() const override { return reinterpret_cast<sd::HWND>(Hwnd()); }
  void BoundsChanged() override { SyncBounds(); }
  void CaptionChanged() override { SyncCaption(); }
  void EnabledChanged() override { SyncEnabled(); }
  void VisibleChanged() override { SyncVisible(); }
  void FontChanged() override { SyncFont(); }
  void ColorChanged() override { InvalidateRect(nullptr); }
  void SetFocus() override { Focus(); }
  void Invalidate(const TRect* rect) override { InvalidateRect(rect); }
  void Update() override { UpdateNow(); }
};

// What the window procedure needs from the families above it, which define it: the push
// buttons' state when the focus moves (ws_stdctrls.cpp), and the screen reader's object for a
// window of our own class (ws_accessibility.cpp).
//
// The focus moved to this control: the push buttons of its form show which one Enter clicks.
void FocusMoved(TWinControl& control);
// Labels have no windows of their own, so the standard client object would not know them:
// WM_GETOBJECT answers with an MSAA object whose children are the window's controls in creation
// order, the windowless ones (labels) as simple elements with their caption, role and state.
// True (with the result) when the request was for the client object.
bool AnswerGetObject(Win32Window& window, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Runs a call into the core from a window procedure. Nothing throws past a dispatch: an
// escaped exception goes to the application's handler and the message counts as handled.
void Guarded(const char* where, const std::function<void()>& call);

}  // namespace sd::win32
