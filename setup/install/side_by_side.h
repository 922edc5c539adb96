#pragma once
// The files of a silent run expanded side by side (SystemServices::RunSideBySide): whole files
// to at most six threads, the largest first, so that the last one to start is a small one. Each
// file is written and checked as ExpandFile does it alone; only the order in which they are written
// and take their names is the threads'.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "setup/install/expand.h"

namespace sd {

// Calls expand(i) once for each i below sizes.size(), on the system's threads, in order of
// `sizes` from the largest (the table's order among equal ones). Once one comes out not
// installed, those not begun yet stay so: nullopt. The results are in the order of `sizes`.
// `expand` must leave the forms, the registry and the log alone.
std::vector<std::optional<Expanded>> ExpandSideBySide(const std::vector<std::uint64_t>& sizes,
                                                      const std::function<Expanded(int)>& expand);

}  // namespace sd
