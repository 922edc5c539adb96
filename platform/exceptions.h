#pragma once
// The typed exceptions the class library raises; the application's general handler
// reports any of them in a message box.
#include <stdexcept>
#include <string>

namespace sd {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A form resource that cannot be read: bad syntax, unknown class, property or handler.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A property set to a value it cannot take.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

class EInOutError : public Exception {
 public:
  EInOutError(const std::string& message, int code) : Exception(message), ErrorCode(code) {}
  int ErrorCode;
};

class EDdeError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace sd
