#include "platform/win32/ws_forms.h"

#include "platform/win32/wide.h"
#include "platform/win32/ws_graphics.h"

namespace sd::win32 {

// The minimise and maximise boxes depend on the system menu, so a form without biSystemMenu loses
// them too. A bsSizeable form with biSystemMenu and biMinimize gets WS_OVERLAPPED, WS_CAPTION,
// WS_THICKFRAME, WS_SYSMENU and WS_MINIMIZEBOX, while bsNone gets no boxes whatever its icons say.
FormStyles StylesOf(const TCustomForm& form) {
  FormStyles s;
  TBorderIcons icons = form.BorderIcons();
  bool sysMenu = icons.Contains(biSystemMenu);
  switch (form.BorderStyle()) {
    case bsNone:
      s.style = WS_POPUP;
      sysMenu = false;
      break;
    case bsSingle:
    case bsToolWindow:
      s.style = WS_OVERLAPPED | WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      s.style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      s.style = WS_POPUP | WS_CAPTION;
      s.exStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  if (sysMenu) s.style |= WS_SYSMENU;
  // A dialog frame never has minimise and maximise boxes.
  if (sysMenu && form.BorderStyle() != bsDialog) {
    if (icons.Contains(biMinimize)) s.style |= WS_MINIMIZEBOX;
    if (icons.Contains(biMaximize)) s.style |= WS_MAXIMIZEBOX;
  }
  if (form.BorderStyle() == bsToolWindow || form.BorderStyle() == bsSizeToolWin)
    s.exStyle |= WS_EX_TOOLWINDOW;
  if (form.FormStyle() == fsStayOnTop) s.exStyle |= WS_EX_TOPMOST;
  s.style |= WS_CLIPCHILDREN;
  s.exStyle |= WS_EX_CONTROLPARENT;
  return s;
}

namespace {

// The core's HWND_TOPMOST and HWND_NOTOPMOST are integers; the system takes handles.
const ::HWND kTopmost = reinterpret_cast<::HWND>(-1);
const ::HWND kNoTopmost = reinterpret_cast<::HWND>(-2);

// Posted on activation, so that the form's OnActivate (which may run a whole chain of modal
// pages) runs from the message loop and not inside the system's activation.
const UINT kActivated = WM_APP + 1;

// While a shown form is not active, it looks this often whether any window is.
const UINT_PTR kReclaimTimer = 1;
const UINT kReclaimMs = 200;

class FormWindow : public PeerOf<FormPeer> {
 public:
  FormWindow(TCustomForm& form, ::HWND owner)
      : PeerOf<FormPeer>(form), form_(form), owner_(owner) {}

  void Show() override {
    if (!Hwnd()) return;
    NoteShown();
    ShowWindow(Hwnd(), form_.WindowState() == wsMaximized   ? SW_SHOWMAXIMIZED
                       : form_.WindowState() == wsMinimized ? SW_SHOWMINIMIZED
                                                            : SW_SHOWNORMAL);
    SetForegroundWindow(Hwnd());
    // A window another program opened a moment before may hold the activation still.
    lostByItself_ = true;
    SetTimer(Hwnd(), kReclaimTimer, kReclaimMs, nullptr);
  }

  void Hide() override {
    if (!Hwnd()) return;
    KillTimer(Hwnd(), kReclaimTimer);
    ShowWindow(Hwnd(), SW_HIDE);
  }

  void BorderChanged() override {
    if (!Hwnd()) return;
    FormStyles s = StylesOf(form_);
    // These bits are the window's present state, which StylesOf does not know. Without them the
    // new style would, for example, drop WS_VISIBLE from a window on screen.
    DWORD keep =
        GetWindowLongW(Hwnd(), GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE);
    SetWindowLongW(Hwnd(), GWL_STYLE, static_cast<LONG>(s.style | keep));
    // Writing WS_EX_TOPMOST here would not move the window between the topmost and the normal
    // band, so it is masked out and SetWindowPos does that. SWP_FRAMECHANGED in the same call
    // makes the new frame take effect.
    SetWindowLongW(Hwnd(), GWL_EXSTYLE, static_cast<LONG>(s.exStyle & ~WS_EX_TOPMOST));
    ::HWND band = (s.exStyle & WS_EX_TOPMOST) ? kTopmost : kNoTopmost;
    ::SetWindowPos(Hwnd(), band, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }

  void IconChanged() override {
    if (!Hwnd()) return;
    ::HICON big = nullptr, small = nullptr;
    if (const TGraphic* g = form_.Icon().Graphic()) {
      big = IconHandle(*g, 32);
      small = IconHandle(*g, 16);
      if (!small) small = big;
    }
    if (!big) {
      // The program's own icon, as the task bar shows it.
      big = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
      small = big;
    }
    SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }

  void WindowStateChanged() override {
    // These ShowWindow commands would also make a hidden window visible. Show reads the state
    // itself when the form does appear.
    if (!Hwnd() || !IsWindowVisible(Hwnd())) return;
    ShowWindow(Hwnd(), form_.WindowState() == wsMaximized   ? SW_MAXIMIZE
                       : form_.WindowState() == wsMinimized ? SW_MINIMIZE
                                                            : SW_RESTORE);
  }

  void SetInputEnabled(bool enabled) override {
    if (Hwnd()) EnableWindow(Hwnd(), enabled);
  }

  void SyncVisible() override {
    if (!Hwnd()) return;
    // Comparing with the window's real state keeps a repeated call from running Show again, which
    // would pull the window to the foreground.
    bool shown = IsWindowVisible(Hwnd());
    if (form_.Visible() && !shown) Show();
    if (!form_.Visible() && shown) Hide();
  }

  void SyncBounds() override {
    // A maximised window keeps its place; the bounds apply when it is restored.
    if (!Hwnd() || IsZoomed(Hwnd()) || IsIconic(Hwnd())) return;
    Win32Window::SyncBounds();
  }

 protected:
  void Prepare(CreateParams& p) override {
    FormStyles s = StylesOf(form_);
    p.text = Widen(form_.Caption());
    p.style = s.style;
    if (!form_.Enabled()) p.style |= WS_DISABLED;
    p.exStyle = s.exStyle;
    p.x = form_.Left();
    p.y = form_.Top();
    p.width = form_.Width();
    p.height = form_.Height();
    // StylesOf sets no WS_CHILD, so the system takes this as the owner: the form stays above it
    // and is hidden when it is minimised.
    p.parent = owner_;
  }

  void Customise(CreateParams& p) override {
    // The form's class name is its window class, so that tools tell the pages apart.
    p.className = Widen(form_.ClassName());
    p.ownClass = true;
    p.classStyle = CS_DBLCLKS;
  }

  void Finished() override { IconChanged(); }

  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (msg) {
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
          form_.PeerDeactivated();
          lostByItself_ = lostByItself();
          SetTimer(Hwnd(), kReclaimTimer, kReclaimMs, nullptr);
          return false;
        }
        KillTimer(Hwnd(), kReclaimTimer);
        // The focus goes back to the form's control, not to the form's own window.
        if (TWinControl* c = form_.ActiveControl(); c && c->HandleAllocated())
          ::SetFocus(reinterpret_cast<::HWND>(c->Handle()));
        else
          ::SetFocus(Hwnd());
        PostMessageW(Hwnd(), kActivated, 0, 0);
        result = 0;
        return true;
      case kActivated:
        if (GetActiveWindow() == Hwnd()) form_.PeerActivated();
        return true;
      case WM_TIMER:
        if (wParam != kReclaimTimer) return false;
        reclaimActivation();
        return true;
      case WM_CLOSE:
        form_.PeerCloseRequested();
        result = 0;
        return true;
      default:
        return Win32Window::HandleMessage(msg, wParam, lParam, result);
    }
  }

 private:
  // Windows another program opens by itself (Program Manager's, one per new group, a moment
  // after its command) take the activation and, once they are up, keep it or leave no window
  // active at all: keys then reach nobody, or a window the user never chose. A shown form
  // that takes input takes the activation back when no window has it, and from another
  // program's ordinary window that took it by itself; a window the user went to, or one in
  // the topmost band, keeps it. A form disabled under a modal page or a dialog waits.
  void reclaimActivation() {
    ::HWND foreground = GetForegroundWindow();
    if (!IsWindowVisible(Hwnd()) || foreground == Hwnd()) {
      KillTimer(Hwnd(), kReclaimTimer);
      return;
    }
    if (!IsWindowEnabled(Hwnd())) return;
    DWORD owner = 0;
    if (foreground) GetWindowThreadProcessId(foreground, &owner);
    // A window in the topmost band stands above the pages on purpose (another setup's notice).
    bool byItself = foreground && owner != GetCurrentProcessId() && lostByItself_ &&
                    !(GetWindowLongW(foreground, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (!foreground || byItself) SetForegroundWindow(Hwnd());
  }

  // Whether the activation just went elsewhere by itself: in the first seconds of the form's
  // showing, with no mouse button and no Alt held (a click or Alt+Tab is the user's choice).
  // The system's time of the last input does not tell: Wine counts a window appearing under
  // the pointer as input.
  bool lostByItself() const {
    constexpr DWORD kGrace = 10000;
    for (int key : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_MENU})
      if (GetAsyncKeyState(key) < 0) return false;
    return GetTickCount() - ShownAt() < kGrace;
  }

  TCustomForm& form_;
  ::HWND owner_;
  bool lostByItself_ = false;
};

}  // namespace

std::unique_ptr<FormPeer> MakeFormPeer(TCustomForm& form, ::HWND owner) {
  auto peer = std::make_unique<FormWindow>(form, owner);
  // Create needs the finished object, as virtual calls made from a base constructor would not
  // reach FormWindow's overrides.
  peer->Create();
  return peer;
}

}  // namespace sd::win32
