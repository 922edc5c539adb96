#include "platform/win32/system_headers.h"

#include "platform/win32/com_apartment.h"

namespace sd::win32 {

namespace {

enum class State { NotTried, Ready, Failed };
State state = State::NotTried;

}  // namespace

bool EnsureOle() {
  if (state == State::NotTried)
    state = SUCCEEDED(OleInitialize(nullptr)) ? State::Ready : State::Failed;
  return state == State::Ready;
}

void EndOle() {
  if (state == State::Ready) OleUninitialize();
  state = State::NotTried;
}

}  // namespace sd::win32
