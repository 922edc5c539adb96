#include "platform/win32/ws_stdctrls.h"

#include <algorithm>
#include <vector>

#include "platform/buttons.h"
#include "platform/stdctrls.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_graphics.h"
#include "platform/win32/ws_window.h"

namespace sd::win32 {
namespace {

// As in the system's dialogs, the focused push button looks like the default button (it is
// what Enter clicks); when the focus is elsewhere the button with Default set looks so.
bool looksDefault(TButton& button) {
  TCustomForm* form = GetParentForm(button);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  // With OK as the Default button and the focus on Cancel, Cancel gives true and OK false. With
  // the focus in an edit field, or no form at all, only the Default property counts.
  if (dynamic_cast<TButton*>(focused)) return focused == &button;
  return button.Default();
}

class ButtonWindow : public PeerOf<WindowPeer> {
 public:
  explicit ButtonWindow(TButton& button) : PeerOf<WindowPeer>(button), button_(button) {}

  void Notified(UINT code) override {
    if (code == BN_CLICKED) button_.PeerClicked();
  }

  void StateChanged() override {
    // BM_SETSTYLE would replace the owner-draw type and the system would start drawing the button
    // itself, so such a button is only repainted.
    if (!Hwnd() || OwnerDrawn()) {
      InvalidateRect(nullptr);
      return;
    }
    DWORD style = looksDefault(button_) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // FocusMoved calls this for the form's buttons on each move, so the style is sent, with its
    // redraw, only when it differs.
    if ((GetWindowLongW(Hwnd(), GWL_STYLE) & BS_TYPEMASK) != style)
      SendMessageW(Hwnd(), BM_SETSTYLE, style, TRUE);
  }

 protected:
  void Customise(CreateParams& p) override {
    p.className = L"BUTTON";
    // Only the Default property counts at creation; the focus is taken into account from the first
    // StateChanged on.
    p.style |= WS_TABSTOP | (button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  }
  virtual bool OwnerDrawn() const { return false; }

  TButton& button_;
};

// A push button with a glyph beside its caption, drawn by us.
class BitBtnWindow : public ButtonWindow {
 public:
  explicit BitBtnWindow(TBitBtn& button) : ButtonWindow(button), bitBtn_(button) {}

  // Paints the button from the outside in: default frame, button face, glyph, caption and focus
  // rectangle. The rectangle r shrinks by the frame, so the later steps lay themselves out inside
  // it.
  void DrawItem(const DRAWITEMSTRUCT& item) override {
    ::HDC dc = item.hDC;
    RECT r = item.rcItem;
    bool pressed = item.itemState & ODS_SELECTED;
    bool focused = item.itemState & ODS_FOCUS;
    bool enabled = !(item.itemState & ODS_DISABLED);
    if (looksDefault(bitBtn_)) {
      FrameRect(dc, &r, static_cast<::HBRUSH>(GetStockObject(BLACK_BRUSH)));
      InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    // A pressed button moves its glyph and caption one pixel right and down.
    int shift = pressed ? 1 : 0;

    std::wstring caption = Widen(bitBtn_.Caption());
    ::HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<::HGDIOBJ>(bitBtn_.Font().Handle()));
    RECT textBox{0, 0, 0, 0};
    // DT_CALCRECT only measures, and does so with the selected font, so the font has to be in the
    // device context before this.
    DrawTextW(dc, caption.c_str(), -1, &textBox, DT_CALCRECT | DT_SINGLELINE);
    TRect source = bitBtn_.GlyphSourceRect();
    TSize glyphSize = bitBtn_.GlyphSize();
    const TGraphic* glyph = bitBtn_.Glyph().Graphic();
    int glyphWidth = glyph ? glyphSize.cx : 0;
    // The spacing counts only between a glyph and a caption; either one alone is centred without
    // it.
    int gap = glyphWidth && !caption.empty() ? bitBtn_.Spacing() : 0;
    int total = glyphWidth + gap + (textBox.right - textBox.left);
    // A negative margin means centred. In a face 100 wide, a glyph of 16, a gap of 4 and text of
    // 40 make 60, so the glyph starts at 20 and the text at 40. A margin of 8 puts the glyph at 8
    // and the text at 28.
    int left = bitBtn_.Margin() >= 0 ? r.left + bitBtn_.Margin()
                                     : r.left + ((r.right - r.left) - total) / 2;
    int middle = (r.top + r.bottom) / 2;
    if (glyph)
      DrawGlyph(dc,
                Bounds(left + shift, middle - glyphSize.cy / 2 + shift, glyphSize.cx, glyphSize.cy),
                *glyph, source);

    RECT text{left + glyphWidth + gap + shift, r.top + shift, r.right, r.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (enabled) {
      ::SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      DrawTextW(dc, caption.c_str(), -1, &text, flags);
    } else {
      // The engraved look of disabled text.
      RECT light = text;
      // The highlight goes down first, one pixel off, so that the grey text lies on top of it.
      OffsetRect(&light, 1, 1);
      ::SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextW(dc, caption.c_str(), -1, &light, flags);
      ::SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawTextW(dc, caption.c_str(), -1, &text, flags);
    }
    ::SelectObject(dc, oldFont);
    if (focused) {
      // Measured from the whole item and not from r, so the rectangle stays put when the default
      // frame comes or goes.
      RECT f = item.rcItem;
      InflateRect(&f, -4, -4);
      DrawFocusRect(dc, &f);
    }
  }

 protected:
  // Owner-draw is a button type of its own and takes the place of the push-button types, so
  // ButtonWindow's version is not called.
  void Customise(CreateParams& p) override {
    p.className = L"BUTTON";
    p.style |= WS_TABSTOP | BS_OWNERDRAW;
  }
  bool OwnerDrawn() const override { return true; }

 private:
  TBitBtn& bitBtn_;
};

class RadioWindow : public PeerOf<WindowPeer> {
 public:
  explicit RadioWindow(TRadioButton& radio) : PeerOf<WindowPeer>(radio), radio_(radio) {}

  void Notified(UINT code) override {
    if (code == BN_CLICKED) radio_.PeerClicked();
  }

  // The window's WS_TABSTOP follows the control's, which follows the check: the core moves
  // the focus itself, and tools that walk the windows see what Tab does.
  void StateChanged() override {
    if (!Hwnd()) return;
    SendMessageW(Hwnd(), BM_SETCHECK, radio_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    LONG style = GetWindowLongW(Hwnd(), GWL_STYLE);
    LONG wanted = radio_.TabStop() ? style | WS_TABSTOP : style & ~WS_TABSTOP;
    if (wanted != style) SetWindowLongW(Hwnd(), GWL_STYLE, wanted);
  }

 protected:
  // Not an automatic radio button: the control decides what is checked, the window shows it.
  void Customise(CreateParams& p) override {
    p.className = L"BUTTON";
    p.style |= BS_RADIOBUTTON;
    if (radio_.Alignment() == taLeftJustify) p.style |= BS_LEFTTEXT;
  }
  // The window starts unchecked, so a control that is already checked has to be shown here.
  void Finished() override { StateChanged(); }

 private:
  TRadioButton& radio_;
};

class EditWindow : public PeerOf<WindowPeer> {
 public:
  explicit EditWindow(TCustomEdit& edit) : PeerOf<WindowPeer>(edit), edit_(edit) {}

  void Notified(UINT code) override {
    if (code == EN_CHANGE) TextChangedInWindow();
  }

  void SelectAll() override {
    if (Hwnd()) SendMessageW(Hwnd(), EM_SETSEL, 0, -1);
  }

  void StateChanged() override {
    if (!Hwnd()) return;
    SendMessageW(Hwnd(), EM_SETREADONLY, edit_.ReadOnly(), 0);
    // A length of 0 removes the limit, which matters when MaxLength goes back to 0 after the
    // window was made.
    SendMessageW(Hwnd(), EM_LIMITTEXT, edit_.MaxLength(), 0);
  }

 protected:
  // A multi-line edit says no EN_CHANGE for a WM_SETTEXT, so the peer looks after each one.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (msg != WM_SETTEXT) return Win32Window::HandleMessage(msg, wParam, lParam, result);
    // The default handling runs first, so that the window already holds the new text when the peer
    // looks.
    result = CallDefault(msg, wParam, lParam);
    TextChangedInWindow();
    return true;
  }

  void Customise(CreateParams& p) override {
    p.className = L"EDIT";
    p.style |= ES_AUTOHSCROLL;
    if (edit_.ReadOnly()) p.style |= ES_READONLY;
    if (edit_.OEMConvert()) p.style |= ES_OEMCONVERT;
    if (edit_.BorderStyle() == bsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
  }
  void Finished() override {
    if (edit_.MaxLength() > 0) SendMessageW(Hwnd(), EM_LIMITTEXT, edit_.MaxLength(), 0);
  }

 private:
  TCustomEdit& edit_;
};

// Name of the window property by which FieldProc finds the ComboWindow from the field's handle.
const wchar_t kComboOfEdit[] = L"sd.combo";

// The combo box around the field: a WM_SETTEXT sent to the field itself (as automation and
// dictation tools send it) makes neither EN_CHANGE nor CBN_EDITCHANGE, so the combo box's peer
// watches the field's own messages.
class ComboWindow : public PeerOf<WindowPeer> {
 public:
  explicit ComboWindow(TCustomComboBox& combo) : PeerOf<WindowPeer>(combo), combo_(combo) {}
  // The field must not be left with a pointer to a peer that is gone.
  ~ComboWindow() override { UnhookField(); }

  void Notified(UINT code) override {
    switch (code) {
      case CBN_EDITCHANGE:
        TextChangedInWindow();
        break;
      case CBN_SELCHANGE: {
        // The text comes from the control's own list, because the field may not show the new
        // choice yet. The index fits both lists since StateChanged adds the items in order and no
        // sorting style is set here. No selection gives a negative index and is ignored.
        LRESULT index = SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0);
        if (index >= 0 && index < combo_.Items().Count())
          combo_.PeerTextChanged(combo_.Items()[static_cast<int>(index)]);
        break;
      }
      case CBN_SETFOCUS:
        // The focus is on the combo box's inner edit, which is not one of our windows.
        combo_.PeerFocused();
        FocusMoved(combo_);
        break;
      default:
        break;
    }
  }

  // Rebuilds the whole list from the control's items. The inner block ends the OwnWrite before
  // SyncCaption runs.
  void StateChanged() override {
    if (!Hwnd()) return;
    {
      // Emptying the list empties the field too; the control's text goes back in below.
      OwnWrite own(*this);
      SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo_.Items().Items()) {
        // The combo box copies the string, so it may go at the end of each round.
        std::wstring w = Widen(item);
        SendMessageW(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
      }
    }
    SyncCaption();
  }

  void SyncBounds() override {
    // The height passed is that of the field and its list together; with the control's height
    // alone the list would have no room to open.
    if (Hwnd()) PlaceWindow(combo_.Left(), combo_.Top(), combo_.Width(), DroppedHeight(), 0);
  }

  void SelectAll() override {
    if (Hwnd()) SendMessageW(Hwnd(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }

 protected:
  void Customise(CreateParams& p) override {
    p.className = L"COMBOBOX";
    p.style |= WS_VSCROLL | CBS_AUTOHSCROLL;
    switch (combo_.Style()) {
      case csSimple:
        p.style |= CBS_SIMPLE;
        break;
      case csDropDownList:
        p.style |= CBS_DROPDOWNLIST;
        break;
      default:
        p.style |= CBS_DROPDOWN;
        break;
    }
    p.height = DroppedHeight();
  }
  void Finished() override {
    HookField();
    StateChanged();
    // Index 0 is any list item; the edit field keeps the system's height for the font.
    if (combo_.ItemHeight() > 0) SendMessageW(Hwnd(), CB_SETITEMHEIGHT, 0, combo_.ItemHeight());
    if (combo_.MaxLength() > 0) SendMessageW(Hwnd(), CB_LIMITTEXT, combo_.MaxLength(), 0);
  }

  // Text set on the combo box itself, or an item chosen by message: the system tells nobody.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (msg) {
      case WM_SETTEXT:
      case CB_SETCURSEL:
      case CB_SELECTSTRING:
        result = CallDefault(msg, wParam, lParam);
        TextChangedInWindow();
        return true;
      default:
        return Win32Window::HandleMessage(msg, wParam, lParam, result);
    }
  }

 private:
  // Puts FieldProc in front of the field's own window procedure.
  void HookField() {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    // A drop-down list has no field of its own.
    if (!GetComboBoxInfo(Hwnd(), &info) || !info.hwndItem || info.hwndItem == Hwnd()) return;
    field_ = info.hwndItem;
    // The property goes in before the procedure is swapped, since FieldProc without it falls back
    // to DefWindowProcW and bypasses the field's real procedure.
    SetPropW(field_, kComboOfEdit, this);
    fieldProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc)));
  }

  void UnhookField() {
    // Runs from the destructor and from WM_NCDESTROY; whichever comes second finds no field and
    // does nothing.
    if (!field_) return;
    SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fieldProc_));
    RemovePropW(field_, kComboOfEdit);
    field_ = nullptr;
  }

  static LRESULT CALLBACK FieldProc(::HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<ComboWindow*>(GetPropW(hwnd, kComboOfEdit));
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Taken before any unhooking, so the message that ends the field still reaches the system's
    // procedure.
    WNDPROC system = self->fieldProc_;
    // This is the field's last message, so the property and the procedure have to be put back now.
    if (msg == WM_NCDESTROY) self->UnhookField();
    LRESULT result = CallWindowProcW(system, hwnd, msg, wParam, lParam);
    if (msg == WM_SETTEXT)
      Guarded("the combo box's field", [self] { self->TextChangedInWindow(); });
    return result;
  }

  // A combo box window's height includes its drop-down list.
  int DroppedHeight() const {
    // With a height of 21, items of 16 and a count of 8 this is 21 + 128 + 2 = 151. A count of 0
    // still leaves room for one item.
    return combo_.Height() + combo_.ItemHeight() * std::max(1, combo_.DropDownCount()) + 2;
  }
  TCustomComboBox& combo_;
  ::HWND field_ = nullptr;
  // The field's own procedure, of use only while field_ is set.
  WNDPROC fieldProc_ = nullptr;
};

}  // namespace

// Walks the form's tree of windowed controls with a stack of its own, so buttons inside nested
// containers are reached too. Buttons without a window are passed over, but their children are
// still visited.
void FocusMoved(TWinControl& control) {
  TCustomForm* form = GetParentForm(control);
  if (!form) return;
  std::vector<TWinControl*> pending{form};
  while (!pending.empty()) {
    TWinControl* w = pending.back();
    pending.pop_back();
    for (int i = 0; i < w->ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(w->Controls(i));
      if (!child) continue;
      if (dynamic_cast<TButton*>(child) && child->HandleAllocated()) child->Peer()->StateChanged();
      pending.push_back(child);
    }
  }
}

template <class Window, class Control>
std::unique_ptr<WindowPeer> made(Control& control) {
  auto window = std::make_unique<Window>(control);
  // Called after construction, so that the virtual hooks reach the derived peer.
  window->Create();
  return window;
}

// The order matters: a TBitBtn is also a TButton, and testing TButton first would give it a plain
// button without its glyph. A control of none of these types gives nullptr, which the caller has
// to expect.
std::unique_ptr<WindowPeer> MakeStdControlPeer(TWinControl& control) {
  if (auto* b = dynamic_cast<TBitBtn*>(&control)) return made<BitBtnWindow>(*b);
  if (auto* b = dynamic_cast<TButton*>(&control)) return made<ButtonWindow>(*b);
  if (auto* r = dynamic_cast<TRadioButton*>(&control)) return made<RadioWindow>(*r);
  if (auto* e = dynamic_cast<TCustomEdit*>(&control)) return made<EditWindow>(*e);
  if (auto* c = dynamic_cast<TCustomComboBox*>(&control)) return made<ComboWindow>(*c);
  return nullptr;
}

}  // namespace sd::win32
