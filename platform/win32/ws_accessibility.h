#pragma once
// What a screen reader gets from our forms and panels. Labels have no windows of their own, so
// the standard client object would not know them: WM_GETOBJECT answers with an MSAA object
// whose children are the window's controls in creation order, the windowless ones (labels) as
// simple elements with their caption, role and state.
#include "platform/win32/system_headers.h"

namespace sd::win32 {

class Win32Window;

// For WM_GETOBJECT: true (with the result) when the request was for the client object.
bool AnswerGetObject(Win32Window& window, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace sd::win32
