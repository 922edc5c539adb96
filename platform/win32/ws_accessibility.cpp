// What a screen reader gets from our forms and panels (AnswerGetObject, ws_window.h).
#include "platform/win32/system_headers.h"

#include <new>
#include <string>
#include <vector>

#include "platform/gauges.h"
#include "platform/stdctrls.h"
#include "platform/win32/com_apartment.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_window.h"

namespace sd::win32 {
namespace {

// Screen readers call these methods from other processes: nothing may be thrown back at them.
template <class F>
HRESULT Barrier(F f) {
  // Running out of memory keeps its own code; whatever else is thrown becomes E_FAIL.
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// One child as a screen reader sees it: a window of its own, or a windowless control.
struct Child {
  ::HWND hwnd = nullptr;
  // children() sets this for both kinds; a null hwnd is what marks the windowless one.
  TControl* control = nullptr;
};

// The object lives only as long as its clients hold it; it looks up the control tree on every
// call, so it never holds a stale list. It keeps the window handle, not the control, because a
// client may call it after the window has gone.
class ControlAccessible : public IAccessible {
 public:
  // The result is not checked here: standard_ stays null when the creation fails, and each method
  // that uses it tests for that.
  explicit ControlAccessible(::HWND hwnd) : hwnd_(hwnd) {
    CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                              reinterpret_cast<void**>(&standard_));
  }
  virtual ~ControlAccessible() {
    if (standard_) standard_->Release();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because refs_ is gone once the object has deleted itself.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: MSAA clients use the IAccessible methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    // Zero says that there is no type information, which agrees with the E_NOTIMPL answers below.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_ ? standard_->get_accParent(parent) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return Barrier([&] {
      *count = static_cast<LONG>(children().size());
      // Must come from the same list that lookup indexes, as clients take the ids 1 to this count
      // as valid.
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** out) override {
    *out = nullptr;
    return Barrier([&]() -> HRESULT {
      Child c;
      // CHILDID_SELF is 0 and lookup starts at 1, so asking for the object itself as a child is
      // refused too.
      if (!lookup(id, c)) return E_INVALIDARG;
      if (!c.hwnd) return S_FALSE;  // a simple element
      // This hands out the child's whole window, frame included, while forChild asks for its
      // client object, where the control's own properties are.
      return AccessibleObjectFromWindow(c.hwnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(out));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    // The first lambda serves both the window itself and a windowed child, the second a windowless
    // control. The other property methods follow the same pattern.
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accName(self, name); },
        [&](TControl& c) {
          *name = bstr(labelText(c));
          return S_OK;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accValue(self, value); },
        [&](TControl& c) {
          // A gauge at 45 reads as "45%". Other windowless controls have no value, which MSAA
          // expresses as S_FALSE with a null string.
          if (auto* gauge = dynamic_cast<TGauge*>(&c)) {
            *value = bstr(std::to_string(gauge->PercentDone()) + "%");
            return S_OK;
          }
          *value = nullptr;
          return S_FALSE;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* text) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accDescription(self, text); },
        [&](TControl&) {
          *text = nullptr;
          return S_FALSE;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accRole(self, role); },
        [&](TControl& c) {
          VariantInit(role);
          role->vt = VT_I4;
          // children() lets in only gauges and captioned controls as windowless ones, so whatever
          // is not a gauge is read as text.
          role->lVal = dynamic_cast<TGauge*>(&c) ? ROLE_SYSTEM_PROGRESSBAR : ROLE_SYSTEM_STATICTEXT;
          return S_OK;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accState(self, state); },
        [&](TControl& c) {
          VariantInit(state);
          state->vt = VT_I4;
          state->lVal = STATE_SYSTEM_READONLY;
          // The states are bits that add up: a disabled control that is also hidden reports
          // read-only, unavailable and invisible together.
          if (!c.Enabled()) state->lVal |= STATE_SYSTEM_UNAVAILABLE;
          if (!c.Showing()) state->lVal |= STATE_SYSTEM_INVISIBLE;
          return S_OK;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accHelp(self, help); },
        [&](TControl&) {
          *help = nullptr;
          return S_FALSE;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
    // Does not go through forChild, so a windowed child gets no help topic here either.
    if (isSelf(id) && standard_) return standard_->get_accHelpTopic(file, id, topic);
    *file = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* keys) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accKeyboardShortcut(self, keys); },
        [&](TControl&) {
          *keys = nullptr;
          return S_FALSE;
        });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return standard_ ? standard_->get_accFocus(focus) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_ ? standard_->get_accSelection(selection) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
    return forChild(
        id, [&](IAccessible* a, VARIANT self) { return a->get_accDefaultAction(self, action); },
        [&](TControl&) {
          *action = nullptr;
          return S_FALSE;
        });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT id) override {
    if (isSelf(id) && standard_) return standard_->accSelect(flags, id);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT id) override {
    return forChild(
        id,
        [&](IAccessible* a, VARIANT self) {
          return a->accLocation(left, top, width, height, self);
        },
        [&](TControl& c) {
          // Left and Top count from the client area of the parent, while MSAA wants screen
          // coordinates. With that area at 300,200 on the screen, a label at 10,20 is reported at
          // 310,220.
          POINT corner{c.Left(), c.Top()};
          ClientToScreen(hwnd_, &corner);
          *left = corner.x;
          *top = corner.y;
          *width = c.Width();
          *height = c.Height();
          return S_OK;
        });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* end) override {
    if (isSelf(start) && standard_) return standard_->accNavigate(dir, start, end);
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    return Barrier([&] { return hitTest(x, y, hit); });
  }
  HRESULT hitTest(long x, long y, VARIANT* hit) {
    POINT p{x, y};
    // The point arrives in screen coordinates; the controls' bounds are relative to the client
    // area. x and y stay unchanged for the standard object below.
    ScreenToClient(hwnd_, &p);
    std::vector<Child> list = children();
    // Last painted is on top.
    for (size_t i = list.size(); i-- > 0;) {
      // Windowed children are left to the standard object, which is asked when no windowless
      // control matches.
      if (list[i].hwnd || !list[i].control) continue;
      TControl& c = *list[i].control;
      // The right and bottom edges are outside: a control with Left 10 and Width 50 covers 10 to
      // 59, so neighbours that touch never both match.
      if (p.x >= c.Left() && p.x < c.Left() + c.Width() && p.y >= c.Top() &&
          p.y < c.Top() + c.Height()) {
        VariantInit(hit);
        hit->vt = VT_I4;
        // Ids start at 1, so index 0 is reported as 1, which lookup turns back into index 0.
        hit->lVal = static_cast<LONG>(i + 1);
        return S_OK;
      }
    }
    return standard_ ? standard_->accHitTest(x, y, hit) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    if (isSelf(id) && standard_) return standard_->accDoDefaultAction(id);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  static bool isSelf(const VARIANT& id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }

  // The receiver of the string frees it, as COM requires of a BSTR handed out.
  static BSTR bstr(const std::string& text) {
    std::wstring w = Widen(text);
    return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  }

  // A label that shows no accelerators keeps its caption as it is, since an ampersand there is
  // plain text. Captions of other controls go through StripAccelChars.
  static std::string labelText(TControl& c) {
    auto* label = dynamic_cast<TCustomLabel*>(&c);
    return label && !label->ShowAccelChar() ? c.Caption() : StripAccelChars(c.Caption());
  }

  // Null when no Win32Window belongs to the handle. children() is then empty, so child ids are
  // refused instead of reaching a control that is gone.
  TWinControl* control() const {
    Win32Window* w = Win32Window::FromHandle(hwnd_);
    return w ? &w->Control() : nullptr;
  }

  // The window's controls in creation order: windowed ones that have a window, and windowless
  // ones that show something a reader can say (a caption, a gauge's progress).
  std::vector<Child> children() const {
    std::vector<Child> list;
    TWinControl* self = control();
    if (!self) return list;
    for (int i = 0; i < self->ControlCount(); ++i) {
      TControl* c = self->Controls(i);
      // The window test comes first, so a windowed control without a handle is left out altogether
      // and never listed as a windowless one because of its caption. Once it gets a window, the
      // ids after it move up by one.
      if (auto* win = dynamic_cast<TWinControl*>(c)) {
        if (win->HandleAllocated()) list.push_back({reinterpret_cast<::HWND>(win->Handle()), c});
      } else if (!c->Caption().empty() || dynamic_cast<TGauge*>(c)) {
        list.push_back({nullptr, c});
      }
    }
    return list;
  }

  bool lookup(const VARIANT& id, Child& out) const {
    // Checked before the cast to size_t below, which would turn a negative id into a huge number.
    // With three children, id 3 gives list[2] and id 4 is refused.
    if (id.vt != VT_I4 || id.lVal < 1) return false;
    std::vector<Child> list = children();
    if (static_cast<size_t>(id.lVal) > list.size()) return false;
    out = list[id.lVal - 1];
    return true;
  }

  // Self goes to the standard object; a windowed child to its own client object; a windowless
  // one to `simple`.
  template <class Delegate, class Simple>
  HRESULT forChild(const VARIANT& id, Delegate delegate, Simple simple) {
    // Barrier runs its function at once, so the references to both lambdas stay valid for the
    // whole call.
    return Barrier([&] { return forChildUnguarded(id, delegate, simple); });
  }
  template <class Delegate, class Simple>
  HRESULT forChildUnguarded(const VARIANT& id, Delegate& delegate, Simple& simple) {
    // The id received numbers this window's children and means nothing to another object, so each
    // object is asked about itself.
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    if (isSelf(id)) return standard_ ? delegate(standard_, self) : E_FAIL;
    Child c;
    if (!lookup(id, c)) return E_INVALIDARG;
    if (!c.hwnd) return simple(*c.control);
    IAccessible* child = nullptr;
    // The child window is asked with WM_GETOBJECT, so one of our own windows can answer through
    // AnswerGetObject with a ControlAccessible of its own.
    HRESULT hr = AccessibleObjectFromWindow(c.hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible, reinterpret_cast<void**>(&child));
    if (FAILED(hr) || !child) return E_FAIL;
    hr = delegate(child, self);
    // The delegate's result is kept until the reference obtained above has been given back.
    child->Release();
    return hr;
  }

  ::HWND hwnd_;
  // Holds one reference, released in the destructor.
  IAccessible* standard_ = nullptr;
  // The creator holds the first reference, which AnswerGetObject gives up after passing the object
  // on.
  LONG refs_ = 1;
};

}  // namespace

bool AnswerGetObject(Win32Window& window, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only the low 32 bits are compared: the id is negative, and a 64-bit lParam may carry it with
  // or without its sign extended. False leaves the request to the caller.
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return false;
  // The object reaches the reader through COM, which the first request starts.
  if (!EnsureOle()) return false;
  auto* object = new ControlAccessible(window.Hwnd());
  result = LresultFromObject(IID_IAccessible, wParam, object);
  // LresultFromObject takes the references it needs, so this drops only the creator's. If it
  // failed, the object is deleted here and result carries the error code.
  object->Release();
  return true;
}

}  // namespace sd::win32
