#pragma once
// The typed exceptions the class library raises; the application's general handler
// reports any of them in a message box.
#include <exception>
#include <string>
#include <utility>

namespace sd {

// Not a std::runtime_error, whose message string alone would bring a second string
// implementation into the program.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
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
