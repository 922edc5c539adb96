#include "platform/headless/peers.h"

namespace sd::headless {

HeadlessWindow::HeadlessWindow(Desktop& desktop, TWinControl& control)
    : desktop_(desktop),
      control_(control),
      handle_(desktop.AddWindow(control)),
      text_(control.Caption()) {}

std::unique_ptr<DesktopWindow> MakeDesktopWindow(Desktop& desktop, TWinControl& control) {
  return std::make_unique<HeadlessWindow>(desktop, control);
}

HeadlessWindow::~HeadlessWindow() {
  desktop_.RemoveWindow(handle_);
}

void HeadlessWindow::CaptionChanged() {
  text_ = control_.Caption();
  ++textWrites_;
}

void HeadlessWindow::Invalidate(const TRect* rect) {
  (void)rect;
  invalid_ = true;
}

void HeadlessWindow::Update() {
  // Every call is noted, as a repaint forced at that moment; it paints only what is invalid.
  desktop_.Note("update " + desktop_.WindowName(handle_));
  if (!invalid_) return;
  invalid_ = false;
  desktop_.Paint(control_);
}

void HeadlessWindow::placeMaximized() {
  auto* form = dynamic_cast<TCustomForm*>(&control_);
  if (!form || form->WindowState() != wsMaximized) return;
  // A maximised window's frame lies just outside the screen, as on Windows.
  TRect in = desktop_.FrameInsets(*form);
  // With insets of 4 on a 640 by 480 screen this passes -4, -4, 648 and 488.
  form->PeerMoved(-in.Left, -in.Left, desktop_.ScreenWidth() + in.Left + in.Right,
                  desktop_.ScreenHeight() + in.Left + in.Bottom);
}

void HeadlessWindow::Show() {
  placeMaximized();
  invalid_ = true;
  if (auto* form = dynamic_cast<TCustomForm*>(&control_)) desktop_.FormShown(*form);
}

void HeadlessWindow::Hide() {
  if (auto* form = dynamic_cast<TCustomForm*>(&control_)) desktop_.FormHidden(*form);
}

void HeadlessWindow::SetInputEnabled(bool enabled) {
  if (auto* form = dynamic_cast<TCustomForm*>(&control_)) desktop_.SetInputEnabled(*form, enabled);
}

void HeadlessWindow::WindowStateChanged() {
  if (control_.Visible()) placeMaximized();
}

}  // namespace sd::headless
