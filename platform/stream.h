#pragma once
// The text form-resource format: reading it into a form, and writing a component back.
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

// Writes root and the components it owns as a form resource: published properties whose
// stored rule holds and whose value differs from the declared default.
std::string WriteComponentResource(const TComponent& root);

}  // namespace sd
