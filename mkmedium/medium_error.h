// The one error mkmedium reports: a message for the user, after which nothing is left
// behind.
#pragma once

#include <stdexcept>
#include <string>

namespace mkmedium {

class MediumError : public std::runtime_error {
 public:
  explicit MediumError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace mkmedium
