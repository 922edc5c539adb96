#pragma once
// The headless peers: windows that exist only as entries in the desktop's table.
#include "platform/backend.h"
#include "platform/headless/desktop.h"

namespace sd::headless {

class HeadlessWindow : public FormPeer {
 public:
  HeadlessWindow(Desktop& desktop, TWinControl& control);
  ~HeadlessWindow() override;

  HWND Handle() const override { return handle_; }
  void Invalidate(const TRect* rect) override;
  void Update() override;
  void Show() override;
  void Hide() override;
  void SetInputEnabled(bool enabled) override;
  void WindowStateChanged() override;
  bool Invalid() const { return invalid_; }

 private:
  void placeMaximized();

  Desktop& desktop_;
  TWinControl& control_;
  HWND handle_;
  bool invalid_ = true;
};

}  // namespace sd::headless
