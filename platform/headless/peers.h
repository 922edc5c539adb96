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
  void CaptionChanged() override;
  void Invalidate(const TRect* rect) override;
  void Update() override;
  void Show() override;
  void Hide() override;
  void SetInputEnabled(bool enabled) override;
  void WindowStateChanged() override;
  bool Invalid() const { return invalid_; }
  // What the window shows as its text, and how often the program wrote it.
  const std::string& Text() const { return text_; }
  int TextWrites() const { return textWrites_; }
  // Something outside the program (the user, another program) put this text in the window.
  void ShowTextFromOutside(const std::string& text) { text_ = text; }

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
