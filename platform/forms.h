#pragma once
// Forms, the application object and the screen: creation from form resources, showing
// (modal and not), activation, closing, and the application's message loop.
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dispatch.h"

namespace sd {

class FormPeer;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

// Form borders; a panel's or an edit's BorderStyle uses only bsNone and bsSingle.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
const EnumInfo& FormBorderStyleEnum();
const EnumInfo& BorderStyleEnum();

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
const EnumInfo& BorderIconEnum();

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
const EnumInfo& FormStyleEnum();

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
const EnumInfo& PositionEnum();

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
const EnumInfo& WindowStateEnum();

class TCustomForm : public TWinControl, public FocusHost {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  // Loads the form resource of this form's class, when the program holds one, then runs
  // OnCreate. TApplication::CreateForm calls it right after construction.
  void InitializeForm();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState value);
  TPicture& Icon() { return icon_; }
  const TPicture& Icon() const { return icon_; }

  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int value) override;
  void SetClientHeight(int value) override;
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value) { textHeight_ = value; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value) { scaled_ = value; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }

  TWinControl* ActiveControl() const override { return activeControl_; }
  void SetActiveControl(TWinControl* control) override;
  // Whether this is the application's active form.
  bool Active() const { return active_; }
  bool Modal() const { return modal_; }

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  // Shows the form, keeps the program's other forms from taking input, and returns when the
  // form closes, with its modal result; Cancel when the application terminates meanwhile.
  TModalResult ShowModal();
  // A modal form closes with Cancel; the main form ends the application; others hide.
  void Close();

  // How a key press reached the form: pressed while it was shown, an auto-repeat of a held
  // key, or a key that went down before the form was shown (typed ahead, or held over from the
  // page before).
  enum class KeyOrigin { Pressed, Repeated, HeldFromBefore };
  // Keyboard handling of a dialog: Tab and Shift+Tab, Alt+accelerator, Enter on the focused
  // or the default button, Esc on the cancel button, Space on the focused button, the arrows
  // through a group of radio buttons (focusing and checking the one they reach). True when the
  // key was used. A key that was not pressed on this form clicks no button: it is used and
  // does nothing, so that a held Enter or Alt+N cannot run through the pages that its first
  // press opened. Tab and the arrows, which move only the focus and the choice within a group,
  // work whatever the key's origin.
  bool DialogKey(int key, TShiftStates shift, KeyOrigin origin = KeyOrigin::Pressed);
  // Enter's and Esc's targets: the first usable control that IsDefault, IsCancel; nullptr
  // when there is none.
  TWinControl* DefaultButton() const;
  TWinControl* CancelButton() const;
  // The control this letter (any case) reaches: the AcceleratorTarget of the first enabled,
  // visible control that has one.
  TWinControl* FindAccelerator(char letter) const;
  // The next (or previous) tab stop after `current` in tab order that can take the focus,
  // wrapping around; `current` need not be a tab stop itself.
  TWinControl* FindNextControl(TWinControl* current, bool forward) const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  // The form's window, nullptr before it is made.
  FormPeer* FormWindow() const;

  // Entry points for backends.
  void PeerActivated();
  void PeerDeactivated();
  void PeerCloseRequested();

  bool PaintsBackground() const override { return true; }
  void Loaded() override;
  // The client area, the controls and the fonts scale; the frame stays the system's.
  void ChangeScale(int multiplier, int divider) override;
  // The client area begins inside the frame.
  TPoint ClientToScreen(TPoint point) const override;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer() override;
  void PeerCreated() override;
  void VisibleChanged() override;
  void Notification(TComponent* component, bool removing) override;

 private:
  void placeForShowing();
  // Focus moved by Tab or an accelerator: a field's text is selected for typing over.
  void focusByKey(TWinControl* control);

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  TPicture icon_;
  // The screen's, until a form resource says at what density the form was designed.
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  bool scaled_ = true;
  bool keyPreview_ = false;
  TWinControl* activeControl_ = nullptr;
  bool active_ = false;
  bool modal_ = false;
  TModalResult modalResult_ = mrNone;
  int pendingClientWidth_ = -1;
  int pendingClientHeight_ = -1;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }
};

class TApplication : public TComponent, public HandlerBoundary {
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value) { title_ = value; }
  std::string ExeName() const;
  HWND Handle() const;

  // Makes a form owned by the application. The reference is assigned before the constructor
  // runs, so the form's creation handler may already use it; the first form made becomes the
  // main form.
  template <class T>
  void CreateForm(T*& reference) {
    void* storage = ::operator new(sizeof(T));
    reference = static_cast<T*>(storage);
    T* form = nullptr;
    try {
      form = new (storage) T(this);
    } catch (...) {
      reference = nullptr;
      ::operator delete(storage);
      throw;
    }
    formCreated(form, [&reference] { reference = nullptr; });
  }

  TCustomForm* MainForm() const { return mainForm_; }
  // Shows the main form and dispatches messages until Terminate.
  void Run();
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return terminated_; }

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
  // Reports an exception that reached the dispatch boundary; the program goes on.
  void HandleException(const std::exception& e);
  std::function<void(TObject* sender, const std::exception& e)> OnException;

  // Runs an event handler inside the exception boundary: nothing throws past a dispatch.
  // Returns false when the handler raised.
  bool Dispatch(const std::function<void()>& handler) override;

 private:
  void formCreated(TCustomForm* form, const std::function<void()>& clearReference);

  std::string title_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  int Width() const;
  int Height() const;
  int PixelsPerInch() const;
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  TCustomForm* ActiveForm() const { return activeForm_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(index); }

 private:
  friend class TCustomForm;
  TCursor cursor_ = crDefault;
  TCustomForm* activeForm_ = nullptr;
  std::vector<TCustomForm*> forms_;
};

extern TApplication* Application;
extern TScreen* Screen;

// The form at the top of the control's parents; nullptr when the top is no form.
TCustomForm* GetParentForm(const TControl& control);

// For a form just read from its resource: when Scaled is set and the designed PixelsPerInch is
// not the screen's, scales the form and its controls to the screen, and PixelsPerInch and
// TextHeight become the screen's. Otherwise nothing changes.
void ScaleFormToScreen(TCustomForm& form);

// Makes Application and Screen for its lifetime; destroying it frees every form.
class PlatformSession {
 public:
  PlatformSession();
  ~PlatformSession();
  PlatformSession(const PlatformSession&) = delete;
  PlatformSession& operator=(const PlatformSession&) = delete;
};

}  // namespace sd
