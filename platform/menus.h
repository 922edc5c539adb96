#pragma once
// Popup menus: what a control's PopupMenu names, shown when the right mouse button is
// released over the control.
#include "platform/classes.h"
#include "platform/graphics.h"
#include "platform/properties.h"

namespace sd {

// A menu that comes up at a point of the screen. It holds no items of its own: what it offers
// is its OnPopup's to show (no form of the installer gives one any).
class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  static const ClassInfo& StaticClass();
  const ClassInfo& ClassType() const override { return StaticClass(); }

  // Shows the menu at a point in screen coordinates: runs OnPopup.
  void Popup(int X, int Y);
  TPoint PopupPoint() const { return popupPoint_; }
  // The control the menu is shown for, while OnPopup runs; nullptr otherwise.
  TComponent* PopupComponent() const { return popupComponent_; }

  TNotifyEvent OnPopup;

 private:
  friend class TControl;
  TPoint popupPoint_;
  TComponent* popupComponent_ = nullptr;
};

}  // namespace sd
