#include "platform/win32/system_headers.h"

#include "platform/win32/com_apartment.h"

namespace sd::win32 {

namespace {

enum class State { NotTried, Ole, Multithreaded, Failed };
State state = State::NotTried;

}  // namespace

bool EnsureOle() {
  if (state == State::Ole) return true;
  if (state == State::Failed) return false;
  // The thread leaves the multithreaded apartment for OLE's; nothing of COM is held across
  // calls, so nothing is lost with it.
  if (state == State::Multithreaded) CoUninitialize();
  state = SUCCEEDED(OleInitialize(nullptr)) ? State::Ole : State::Failed;
  return state == State::Ole;
}

bool EnsureCom() {
  if (state == State::Ole || state == State::Multithreaded) return true;
  if (state == State::Failed) return false;
  if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) state = State::Multithreaded;
  return state == State::Multithreaded;
}

void EndOle() {
  if (state == State::Ole) OleUninitialize();
  if (state == State::Multithreaded) CoUninitialize();
  state = State::NotTried;
}

}  // namespace sd::win32
