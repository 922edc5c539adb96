#include "platform/win32/ws_extctrls.h"

#include "platform/win32/wide.h"
#include "platform/win32/ws_window.h"

namespace sd::win32 {
namespace {

// A window of our own class, named after the control's class; the core paints the background,
// the control's own drawing (a panel's bevel and caption) and its windowless children.
class CustomWindow : public PeerOf<WindowPeer> {
 public:
  explicit CustomWindow(TWinControl& control) : PeerOf<WindowPeer>(control) {}
  void StateChanged() override { InvalidateRect(nullptr); }

 protected:
  void Customise(CreateParams& p) override {
    p.className = Widen(Control().ClassName());
    p.ownClass = true;
    p.style |= WS_CLIPCHILDREN;
    p.exStyle |= WS_EX_CONTROLPARENT;
  }
};

}  // namespace

std::unique_ptr<WindowPeer> MakeCustomControlPeer(TWinControl& control) {
  auto window = std::make_unique<CustomWindow>(control);
  window->Create();
  return window;
}

}  // namespace sd::win32
