// The classes a form resource may name without the program registering them itself.
#include "platform/buttons.h"
#include "platform/ddeman.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/gauges.h"
#include "platform/menus.h"
#include "platform/stdctrls.h"

namespace sd {

void RegisterStandardClasses() {
  static const bool done = [] {
    for (const ClassInfo* c : {&TPersistent::StaticClass(),     &TComponent::StaticClass(),
                               &TFont::StaticClass(),           &TControl::StaticClass(),
                               &TGraphicControl::StaticClass(), &TWinControl::StaticClass(),
                               &TCustomControl::StaticClass(),  &TCustomForm::StaticClass(),
                               &TForm::StaticClass(),           &TCustomLabel::StaticClass(),
                               &TLabel::StaticClass(),          &TButtonControl::StaticClass(),
                               &TButton::StaticClass(),         &TRadioButton::StaticClass(),
                               &TCustomEdit::StaticClass(),     &TEdit::StaticClass(),
                               &TCustomComboBox::StaticClass(), &TComboBox::StaticClass(),
                               &TCustomPanel::StaticClass(),    &TPanel::StaticClass(),
                               &TImage::StaticClass(),          &TBitBtn::StaticClass(),
                               &TGauge::StaticClass(),          &TDdeClientConv::StaticClass(),
                               &TPopupMenu::StaticClass()})
      (void)c;
    return true;
  }();
  (void)done;
}

}  // namespace sd
