#include "platform/win32/ws_stdctrls.h"

#include <algorithm>

#include "platform/buttons.h"
#include "platform/stdctrls.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_window.h"

namespace sd::win32 {
namespace {

std::string windowText(::HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), length + 1));
  return Narrow(text);
}

class ButtonWindow : public PeerOf<WindowPeer> {
 public:
  explicit ButtonWindow(TButton& button) : PeerOf<WindowPeer>(button), button_(button) {}

  void Notified(UINT code) override {
    if (code == BN_CLICKED) button_.PeerClicked();
  }

  void StateChanged() override {
    if (Hwnd()) SendMessageW(Hwnd(), BM_SETSTYLE, buttonStyle(), TRUE);
  }

 protected:
  void customise(CreateParams& p) override {
    p.className = L"BUTTON";
    p.style |= WS_TABSTOP | buttonStyle();
  }

 private:
  DWORD buttonStyle() const { return button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
  TButton& button_;
};

class RadioWindow : public PeerOf<WindowPeer> {
 public:
  explicit RadioWindow(TRadioButton& radio) : PeerOf<WindowPeer>(radio), radio_(radio) {}

  void Notified(UINT code) override {
    if (code == BN_CLICKED) radio_.PeerClicked();
  }

  void StateChanged() override {
    if (Hwnd())
      SendMessageW(Hwnd(), BM_SETCHECK, radio_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

 protected:
  // Not an automatic radio button: the control decides what is checked, the window shows it.
  void customise(CreateParams& p) override {
    p.className = L"BUTTON";
    p.style |= BS_RADIOBUTTON;
    if (radio_.Alignment() == taLeftJustify) p.style |= BS_LEFTTEXT;
  }
  void finished() override { StateChanged(); }

 private:
  TRadioButton& radio_;
};

class EditWindow : public PeerOf<WindowPeer> {
 public:
  explicit EditWindow(TCustomEdit& edit) : PeerOf<WindowPeer>(edit), edit_(edit) {}

  void Notified(UINT code) override {
    if (code == EN_CHANGE) edit_.PeerTextChanged(windowText(Hwnd()));
  }

  void StateChanged() override {
    if (!Hwnd()) return;
    SendMessageW(Hwnd(), EM_SETREADONLY, edit_.ReadOnly(), 0);
    SendMessageW(Hwnd(), EM_LIMITTEXT, edit_.MaxLength(), 0);
  }

 protected:
  void customise(CreateParams& p) override {
    p.className = L"EDIT";
    p.style |= ES_AUTOHSCROLL;
    if (edit_.ReadOnly()) p.style |= ES_READONLY;
    if (edit_.OEMConvert()) p.style |= ES_OEMCONVERT;
    if (edit_.BorderStyle() == bsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
  }
  void finished() override {
    if (edit_.MaxLength() > 0) SendMessageW(Hwnd(), EM_LIMITTEXT, edit_.MaxLength(), 0);
  }

 private:
  TCustomEdit& edit_;
};

class ComboWindow : public PeerOf<WindowPeer> {
 public:
  explicit ComboWindow(TCustomComboBox& combo) : PeerOf<WindowPeer>(combo), combo_(combo) {}

  void Notified(UINT code) override {
    switch (code) {
      case CBN_EDITCHANGE:
        combo_.PeerTextChanged(windowText(Hwnd()));
        break;
      case CBN_SELCHANGE: {
        LRESULT index = SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0);
        if (index >= 0 && index < combo_.Items().Count())
          combo_.PeerTextChanged(combo_.Items()[static_cast<int>(index)]);
        break;
      }
      case CBN_SETFOCUS:
        // The focus is on the combo box's inner edit, which is not one of our windows.
        combo_.PeerFocused();
        break;
      default:
        break;
    }
  }

  void StateChanged() override {
    if (!Hwnd()) return;
    SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
    for (const std::string& item : combo_.Items().Items()) {
      std::wstring w = Widen(item);
      SendMessageW(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    SyncCaption();
  }

  void SyncBounds() override {
    if (Hwnd()) placeWindow(combo_.Left(), combo_.Top(), combo_.Width(), droppedHeight(), 0);
  }

 protected:
  void customise(CreateParams& p) override {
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
    p.height = droppedHeight();
  }
  void finished() override {
    StateChanged();
    if (combo_.MaxLength() > 0) SendMessageW(Hwnd(), CB_LIMITTEXT, combo_.MaxLength(), 0);
  }

 private:
  // A combo box window's height includes its drop-down list.
  int droppedHeight() const {
    return combo_.Height() + combo_.ItemHeight() * std::max(1, combo_.DropDownCount()) + 2;
  }
  TCustomComboBox& combo_;
};

}  // namespace

template <class Window, class Control>
std::unique_ptr<WindowPeer> made(Control& control) {
  auto window = std::make_unique<Window>(control);
  window->Create();
  return window;
}

std::unique_ptr<WindowPeer> MakeStdControlPeer(TWinControl& control) {
  if (auto* b = dynamic_cast<TButton*>(&control)) return made<ButtonWindow>(*b);
  if (auto* r = dynamic_cast<TRadioButton*>(&control)) return made<RadioWindow>(*r);
  if (auto* e = dynamic_cast<TCustomEdit*>(&control)) return made<EditWindow>(*e);
  if (auto* c = dynamic_cast<TCustomComboBox*>(&control)) return made<ComboWindow>(*c);
  return nullptr;
}

}  // namespace sd::win32
