/*
 * Installs a headless 1024 x 768 desktop as the backend, then opens a platform session on it, and
 * undoes both in reverse order on destruction.
 */
#pragma once
// A fresh headless desktop and platform session for one test.
#include <memory>

#include "platform/forms.h"
#include "platform/headless/desktop.h"

namespace platform_test {

class DesktopScope {
 public:
  DesktopScope() : desktop_(new sd::headless::Desktop(1024, 768)) {
    sd::SetBackend(std::unique_ptr<sd::Backend>(desktop_));
    session_ = std::make_unique<sd::PlatformSession>();
  }
  ~DesktopScope() {
    // The session ends first, while the backend it ran on is still installed.
    session_.reset();
    sd::SetBackend(nullptr);
  }
  DesktopScope(const DesktopScope&) = delete;
  DesktopScope& operator=(const DesktopScope&) = delete;
  sd::headless::Desktop& operator*() { return *desktop_; }
  sd::headless::Desktop* operator->() { return desktop_; }

 private:
  // Not owned here: SetBackend was handed the owning pointer.
  sd::headless::Desktop* desktop_;
  std::unique_ptr<sd::PlatformSession> session_;
};

}  // namespace platform_test
