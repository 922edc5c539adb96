#pragma once
// The text form-resource format, read into a form (stream_writer.h writes it, for tests).
//
//   object SetupForm: TSetupForm
//     Caption = 'Setup'
//     Font.Height = -13
//     BorderIcons = [biSystemMenu]
//     OnCreate = FormCreate
//     object LuminaryLabel: TLabel
//       ...
//     end
//   end
//
// Properties are applied through their setters in file order, before the children. Fields
// and handlers are bound by name as they are met; references to components are fixed up once
// the whole form has been read; then every component's Loaded runs, in creation order.
#include <string>

#include "platform/classes.h"

namespace sd {

class TComponent;

// Reads text into root, whose class must be the class named in the text. Errors are
// EReadError with a message that names Form.Control.Property and the line.
void ReadComponentResource(TComponent& root, const std::string& text);

}  // namespace sd
