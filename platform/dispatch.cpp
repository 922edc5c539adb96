/*
 * Holds one boundary pointer, not owned, and runs handlers through it or directly when null.
 */
#include "platform/dispatch.h"

namespace sd {

namespace {
HandlerBoundary* current = nullptr;
}  // namespace

void SetHandlerBoundary(HandlerBoundary* boundary) {
  current = boundary;
}

void DispatchHandler(const std::function<void()>& handler) {
  if (current)
    current->Dispatch(handler);
  else
    handler();
}

}  // namespace sd
