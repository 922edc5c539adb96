#pragma once
// Forms as top-level windows: border styles and icons, stay-on-top, maximised state, owner,
// activation and the close box.
#include <memory>

#include "platform/backend.h"
#include "platform/forms.h"
#include "platform/win32/ws_window.h"

namespace sd::win32 {

struct FormStyles {
  DWORD style = 0;
  DWORD exStyle = 0;
};
// The window styles of a form's border style, border icons and form style.
FormStyles StylesOf(const TCustomForm& form);

std::unique_ptr<FormPeer> MakeFormPeer(TCustomForm& form, ::HWND owner);

}  // namespace sd::win32
