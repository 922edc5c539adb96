#include "platform/win32/ws_window.h"

#include <functional>
#include <map>
#include <set>

#include "platform/dispatch.h"
#include "platform/forms.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_canvas.h"
#include "platform/win32/ws_cursor.h"

namespace sd::win32 {
namespace {

const wchar_t kWindowProp[] = L"sd.window";

::HBRUSH brushFor(TColor color) {
  // One brush per colour is kept for later paints. A brush returned for a WM_CTLCOLOR message is
  // used after the handler returns and is not freed by the system, so it must stay valid.
  static std::map<COLORREF, ::HBRUSH> brushes;
  COLORREF ref = ToColorRef(color);
  auto& brush = brushes[ref];
  if (!brush) brush = CreateSolidBrush(ref);
  return brush;
}

}  // namespace

// An exception must not unwind through the system code that called the window procedure. Anything
// not derived from std::exception is wrapped, with `where` as the only clue to its origin; without
// an Application the error is dropped.
void Guarded(const char* where, const std::function<void()>& call) {
  try {
    DispatchHandler(call);
  } catch (const std::exception& e) {
    if (Application) Application->HandleException(e);
  } catch (...) {
    if (Application)
      Application->HandleException(Exception(std::string("Unexpected error in ") + where));
  }
}

Win32Window::Win32Window(TWinControl& control) : control_(control) {}

Win32Window::~Win32Window() {
  // The handle is already null if the system destroyed the window first, for example together with
  // its parent.
  if (!hwnd_) return;
  ::HWND hwnd = hwnd_;
  // The object is detached before DestroyWindow, whose messages would otherwise be dispatched to a
  // half-destroyed object. An own window then falls back to DefWindowProcW, a subclassed one to
  // its system procedure.
  RemovePropW(hwnd, kWindowProp);
  if (systemProc_) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
  if (ownClass_) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  DestroyWindow(hwnd);
}

Win32Window* Win32Window::FromHandle(::HWND hwnd) {
  return hwnd ? static_cast<Win32Window*>(GetPropW(hwnd, kWindowProp)) : nullptr;
}

void Win32Window::Prepare(CreateParams& p) {
  p.text = Widen(control_.Caption());
  // WS_CLIPSIBLINGS keeps overlapping siblings from painting over each other.
  p.style = WS_CHILD | WS_CLIPSIBLINGS;
  if (control_.Visible()) p.style |= WS_VISIBLE;
  if (!control_.Enabled()) p.style |= WS_DISABLED;
  if (control_.TabStop()) p.style |= WS_TABSTOP;
  p.x = control_.Left();
  p.y = control_.Top();
  p.width = control_.Width();
  p.height = control_.Height();
  if (TWinControl* parent = control_.Parent())
    p.parent = reinterpret_cast<::HWND>(parent->Handle());
}

void Win32Window::RegisterOwnClass(const CreateParams& p) {
  // A class is registered once per name, so the classStyle of the first window holds for all later
  // ones of that name.
  static std::set<std::wstring> registered;
  if (registered.count(p.className)) return;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = p.classStyle;
  wc.lpfnWndProc = OwnWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = p.className.c_str();
  RegisterClassExW(&wc);
  registered.insert(p.className);
}

void Win32Window::Create() {
  CreateParams p;
  Prepare(p);
  Customise(p);
  ownClass_ = p.ownClass;
  if (ownClass_) RegisterOwnClass(p);
  placing_ = true;
  // A failure that sets no error of its own (Wine without a display) reports 0, not whatever
  // an earlier call left.
  SetLastError(0);
  ::HWND hwnd = CreateWindowExW(p.exStyle, p.className.c_str(), p.text.c_str(), p.style, p.x, p.y,
                                p.width, p.height, p.parent, nullptr, GetModuleHandleW(nullptr),
                                ownClass_ ? this : nullptr);
  placing_ = false;
  if (!hwnd)
    throw EInvalidOperation("Cannot create a window for " + control_.Name() + " (error " +
                            std::to_string(GetLastError()) + ")");
  if (!ownClass_) {
    hwnd_ = hwnd;
    SetPropW(hwnd, kWindowProp, this);
    systemProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  }
  // The system puts a new child at the bottom of its siblings; controls are made in creation
  // order, which is also their painting order, so each new one goes on top.
  if (p.style & WS_CHILD)
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  SyncFont();
  Finished();
}

LRESULT CALLBACK OwnWindowProc(::HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // Create() passed `this` as the creation parameter. Messages that come before this one find no
    // property and get the default handling.
    auto* self =
        static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here because CallDefault needs the handle before CreateWindowExW has returned.
    self->hwnd_ = hwnd;
    SetPropW(hwnd, kWindowProp, self);
  }
  Win32Window* self = Win32Window::FromHandle(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // The last message a window gets. Clearing the handle keeps the destructor from destroying the
  // window again and turns later Sync calls into no-ops.
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, kWindowProp);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  return self->Dispatch(msg, wParam, lParam);
}

LRESULT CALLBACK SubclassProc(::HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Win32Window* self = Win32Window::FromHandle(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // Kept in a local because the field is cleared before the final call, which lets the system
    // control free its own data.
    WNDPROC system = self->systemProc_;
    RemovePropW(hwnd, kWindowProp);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
    self->systemProc_ = nullptr;
    self->hwnd_ = nullptr;
    return CallWindowProcW(system, hwnd, msg, wParam, lParam);
  }
  return self->Dispatch(msg, wParam, lParam);
}

LRESULT Win32Window::CallDefault(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (systemProc_) return CallWindowProcW(systemProc_, hwnd_, msg, wParam, lParam);
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT Win32Window::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  bool handled = false;
  // If the handler throws, `handled` is still false and the message gets its default handling.
  Guarded("a window procedure", [&] { handled = HandleMessage(msg, wParam, lParam, result); });
  return handled ? result : CallDefault(msg, wParam, lParam);
}

bool Win32Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_SETFOCUS:
      control_.PeerFocused();
      FocusMoved(control_);
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (Win32Window* child = FromHandle(item->hwndItem)) {
        child->DrawItem(*item);
        result = TRUE;
        return true;
      }
      return false;
    }
    case WM_COMMAND:
      if (lParam) {
        if (Win32Window* child = FromHandle(reinterpret_cast<::HWND>(lParam))) {
          child->Notified(HIWORD(wParam));
          return true;
        }
      }
      return false;
    case WM_MOVE:
    case WM_SIZE:
      if (!placing_) BoundsFromWindow();
      return false;
    case WM_SETCURSOR:
      if (ApplyScreenCursor()) {
        result = TRUE;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (ownClass_) {
        // Radio buttons and static parts of children sit on this window's colour.
        ::HDC dc = reinterpret_cast<::HDC>(wParam);
        SetBkColor(dc, ToColorRef(control_.Color()));
        result = reinterpret_cast<LRESULT>(brushFor(control_.Color()));
        return true;
      }
      return false;
    default:
      break;
  }
  if (!ownClass_) return false;
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      mouse(msg, wParam, lParam);
      return false;
    case WM_ERASEBKGND:
      // The core paints the background with the rest, in one pass without flicker.
      result = 1;
      return true;
    case WM_PAINT:
      Paint();
      return true;
    case WM_GETOBJECT:
      return AnswerGetObject(*this, wParam, lParam, result);
    default:
      return false;
  }
}

// The mouse on a window of ours goes to the core, which passes it to the windowless control
// under it; the window holds the mouse from a press until every button is up again.
void Win32Window::mouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  using Action = TWinControl::MouseAction;
  Action action = Action::Move;
  TMouseButton button = mbLeft;
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      action = Action::Down;
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      action = Action::Up;
      break;
    default:
      break;
  }
  if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) button = mbRight;
  if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP) button = mbMiddle;
  TShiftStates shift;
  if (wParam & MK_SHIFT) shift.Include(ssShift);
  if (wParam & MK_CONTROL) shift.Include(ssCtrl);
  if (action == Action::Down) SetCapture(hwnd_);
  if (action == Action::Up && !(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
  int x = static_cast<short>(LOWORD(lParam));
  int y = static_cast<short>(HIWORD(lParam));
  control_.PeerMouse(action, button, shift, x, y);
}

void Win32Window::Paint() {
  // EndPaint must follow BeginPaint even when painting throws (the dispatch boundary reports
  // it): otherwise the paint DC is lost and the window is asked to paint again at once.
  struct Painting {
    ::HWND hwnd;
    // Must stay declared before dc: members are initialised in this order, and BeginPaint fills ps
    // while dc is being initialised.
    PAINTSTRUCT ps;
    ::HDC dc;
    explicit Painting(::HWND h) : hwnd(h), ps(), dc(BeginPaint(h, &ps)) {}
    ~Painting() { EndPaint(hwnd, &ps); }
  } painting(hwnd_);
  // Declared after `painting`, so it is destroyed before EndPaint releases the DC.
  GdiSurface surface(painting.dc, painting.ps.rcPaint);
  control_.PaintWindow(surface);
}

void Win32Window::BoundsFromWindow() {
  RECT r;
  GetWindowRect(hwnd_, &r);
  ::HWND parent = GetParent(hwnd_);
  // Child bounds are relative to the parent's client area: with that area at screen (100, 200), a
  // window at (110, 230) is reported at (10, 30). The style is checked because GetParent also
  // returns the owner of a top-level window, which keeps screen coordinates.
  if (parent && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  control_.PeerMoved(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Win32Window::PlaceWindow(int x, int y, int width, int height, UINT flags) {
  // SetWindowPos sends its move and size messages before it returns, so the flag covers them.
  placing_ = true;
  ::SetWindowPos(hwnd_, nullptr, x, y, width, height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
  placing_ = false;
}

void Win32Window::SyncBounds() {
  if (!hwnd_) return;
  PlaceWindow(control_.Left(), control_.Top(), control_.Width(), control_.Height(), 0);
}

std::wstring Win32Window::WideText() const {
  if (!hwnd_) return {};
  int length = GetWindowTextLengthW(hwnd_);
  // One extra character for the terminator. The reported length may exceed the real one, so the
  // text is then cut to the count actually copied.
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(hwnd_, text.data(), length + 1));
  return text;
}

void Win32Window::SyncCaption() {
  if (!hwnd_) return;
  std::wstring text = Widen(control_.Caption());
  // Writing equal text again would reset the caret and selection of an edit.
  if (WideText() != text) {
    OwnWrite own(*this);
    SetWindowTextW(hwnd_, text.c_str());
  }
  if (ownClass_) InvalidateRect(nullptr);
}

void Win32Window::TextChangedInWindow() {
  // A count, not a flag: with nested OwnWrites, reports resume only when the outermost one ends.
  if (ownWrites_ || !hwnd_) return;
  std::wstring text = WideText();
  if (text != Widen(control_.Caption())) control_.PeerTextChanged(Narrow(text));
}

void Win32Window::SyncEnabled() {
  if (hwnd_) EnableWindow(hwnd_, control_.Enabled());
}

void Win32Window::SyncVisible() {
  // SW_SHOWNA shows the window without activating it.
  if (hwnd_) ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::SyncFont() {
  if (!hwnd_) return;
  if (ownClass_) {
    InvalidateRect(nullptr);
    return;
  }
  // The window uses the font without owning it, so the handle must stay valid as long as it is
  // set.
  SendMessageW(hwnd_, WM_SETFONT, static_cast<WPARAM>(control_.Font().Handle()), TRUE);
}

void Win32Window::Focus() {
  // IsWindowVisible also checks the parents, so a control on a hidden form does not take the
  // focus.
  if (hwnd_ && IsWindowEnabled(hwnd_) && IsWindowVisible(hwnd_) && GetFocus() != hwnd_)
    ::SetFocus(hwnd_);
}

// Only marks the area, or the whole window for nullptr; painting waits for WM_PAINT, which
// UpdateNow() forces at once.
void Win32Window::InvalidateRect(const TRect* rect) {
  if (!hwnd_) return;
  if (rect) {
    RECT r{rect->Left, rect->Top, rect->Right, rect->Bottom};
    ::InvalidateRect(hwnd_, &r, FALSE);
  } else {
    ::InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void Win32Window::UpdateNow() {
  if (hwnd_) ::UpdateWindow(hwnd_);
}

}  // namespace sd::win32
