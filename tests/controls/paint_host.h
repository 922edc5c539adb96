#pragma once
// A test's own headless desktop, and a windowed parent whose window counts invalidations and
// records what every update painted, so that a test can tell "repaints now" from "repaints
// later" and read the drawing as data.
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/headless/desktop.h"

// Installs a fresh desktop for its lifetime; declare it before anything that holds fonts.
class DesktopScope {
 public:
  DesktopScope() {
    auto desktop = std::make_unique<sd::headless::Desktop>();
    desktop_ = desktop.get();
    previous_ = sd::SetBackend(std::move(desktop));
  }
  ~DesktopScope() { sd::SetBackend(std::move(previous_)); }
  sd::headless::Desktop& Desktop() { return *desktop_; }

 private:
  std::unique_ptr<sd::Backend> previous_;
  sd::headless::Desktop* desktop_;
};

class PaintHost : public sd::TWinControl {
 public:
  PaintHost(sd::headless::Desktop& desktop, int width, int height)
      : sd::TWinControl(nullptr), desktop_(desktop) {
    SetBounds(0, 0, width, height);
    HandleNeeded();
  }

  int Invalidations() const { return invalidations_; }
  // What each update that found something invalid painted, in order.
  const std::vector<std::vector<sd::headless::DrawOp>>& Paints() const { return paints_; }
  void Forget() {
    invalidations_ = 0;
    paints_.clear();
  }
  // Paints the whole window now, whatever is invalid.
  std::vector<sd::headless::DrawOp> PaintNow() { return desktop_.Paint(*this); }

 protected:
  std::unique_ptr<sd::WindowPeer> CreatePeer() override { return std::make_unique<Peer>(*this); }

 private:
  class Peer : public sd::WindowPeer {
   public:
    explicit Peer(PaintHost& host) : host_(host) {}
    void Invalidate(const sd::TRect*) override {
      ++host_.invalidations_;
      invalid_ = true;
    }
    void Update() override {
      if (!invalid_) return;
      invalid_ = false;
      host_.paints_.push_back(host_.desktop_.Paint(host_));
    }

   private:
    PaintHost& host_;
    bool invalid_ = false;
  };

  sd::headless::Desktop& desktop_;
  int invalidations_ = 0;
  std::vector<std::vector<sd::headless::DrawOp>> paints_;
};
