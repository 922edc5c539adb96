// Seconds from the performance counter, for timing inside a Wine session.
#pragma once

namespace install_run {

double Now();

// Writes `text` to `path` whole: into PATH.partial first, then moved over PATH, so that the
// script reading it never sees half a result.
bool WriteResult(const wchar_t* path, const char* text);

}  // namespace install_run
