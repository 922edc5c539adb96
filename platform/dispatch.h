#pragma once
// The boundary event handlers run inside: what a handler raises is reported there and the
// program goes on, so nothing throws through a window procedure.
#include <functional>

namespace sd {

// Runs event handlers inside its exception boundary (the application does).
class HandlerBoundary {
 public:
  // False when the handler raised.
  virtual bool Dispatch(const std::function<void()>& handler) = 0;

 protected:
  ~HandlerBoundary() = default;
};

// The boundary DispatchHandler uses, nullptr for none; the platform session sets the
// application's for its lifetime.
void SetHandlerBoundary(HandlerBoundary* boundary);

// Runs a handler through the boundary; with none (a control used on its own, or during
// shutdown) the handler runs as it is.
void DispatchHandler(const std::function<void()>& handler);

}  // namespace sd
