/*
 * Keeps the program's one backend, created at first use. SetBackend swaps it and returns the old
 * one; after a null swap, the next GetBackend creates another.
 */
#include "platform/backend.h"

#include <utility>

namespace sd {

namespace {
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

Backend& GetBackend() {
  auto& b = current();
  if (!b) b = CreateBackend();
  return *b;
}

WindowSystem& GetWindowSystem() {
  return GetBackend();
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
  auto old = std::move(current());
  current() = std::move(backend);
  return old;
}

}  // namespace sd
