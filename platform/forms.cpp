#include "platform/forms.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/backend.h"
#include "platform/resources.h"
#include "platform/stream.h"

namespace sd {

// Both are set by PlatformSession and null outside its lifetime, which is why the form code tests
// them before use.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

// Null when the control's topmost parent is not a form, for example while its panel has not been
// put on one.
TCustomForm* GetParentForm(const TControl& control) {
  return dynamic_cast<TCustomForm*>(control.TopParent());
}

const EnumInfo& FormBorderStyleEnum() {
  static const EnumInfo e{
      "TFormBorderStyle",
      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
  return e;
}

const EnumInfo& BorderStyleEnum() {
  static const EnumInfo e{"TBorderStyle", {"bsNone", "bsSingle"}};
  return e;
}

const EnumInfo& BorderIconEnum() {
  static const EnumInfo e{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
  return e;
}

const EnumInfo& FormStyleEnum() {
  static const EnumInfo e{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
  return e;
}

const EnumInfo& PositionEnum() {
  static const EnumInfo e{
      "TPosition",
      {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter"}};
  return e;
}

const EnumInfo& WindowStateEnum() {
  static const EnumInfo e{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
  return e;
}

// The static reference makes registration happen once, on the first call. Width and Height can be
// read and set but are not stored, because ClientWidth and ClientHeight carry the size without the
// border. OldCreateOrder reads as true, ignores what is written and is not stored, so a resource
// that contains it still loads.
const ClassInfo& TCustomForm::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TCustomForm>("TCustomForm", &TWinControl::StaticClass())
          // A form stores its client size instead.
          .Integer("Width", &TCustomForm::Width, &TCustomForm::SetWidth)
          .Stored([](const TCustomForm&) { return false; })
          .Integer("Height", &TCustomForm::Height, &TCustomForm::SetHeight)
          .Stored([](const TCustomForm&) { return false; })
          .Reference<TWinControl>("ActiveControl", &TCustomForm::ActiveControl,
                                  &TCustomForm::SetActiveControl)
          .Set<TBorderIcon>("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
                            BorderIconEnum(), TBorderIcons{biSystemMenu, biMinimize, biMaximize})
          .Enumeration<TFormBorderStyle>("BorderStyle", &TCustomForm::BorderStyle,
                                         &TCustomForm::SetBorderStyle, FormBorderStyleEnum(),
                                         bsSizeable)
          .Publish(TControl::PublishedProperty("Caption"))
          .Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
          .Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
          .Color("Color", &TCustomForm::Color, &TCustomForm::SetColor, clBtnFace)
          .Publish(TControl::PublishedProperty("Enabled"))
          .Publish(TControl::PublishedProperty("Font"))
          .Enumeration<TFormStyle>("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle,
                                   FormStyleEnum(), fsNormal)
          .Picture("Icon", [](TCustomForm& f) -> TPicture& { return f.Icon(); })
          .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
          .Boolean("ParentFont", &TCustomForm::ParentFont, &TCustomForm::SetParentFont, false)
          .Boolean(
              "OldCreateOrder", [](const TCustomForm&) { return true; }, [](TCustomForm&, bool) {})
          .Stored([](const TCustomForm&) { return false; })
          .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
          .Enumeration<TPosition>("Position", &TCustomForm::Position, &TCustomForm::SetPosition,
                                  PositionEnum(), poDesigned)
          .Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true)
          .Publish(TControl::PublishedProperty("ShowHint"))
          .Boolean("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false)
          .Enumeration<TWindowState>("WindowState", &TCustomForm::WindowState,
                                     &TCustomForm::SetWindowState, WindowStateEnum(), wsNormal)
          .Event("OnActivate", &TCustomForm::OnActivate)
          .Publish(TControl::PublishedProperty("OnClick"))
          .Event("OnCreate", &TCustomForm::OnCreate)
          .Event("OnDeactivate", &TCustomForm::OnDeactivate)
          .Event("OnDestroy", &TCustomForm::OnDestroy)
          .Event("OnHide", &TCustomForm::OnHide)
          .Event("OnShow", &TCustomForm::OnShow)
          .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
          .Register();
  return info;
}

// Only sets defaults and enters the form in Screen's list; the resource is read later by
// InitializeForm. A form made without a Screen is simply not listed.
TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), pixelsPerInch_(GetBackend().ScreenPixelsPerInch()) {
  SetVisibleQuietly(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  if (Screen) Screen->forms_.push_back(this);
}

// OnDestroy runs first, while the form is still listed and its window has not been destroyed here.
// Going through Dispatch sends a handler's ordinary exceptions to HandleException instead of out
// of the destructor. The list entry and the active pointer are then cleared so that Screen keeps
// no pointer to a dead form.
TCustomForm::~TCustomForm() {
  if (OnDestroy && Application) Application->Dispatch([this] { OnDestroy(this); });
  if (Screen) {
    std::erase(Screen->forms_, this);
    if (Screen->activeForm_ == this) Screen->activeForm_ = nullptr;
  }
  DestroyHandle();
}

// Scaling follows reading because it needs the design density and sizes from the resource, and
// OnCreate comes last so that the handler sees the final layout. A class without a resource skips
// both steps but still gets its OnCreate.
void TCustomForm::InitializeForm() {
  std::string text = FindFormResource(ClassName());
  if (!text.empty()) {
    ReadComponentResource(*this, text);
    ScaleFormToScreen(*this);
  }
  if (OnCreate) {
    DispatchHandler([this] { OnCreate(this); });
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // Without a window there is nothing to update; the stored style is there for the backend to read
  // when it creates one.
  if (FormWindow()) FormWindow()->BorderChanged();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == borderIcons_) return;
  borderIcons_ = value;
  if (FormWindow()) FormWindow()->BorderChanged();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == formStyle_) return;
  formStyle_ = value;
  if (FormWindow()) FormWindow()->BorderChanged();
}

void TCustomForm::SetWindowState(TWindowState value) {
  if (value == windowState_) return;
  windowState_ = value;
  if (FormWindow()) FormWindow()->WindowStateChanged();
}

// The outer width less the frame: 408 with insets of 4 and 4 gives 400. A form narrower than its
// frame gives 0, not a negative size.
int TCustomForm::ClientWidth() const {
  TRect in = GetBackend().FrameInsets(*this);
  return std::max(0, Width() - in.Left - in.Right);
}

int TCustomForm::ClientHeight() const {
  TRect in = GetBackend().FrameInsets(*this);
  return std::max(0, Height() - in.Top - in.Bottom);
}

void TCustomForm::Loaded() {
  // The base call has to come first: while Loading() is true the setters below would only put the
  // value back into the pending field. There, -1 means that no size is waiting, and the exchange
  // resets it so that a size is applied once.
  TWinControl::Loaded();
  // The client size waits for the border, which may come later in the resource.
  if (pendingClientWidth_ >= 0) SetClientWidth(std::exchange(pendingClientWidth_, -1));
  if (pendingClientHeight_ >= 0) SetClientHeight(std::exchange(pendingClientHeight_, -1));
}

TPoint TCustomForm::ClientToScreen(TPoint point) const {
  TRect in = GetBackend().FrameInsets(*this);
  return {point.X + Left() + in.Left, point.Y + Top() + in.Top};
}

// While loading, the value is only kept for Loaded. Afterwards the frame is added, so a client
// width of 400 with insets of 4 and 4 sets Width to 408.
void TCustomForm::SetClientWidth(int value) {
  if (Loading()) {
    pendingClientWidth_ = value;
    return;
  }
  TRect in = GetBackend().FrameInsets(*this);
  SetWidth(value + in.Left + in.Right);
}

void TCustomForm::SetClientHeight(int value) {
  if (Loading()) {
    pendingClientHeight_ = value;
    return;
  }
  TRect in = GetBackend().FrameInsets(*this);
  SetHeight(value + in.Top + in.Bottom);
}

// Focus moves at once only when the form is active and the control has a window. Otherwise the
// choice is just remembered, and PeerActivated gives it the focus later. Null clears the choice.
// Setting the same control again puts the focus back on it.
void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) {
    if (control && control->Peer() && active_) control->Peer()->SetFocus();
    return;
  }
  if (control && GetParentForm(*control) != this)
    throw EInvalidOperation("The control is not on this form");
  activeControl_ = control;
  if (control && control->Peer() && active_) control->Peer()->SetFocus();
}

void TCustomForm::Notification(TComponent* component, bool removing) {
  // A control that goes away must not stay behind as the active one, since PeerActivated and
  // DialogKey would follow the dangling pointer.
  if (removing && component == activeControl_) activeControl_ = nullptr;
}

// Null until the window is created. The cast holds because CreatePeer makes a form peer for every
// TCustomForm that does not override it.
FormPeer* TCustomForm::FormWindow() const {
  return static_cast<FormPeer*>(Peer());
}

std::unique_ptr<WindowPeer> TCustomForm::CreatePeer() {
  return GetBackend().CreateFormPeer(*this);
}

void TCustomForm::PeerCreated() {}

void TCustomForm::placeForShowing() {
  // Applies only to a normal window; a minimized or maximized one keeps its bounds. On a 1024 by
  // 768 screen a 400 by 300 form goes to 312, 234, while a form 1200 wide would get -88 and is
  // held at 0.
  if (position_ == poScreenCenter && windowState_ == wsNormal) {
    int sw = GetBackend().ScreenWidth(), sh = GetBackend().ScreenHeight();
    // A page larger than the screen (a high density on a small screen) keeps its caption and
    // its top-left corner on it, where the user can reach them.
    SetBounds(std::max(0, (sw - Width()) / 2), std::max(0, (sh - Height()) / 2), Width(), Height());
  }
}

// When showing, the position is set before the window is created, and OnShow runs before the
// window appears, so the handler can still change the content unseen. HandleNeeded has to precede
// Show, which is called without a null check. When hiding, the window goes first, then
// OnDeactivate, then OnHide.
void TCustomForm::VisibleChanged() {
  if (Visible()) {
    placeForShowing();
    HandleNeeded();
    if (OnShow && Application) Application->Dispatch([this] { OnShow(this); });
    FormWindow()->Show();
  } else {
    if (FormWindow()) FormWindow()->Hide();
    // If the backend already reported the deactivation during Hide, active_ is false by now and
    // OnDeactivate does not run twice.
    if (active_) PeerDeactivated();
    if (OnHide && Application) Application->Dispatch([this] { OnHide(this); });
  }
}

TModalResult TCustomForm::ShowModal() {
  if (modal_ || Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  modalResult_ = mrNone;
  modal_ = true;
  std::vector<TCustomForm*> disabled;
  if (Screen) {
    for (TCustomForm* f : Screen->forms_) {
      // Hidden forms and forms without a window are passed over, so the list holds just the ones
      // whose input was switched off here.
      if (f == this || !f->FormWindow() || !f->Visible()) continue;
      f->FormWindow()->SetInputEnabled(false);
      disabled.push_back(f);
    }
  }
  // Whatever way the loop ends (also by an exception), the others take input again and the
  // page is hidden.
  struct Restore {
    TCustomForm& form;
    std::vector<TCustomForm*>& others;
    // The count is compared with the one at the start, not with zero, so that a ShowModal called
    // while another exception is already unwinding still recognises its own errors. The destructor
    // needs noexcept(false), because destructors are noexcept by default and a rethrow would end
    // the program.
    int exceptionsBefore = std::uncaught_exceptions();
    ~Restore() noexcept(false) {
      // Runs during unwinding too, where nothing may escape; otherwise errors go on up.
      bool unwinding = std::uncaught_exceptions() > exceptionsBefore;
      try {
        for (TCustomForm* f : others)
          if (f->FormWindow()) f->FormWindow()->SetInputEnabled(true);
        form.modal_ = false;
        if (form.Visible()) form.SetVisible(false);
      } catch (...) {
        if (!unwinding) throw;
      }
    }
  } restore{*this, disabled};
  // Restore is already in place here, so an exception while showing also gives the other forms
  // their input back.
  SetVisible(true);
  // OnShow has run by now and may have closed the form, which sets mrCancel, or ended the
  // application. In either case the modal loop is not entered.
  if (modalResult_ == mrNone && !(Application && Application->Terminated()))
    GetBackend().RunModal(*this);
  // A loop that ends without a result, as on termination, counts as cancelled, so callers do not
  // receive mrNone.
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

void TCustomForm::Close() {
  // A modal form only records the result here and stays visible; ShowModal hides it once its loop
  // has ended.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  // Closing the main form ends the application; other forms are only hidden and can be shown
  // again.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  }
  if (Visible()) SetVisible(false);
}

void TCustomForm::PeerActivated() {
  // Repeated reports of the same activation stop here, so OnActivate runs once per change.
  if (active_) return;
  if (Screen) {
    // The previous form is told first: its OnDeactivate runs with Screen's active form already
    // null, before this form takes the place and runs its own OnActivate.
    if (Screen->activeForm_ && Screen->activeForm_ != this) Screen->activeForm_->PeerDeactivated();
    Screen->activeForm_ = this;
  }
  active_ = true;
  // On the first activation nothing has been chosen yet. Passing null matches no tab stop, so the
  // search returns the first usable one, or null when the form has none.
  if (!activeControl_) activeControl_ = FindNextControl(nullptr, true);
  if (activeControl_ && activeControl_->Peer()) activeControl_->Peer()->SetFocus();
  if (OnActivate) {
    DispatchHandler([this] { OnActivate(this); });
  }
}

void TCustomForm::PeerDeactivated() {
  if (!active_) return;
  active_ = false;
  if (Screen && Screen->activeForm_ == this) Screen->activeForm_ = nullptr;
  if (OnDeactivate && Application) Application->Dispatch([this] { OnDeactivate(this); });
}

void TCustomForm::PeerCloseRequested() {
  // Without the system menu icon the window has no close command, so the backend's request is
  // dropped. Code can still call Close itself.
  if (!borderIcons_.Contains(biSystemMenu)) return;
  DispatchHandler([this] { Close(); });
}

namespace {
// Depth first, each container before its children, so searches over the list meet controls in the
// order their parents hold them, not in tab order.
void collectControls(const TWinControl& parent, std::vector<TControl*>& out) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    out.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) collectControls(*w, out);
  }
}

// Each control is followed at once by the tab order inside it, so Tab walks through a panel's
// contents before it goes on to the panel's next sibling.
void collectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) {
  for (TWinControl* w : parent.TabList()) {
    out.push_back(w);
    collectTabOrder(*w, out);
  }
}

// Tests the control and every parent above it: an enabled button on a hidden or disabled panel is
// not usable, nor is anything on a hidden form. Null counts as usable, so callers check for it
// themselves.
bool usable(const TControl* c) {
  for (; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}
}  // namespace

// The first usable default button wins. A hidden or disabled one is passed over, so a second
// default button behind it can take its place.
TWinControl* TCustomForm::DefaultButton() const {
  std::vector<TControl*> all;
  collectControls(*this, all);
  for (TControl* c : all)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->IsDefault() && usable(w)) return w;
  return nullptr;
}

TWinControl* TCustomForm::CancelButton() const {
  std::vector<TControl*> all;
  collectControls(*this, all);
  for (TControl* c : all)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->IsCancel() && usable(w)) return w;
  return nullptr;
}

TWinControl* TCustomForm::FindAccelerator(char letter) const {
  std::vector<TControl*> all;
  collectControls(*this, all);
  char up = AsciiUpper(letter);
  for (TControl* c : all) {
    if (!usable(c)) continue;
    // A label's key goes to its control only while that control could take a click itself.
    if (TWinControl* target = c->AcceleratorTarget(up); target && usable(target)) return target;
  }
  return nullptr;
}

TWinControl* TCustomForm::FindNextControl(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> order;
  collectTabOrder(*this, order);
  // From wherever the focus is, a tab stop or not (a radio button the mouse focused, which is
  // not its group's stop): the search starts at its place in the order.
  return NextInOrder(order, current, forward,
                     [](TWinControl* w) { return w->TabStop() && usable(w); });
}

void TCustomForm::focusByKey(TWinControl* control) {
  SetActiveControl(control);
  if (control->Peer()) control->Peer()->SelectAll();
}

bool TCustomForm::DialogKey(int key, TShiftStates shift, KeyOrigin origin) {
  bool pressedHere = origin == KeyOrigin::Pressed;
  if (shift.Contains(ssAlt)) {
    if (key < 0x20 || key > 0x7E) return false;
    TWinControl* target = FindAccelerator(static_cast<char>(key));
    if (!target) return false;
    if (target->ClickedByKeys()) {
      if (!pressedHere) return true;
      if (target->CanFocus()) SetActiveControl(target);
      DispatchHandler([target] { target->Click(); });
    } else if (target->CanFocus()) {
      focusByKey(target);
    }
    return true;
  }
  switch (key) {
    case VK_TAB: {
      TWinControl* next = FindNextControl(activeControl_, !shift.Contains(ssShift));
      if (next) focusByKey(next);
      return next != nullptr;
    }
    case VK_RETURN: {
      TWinControl* target = activeControl_;
      if (target && !target->ClickedByEnter()) target = nullptr;
      if (!target || !usable(target)) target = DefaultButton();
      if (!target) return false;
      if (pressedHere) DispatchHandler([target] { target->Click(); });
      return true;
    }
    case VK_SPACE: {
      TWinControl* target = activeControl_;
      if (!target || !target->ClickedByKeys() || !usable(target)) return false;
      if (pressedHere) DispatchHandler([target] { target->Click(); });
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      // A held arrow goes on through the group, as the system's dialogs do: what it clicks is
      // a choice among the group's buttons, never a page's button.
      TWinControl* target = activeControl_ && usable(activeControl_)
                                ? activeControl_->ArrowTarget(key == VK_RIGHT || key == VK_DOWN)
                                : nullptr;
      if (!target) return false;
      SetActiveControl(target);
      DispatchHandler([target] { target->Click(); });
      return true;
    }
    case VK_ESCAPE: {
      TWinControl* target = CancelButton();
      if (!target) return false;
      if (pressedHere) DispatchHandler([target] { target->Click(); });
      return true;
    }
    default:
      return false;
  }
}

const ClassInfo& TForm::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TForm>("TForm", &TCustomForm::StaticClass()).Creatable().Register();
  return info;
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

const ClassInfo& TApplication::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TApplication>("TApplication", &TComponent::StaticClass()).Register();
  return info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  // The forms' OnDestroy and OnDeactivate run through Dispatch, so they go while it is there.
  DestroyComponents();
}

std::string TApplication::ExeName() const {
  return GetBackend().System().ExeName();
}

HWND TApplication::Handle() const {
  return GetBackend().ApplicationWindow();
}

// A form whose resource or OnCreate fails is deleted, the caller's reference to it is cleared, and
// the exception goes on up. The main form is chosen after that point, so it is the first form that
// initialized successfully.
void TApplication::formCreated(TCustomForm* form, const std::function<void()>& clearReference) {
  try {
    form->InitializeForm();
  } catch (...) {
    delete form;
    clearReference();
    throw;
  }
  if (!mainForm_) {
    mainForm_ = form;
    GetBackend().MainFormChanged(form);
  }
}

void TApplication::Run() {
  if (mainForm_ && !terminated_) mainForm_->SetVisible(true);
  // Showing the main form runs its OnShow, which may call Terminate, so the flag is tested again
  // before the loop starts.
  if (!terminated_) GetBackend().RunMessageLoop();
}

void TApplication::ProcessMessages() {
  GetBackend().ProcessMessages();
}

void TApplication::Terminate() {
  // The flag is set before the wake-up, so a loop roused by it already finds the application
  // terminated.
  terminated_ = true;
  GetBackend().WakeUp();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return GetBackend().MessageBox(Handle(), text, caption, flags);
}

void TApplication::HandleException(const std::exception& e) {
  // An assigned OnException replaces the message box entirely.
  if (OnException) {
    OnException(this, e);
    return;
  }
  std::string text = e.what();
  // Makes the text a sentence: "File not found" is shown as "File not found.", while a text that
  // already ends in a full stop stays as it is.
  if (!text.empty() && text.back() != '.') text += '.';
  MessageBox(text, title_.empty() ? "Error" : title_, MB_OK | MB_ICONERROR);
}

// True only when the handler ran to its end; a reported exception gives false. BackendAbort is
// caught first and thrown on, so it passes through every Dispatch without being shown as an error.
// Anything not derived from std::exception is reported with a general text.
bool TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const BackendAbort&) {
    throw;
  } catch (const std::exception& e) {
    HandleException(e);
  } catch (...) {
    HandleException(Exception("An unknown error occurred"));
  }
  return false;
}

const ClassInfo& TScreen::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TScreen>("TScreen", &TComponent::StaticClass()).Register();
  return info;
}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int TScreen::Width() const {
  return GetBackend().ScreenWidth();
}
int TScreen::Height() const {
  return GetBackend().ScreenHeight();
}
int TScreen::PixelsPerInch() const {
  return GetBackend().ScreenPixelsPerInch();
}

void TScreen::SetCursor(TCursor value) {
  cursor_ = value;
  GetBackend().SetCursor(value);
}

PlatformSession::PlatformSession() {
  // The two globals allow one session at a time, so a second one is refused before it creates
  // anything.
  if (Application || Screen) throw EInvalidOperation("The platform is already running");
  Screen = new TScreen(nullptr);
  Application = new TApplication(nullptr);
  SetHandlerBoundary(Application);
}

PlatformSession::~PlatformSession() {
  // The forms go first, while Screen still lists them.
  delete Application;
  // Cleared only after the delete, because the forms' destructors test this pointer before they
  // dispatch OnDestroy.
  Application = nullptr;
  SetHandlerBoundary(nullptr);
  delete Screen;
  Screen = nullptr;
}

// Does nothing for an unscaled form, an unknown density or equal densities. From 96 to 144, a text
// height of 16 becomes 24. The form then records the screen's density, so a second call finds both
// equal and does not scale again.
void ScaleFormToScreen(TCustomForm& form) {
  int screen = GetBackend().ScreenPixelsPerInch();
  int designed = form.PixelsPerInch();
  if (!form.Scaled() || screen <= 0 || designed <= 0 || screen == designed) return;
  form.ChangeScale(screen, designed);
  form.SetTextHeight(MulDiv(form.TextHeight(), screen, designed));
  form.SetPixelsPerInch(screen);
}

void TCustomForm::ChangeScale(int multiplier, int divider) {
  ScaleControls(multiplier, divider);
  ScaleFont(multiplier, divider);
  // The client size is scaled, not the outer one, because the frame does not grow by the same
  // ratio. With insets of 4 and 4, a width of 408 at 144 to 96 has its client 400 scaled to 600
  // and ends at 608, not 612. SetBounds below only moves the form; the two client setters then
  // size it.
  int clientWidth = MulDiv(ClientWidth(), multiplier, divider);
  int clientHeight = MulDiv(ClientHeight(), multiplier, divider);
  SetBounds(MulDiv(Left(), multiplier, divider), MulDiv(Top(), multiplier, divider), Width(),
            Height());
  SetClientWidth(clientWidth);
  SetClientHeight(clientHeight);
}

}  // namespace sd
