#include "platform/menus.h"

namespace sd {

const ClassInfo& TPopupMenu::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TPopupMenu>("TPopupMenu", &TComponent::StaticClass())
                                     .Creatable()
                                     .Event("OnPopup", &TPopupMenu::OnPopup)
                                     .Register();
  return info;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

void TPopupMenu::Popup(int X, int Y) {
  popupPoint_ = {X, Y};
  if (OnPopup) OnPopup(this);
}

}  // namespace sd
