#include "platform/headless/desktop.h"

#include <algorithm>
#include <cmath>

#include "platform/dirdialog.h"
#include "platform/stdctrls.h"

namespace sd::headless {

// Whole days come from the difference of two day counts, and the time of day is added as a
// fraction. For example, 1900-01-01 12:00 gives 2 days and a half, 2.5.
double MakeDateTime(int year, int month, int day, int hour, int minute, double second) {
  // Days from 1899-12-30, by the civil-from-days algorithm on a proleptic Gregorian calendar.
  auto daysFromCivil = [](int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its end.
    y -= m <= 2;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives (0 + 2) / 5 + 0 = 0, and 1 January gives
    // (153 * 10 + 2) / 5 + 0 = 306.
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. The constant 719468 moves day 0 to 1970-01-01, and it
    // cancels out in the subtraction below.
    return era * 146097 + doe - 719468;
  };
  double days = daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30);
  return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// The clock starts at a fixed moment instead of the host's time, so recorded times do not depend
// on when a test runs. clockStart_ copies clock_, which relies on clock_ being declared first in
// the class. One step is a millisecond, expressed in days.
Desktop::Desktop(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      clock_(MakeDateTime(2026, 12, 21, 12, 0, 0)),
      clockStart_(clock_),
      step_(0.001 * kSecond) {}

Desktop::~Desktop() = default;

// An action starts without an arrival time, so it is due as soon as a loop asks for one;
// ArrivingAt can add a time afterwards.
void Desktop::queue(std::string description, std::function<void()> run) {
  actions_.push_back({std::move(description), std::move(run), std::nullopt});
}

Desktop& Desktop::Click(const std::string& control) {
  std::string what = "click " + control;
  queue(what, [this, control, what] {
    TCustomForm& form = activeForm(what);
    TComponent* c = form.FindComponent(control);
    auto* target = dynamic_cast<TControl*>(c);
    if (!target)
      throw BackendAbort("The active form " + form.Name() + " has no control named " + control);
    bool usable = InputEnabled(form);
    for (TControl* p = target; p; p = p->Parent())
      if (!p->Visible() || !p->Enabled()) usable = false;
    if (!usable) {
      Note(what + " on " + form.Name() + ": ignored, the control takes no input");
      return;
    }
    if (auto* w = dynamic_cast<TWinControl*>(target)) {
      // A mouse click moves the focus to a control that takes it: a tab stop, or a button of
      // the system's, which takes it whether or not Tab would reach it.
      if (w->TabStop() || w->ClickedByKeys()) w->PeerFocused();
      w->PeerClicked();
    } else {
      Application->Dispatch([target] { target->Click(); });
    }
  });
  return *this;
}

Desktop& Desktop::Key(int virtualKey, TShiftStates shift, TCustomForm::KeyOrigin origin) {
  std::string name;
  switch (virtualKey) {
    case VK_RETURN:
      name = "Enter";
      break;
    case VK_ESCAPE:
      name = "Esc";
      break;
    case VK_TAB:
      name = "Tab";
      break;
    case VK_SPACE:
      name = "Space";
      break;
    case VK_LEFT:
      name = "Left";
      break;
    case VK_UP:
      name = "Up";
      break;
    case VK_RIGHT:
      name = "Right";
      break;
    case VK_DOWN:
      name = "Down";
      break;
    default:
      name = std::string(1, static_cast<char>(virtualKey));
  }
  if (shift.Contains(ssShift)) name = "Shift+" + name;
  if (shift.Contains(ssCtrl)) name = "Ctrl+" + name;
  if (shift.Contains(ssAlt)) name = "Alt+" + name;
  if (origin == TCustomForm::KeyOrigin::Repeated) name += " (repeated)";
  if (origin == TCustomForm::KeyOrigin::HeldFromBefore) name += " (held from before)";
  std::string what = "key " + name;
  queue(what, [this, virtualKey, shift, origin, what] {
    TCustomForm& form = activeForm(what);
    if (!InputEnabled(form) || !form.DialogKey(virtualKey, shift, origin))
      Note(what + " on " + form.Name() + ": not used");
  });
  return *this;
}

Desktop& Desktop::CloseBox(const std::string& formName) {
  std::string what = "close box" + (formName.empty() ? std::string() : " of " + formName);
  queue(what, [this, formName, what] {
    TCustomForm* form = nullptr;
    if (formName.empty()) {
      form = &activeForm(what);
    } else {
      // The search covers the forms on Screen, active or not. If several share the name, the last
      // one in the list is taken.
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Name() == formName) form = Screen->Forms(i);
      if (!form) throw BackendAbort("There is no form named " + formName);
    }
    if (!form->Visible() || !InputEnabled(*form) || !form->BorderIcons().Contains(biSystemMenu)) {
      Note(what + ": ignored, " + form->Name() + " has no usable close box");
      return;
    }
    form->PeerCloseRequested();
  });
  return *this;
}

Desktop& Desktop::SetText(const std::string& control, const std::string& text) {
  std::string what = "text '" + text + "' into " + control;
  queue(what, [this, control, text, what] {
    TCustomForm& form = activeForm(what);
    auto* target = dynamic_cast<TWinControl*>(form.FindComponent(control));
    auto* window = target ? dynamic_cast<DesktopWindow*>(target->Peer()) : nullptr;
    if (!window)
      throw BackendAbort("The active form " + form.Name() + " has no window named " + control);
    window->ShowTextFromOutside(text);
    target->PeerTextChanged(text);
  });
  return *this;
}

Desktop& Desktop::Do(std::string description, std::function<void()> action) {
  queue(std::move(description), std::move(action));
  return *this;
}

// The time is fixed here from the current clock start, so call SetClock before this; a later
// SetClock does not move arrivals already set.
Desktop& Desktop::ArrivingAt(double secondsAfterStart) {
  if (actions_.empty()) throw BackendAbort("ArrivingAt needs a queued action");
  actions_.back().arrival = clockStart_ + secondsAfterStart * kSecond;
  return *this;
}

Desktop& Desktop::Answer(int result, std::function<void()> whileShown) {
  answers_.push_back({result, std::move(whileShown)});
  return *this;
}

Desktop& Desktop::ChooseDirectory(const std::string& dir) {
  directoryAnswers_.push_back(dir);
  return *this;
}

Desktop& Desktop::CancelDirectory() {
  directoryAnswers_.push_back(std::nullopt);
  return *this;
}

// The work is done by the shared sd::ChooseDirectory, qualified because the member of the same
// name would hide it. The lambda stands in for the user, using up one scripted answer per call,
// with nullopt meaning Cancel. The start directory is recorded before the answer is looked for, so
// it is kept even when the call aborts.
bool Desktop::SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                              const TDirectoryTexts& texts) {
  (void)helpContext;
  return sd::ChooseDirectory(dir, options, texts, [this](const std::string& start) {
    directoryStarts_.push_back(start);
    if (directoryAnswers_.empty())
      throw BackendAbort("The directory dialog was shown (at " + start +
                         ") with no scripted answer");
    std::optional<std::string> answer = directoryAnswers_.front();
    directoryAnswers_.pop_front();
    Note("directory dialog at " + start + " answered " + (answer ? *answer : "Cancel"));
    return answer;
  });
}

std::unique_ptr<DdeConversation> Desktop::DdeConnect(const std::string& service,
                                                     const std::string& topic) {
  auto conversation = progman_.Connect(service, topic);
  Note("DDE connect " + service + "|" + topic + (conversation ? "" : ": no answer"));
  return conversation;
}

// Moves the start as well, so arrival times set from now on count from the new time.
void Desktop::SetClock(double dateTime) {
  clock_ = dateTime;
  clockStart_ = dateTime;
}

// Returns the time before the step: two reads in a row give t and then t plus one millisecond.
double Desktop::Now() {
  double now = clock_;
  Advance();
  return now;
}

std::vector<std::string> Desktop::PagesShown() const {
  std::vector<std::string> out;
  for (const Showing& s : showings_)
    if (s.modal) out.push_back(s.form);
  return out;
}

int Desktop::UpdateCalls(const std::string& window) const {
  auto it = updates_.find(window);
  return it == updates_.end() ? 0 : it->second;
}

std::string Desktop::WindowText(const TWinControl& control) const {
  auto* window = dynamic_cast<const DesktopWindow*>(control.Peer());
  return window ? window->Text() : std::string();
}

int Desktop::WindowTextWrites(const TWinControl& control) const {
  auto* window = dynamic_cast<const DesktopWindow*>(control.Peer());
  return window ? window->TextWrites() : 0;
}

std::optional<double> Desktop::TakenAt(const std::string& description) const {
  auto it = taken_.find(description);
  if (it == taken_.end()) return std::nullopt;
  return it->second;
}

// Calls PaintWindow directly on a fresh surface, so the result holds the operations of this one
// painting only.
std::vector<DrawOp> Desktop::Paint(TWinControl& control) {
  RecordingSurface surface(gdi_);
  control.PaintWindow(surface);
  return std::move(surface.Ops);
}

std::vector<DrawOp> Desktop::Paint(TWinControl& control, const TRect& area) {
  RecordingSurface surface(gdi_);
  surface.PaintArea = area;
  control.PaintWindow(surface);
  return std::move(surface.Ops);
}

// A form goes by its own name and a control on it by "Form.Control". A handle that is not
// registered, or no longer is, gives its number, such as "window 256".
std::string Desktop::WindowName(HWND wnd) const {
  TWinControl* w = Window(wnd);
  if (!w) return "window " + std::to_string(wnd);
  TCustomForm* form = GetParentForm(*w);
  if (!form || form == w) return w->Name();
  return form->Name() + "." + w->Name();
}

TWinControl* Desktop::Window(HWND wnd) const {
  auto it = windows_.find(wnd);
  return it == windows_.end() ? nullptr : it->second;
}

std::unique_ptr<FormPeer> Desktop::CreateFormPeer(TCustomForm& form) {
  return MakeDesktopWindow(*this, form);
}

std::unique_ptr<WindowPeer> Desktop::CreateControlPeer(TWinControl& control) {
  return MakeDesktopWindow(*this, control);
}

// The action is moved out and removed before it runs, because it may open a modal form whose loop
// calls this again for the actions that follow.
bool Desktop::takeAction() {
  if (actions_.empty()) return false;
  Action a = std::move(actions_.front());
  actions_.pop_front();
  // The wait for a later arrival is a jump of the clock. An arrival already past leaves the clock
  // alone, so it never runs backwards here.
  if (a.arrival && *a.arrival > clock_) clock_ = *a.arrival;
  Note("action: " + a.description);
  // emplace keeps an existing entry, so when a description occurs twice TakenAt reports the first
  // time.
  taken_.emplace(a.description, clock_);
  a.run();
  return true;
}

// The form is recorded once on entry, so it must already be shown and activated by then. A form
// whose ModalResult is already set is recorded but takes no action.
void Desktop::RunModal(TCustomForm& form) {
  ++modalDepth_;
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{modalDepth_};
  recordShowing(form);
  while (form.ModalResult() == mrNone && !Application->Terminated()) {
    if (!takeAction())
      throw BackendAbort("No scripted action left while " + form.Name() + " (\"" + form.Caption() +
                         "\") is shown modally");
  }
}

// Only termination ends this loop normally; closing a form does so only if that terminates the
// application.
void Desktop::RunMessageLoop() {
  if (TCustomForm* main = Application->MainForm(); main && main->Visible()) recordShowing(*main);
  while (!Application->Terminated()) {
    if (!takeAction()) {
      TCustomForm* main = Application->MainForm();
      throw BackendAbort("No scripted action left while the main form " +
                         (main ? main->Name() : std::string("(none)")) +
                         " waits for input; nothing has ended the program");
    }
  }
}

void Desktop::ProcessMessages() {
  while (!actions_.empty() && actions_.front().arrival && *actions_.front().arrival <= clock_)
    takeAction();
  for (TCustomForm* f : std::vector<TCustomForm*>(shown_))
    if (auto* w = dynamic_cast<DesktopWindow*>(f->Peer()); w && w->Invalid()) w->Update();
}

void Desktop::SetCursor(int cursor) {
  cursors_.push_back(cursor);
  Note("cursor " + CursorToIdent(cursor));
}

int Desktop::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                        unsigned flags) {
  MessageBoxCall call{owner, text, caption, flags, 0, clock_};
  if (answers_.empty()) {
    messageBoxes_.push_back(call);
    throw BackendAbort("A message box \"" + text + "\" (caption \"" + caption +
                       "\") was shown with no scripted answer");
  }
  Answering answering = std::move(answers_.front());
  answers_.pop_front();
  call.answer = answering.result;
  if (answering.whileShown) answering.whileShown();
  messageBoxes_.push_back(call);
  Note("message box \"" + text + "\" answered " + std::to_string(call.answer));
  return call.answer;
}

void Desktop::SetProgramsFolder(const std::string& dir) {
  system_.SetProgramsFolder(dir);
  // Program Manager works on host files, so the program path is translated through the drive map.
  // An empty path leaves its groups where they were.
  if (!dir.empty()) progman_.KeepGroupsIn(drives_.HostPath(dir));
}

// Handles count up and are not reused, so an old handle cannot come to mean a newer window.
HWND Desktop::AddWindow(TWinControl& control) {
  HWND h = nextWindow_++;
  windows_[h] = &control;
  return h;
}

void Desktop::RemoveWindow(HWND wnd) {
  windows_.erase(wnd);
}

// Removing the form before adding it puts it on top and keeps it in the list once, even when it is
// shown again.
void Desktop::FormShown(TCustomForm& form) {
  std::erase(shown_, &form);
  shown_.push_back(&form);
  Note("show " + form.Name());
  activate(&form);
}

// The form leaves the list before the search, so it cannot be chosen as its own successor. Hiding
// a form that is not active leaves the activation as it is.
void Desktop::FormHidden(TCustomForm& form) {
  std::erase(shown_, &form);
  Note("hide " + form.Name());
  if (!form.Active()) return;
  // The window below it that takes input becomes active, as the window manager does it.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (InputEnabled(**it)) {
      activate(*it);
      return;
    }
  }
}

// Only disabled forms are stored, so a form nobody has mentioned counts as enabled.
void Desktop::SetInputEnabled(TCustomForm& form, bool enabled) {
  if (enabled)
    disabled_.erase(&form);
  else
    disabled_.insert(&form);
}

bool Desktop::InputEnabled(const TCustomForm& form) const {
  return !disabled_.count(&form);
}

// Does nothing for a form that is already active, which keeps repeated shows from logging or
// running its activation twice.
void Desktop::activate(TCustomForm* form) {
  if (!form || form->Active() || !InputEnabled(*form)) return;
  Note("activate " + form->Name());
  form->PeerActivated();
}

// Copies names and states instead of keeping pointers, so the record stays valid after the form
// changes or is destroyed. Components that are not controls are left out, and of controls sharing
// a name the last one stays.
void Desktop::recordShowing(TCustomForm& form) {
  Showing s;
  s.form = form.Name();
  s.time = clock_;
  s.modal = form.Modal();
  s.focus = form.ActiveControl() ? form.ActiveControl()->Name() : std::string();
  s.bounds = form.BoundsRect();
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form.Components(i));
    if (!c) continue;
    s.controls[c->Name()] = {c->ClassName(), c->Caption(), c->Enabled(), c->Visible()};
  }
  showings_.push_back(std::move(s));
}

namespace {

// The log names the z-order place and the flags as the Win32 headers do; a value without a
// name is written as a number.
std::string insertAfterName(HWND insertAfter) {
  static const std::pair<HWND, const char*> kPlaces[] = {{HWND_TOP, "HWND_TOP"},
                                                         {HWND_BOTTOM, "HWND_BOTTOM"},
                                                         {HWND_TOPMOST, "HWND_TOPMOST"},
                                                         {HWND_NOTOPMOST, "HWND_NOTOPMOST"}};
  for (const auto& [place, name] : kPlaces)
    if (place == insertAfter) return name;
  return std::to_string(insertAfter);
}

// Each named flag is cleared once written, so what remains at the end has no name here and is
// added as a decimal number. For example, 35 gives "SWP_NOSIZE|SWP_NOMOVE|32", and 0 gives "0".
std::string setWindowPosFlagNames(UINT flags) {
  static const std::pair<UINT, const char*> kNames[] = {{SWP_NOSIZE, "SWP_NOSIZE"},
                                                        {SWP_NOMOVE, "SWP_NOMOVE"},
                                                        {SWP_NOZORDER, "SWP_NOZORDER"},
                                                        {SWP_NOACTIVATE, "SWP_NOACTIVATE"},
                                                        {SWP_SHOWWINDOW, "SWP_SHOWWINDOW"}};
  std::string names;
  for (const auto& [flag, name] : kNames) {
    if ((flags & flag) == 0) continue;
    names += (names.empty() ? "" : "|") + std::string(name);
    flags &= ~flag;
  }
  if (flags != 0 || names.empty()) names += (names.empty() ? "" : "|") + std::to_string(flags);
  return names;
}

}  // namespace

void Desktop::RecordTopmost(HWND wnd, HWND insertAfter, UINT flags) {
  topmost_.push_back({WindowName(wnd), insertAfter, flags, clock_});
  Note("SetWindowPos " + WindowName(wnd) + " after " + insertAfterName(insertAfter) + " flags " +
       setWindowPosFlagNames(flags));
}

// The clock advances here too, so a program that waits by redrawing, without reading the time,
// still makes time pass. An unknown handle is counted under its number but paints nothing.
void Desktop::RecordUpdate(HWND wnd) {
  ++updates_[WindowName(wnd)];
  Advance();
  if (TWinControl* w = Window(wnd)) w->Update();
}

void Desktop::Note(const std::string& what) {
  log_.push_back({clock_, what});
}

// Called while an action runs, not when it is queued; the purpose puts the action's description
// into the error.
TCustomForm& Desktop::activeForm(const std::string& purpose) const {
  TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
  if (!form) throw BackendAbort("No form is active for " + purpose);
  return *form;
}

}  // namespace sd::headless

namespace sd {
// Builds the desktop with its default screen of 1024 by 768; the caller owns it.
std::unique_ptr<Backend> CreateBackend() {
  return std::make_unique<headless::Desktop>();
}
}  // namespace sd
