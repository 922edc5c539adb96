#pragma once
// The headless peers: windows that exist only as entries in the desktop's table.
#include "platform/backend.h"
#include "platform/headless/desktop.h"

namespace sd::headless {

class HeadlessWindow : public DesktopWindow {
 public:
  HeadlessWindow(Desktop& desktop, TWinControl& control);
  ~HeadlessWindow() override;

  HWND Handle() const override { return handle_; }
  void CaptionChanged() override;
  void Invalidate(const TRect* rect) override;
  void Update() override;
  void Show() override;
  void Hide() override;
  void SetInputEnabled(bool enabled) override;
  void WindowStateChanged() override;
  bool Invalid() const override { return invalid_; }
  const std::string& Text() const override { return text_; }
  int TextWrites() const override { return textWrites_; }
  void ShowTextFromOutside(const std::string& text) override { text_ = text; }

 private:
  void placeMaximized();

  Desktop& desktop_;
  TWinControl& control_;
  HWND handle_;
  bool invalid_ = true;
  std::string text_;
  int textWrites_ = 0;
};

}  // namespace sd::headless
