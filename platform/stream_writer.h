#pragma once
// Writing a component back as a text form resource (see stream.h), for tests: only builds with
// SD_FORM_WRITING have the getters and declared defaults it needs.
#include <string>

namespace sd {

class TComponent;

// Writes root and the components it owns as a form resource: published properties whose
// stored rule holds and whose value differs from the declared default.
std::string WriteComponentResource(const TComponent& root);

}  // namespace sd
