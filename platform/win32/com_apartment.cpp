#include "platform/win32/system_headers.h"

#include "platform/win32/com_apartment.h"

namespace sd::win32 {

namespace {

bool oleUp = false;
bool oleRefused = false;

}  // namespace

bool EnsureOle() {
  if (oleUp) return true;
  if (oleRefused) return false;
  oleUp = SUCCEEDED(OleInitialize(nullptr));
  // Something else of the process keeps the thread multithreaded.
  oleRefused = !oleUp;
  return oleUp;
}

void EndOle() {
  if (oleUp) OleUninitialize();
  oleUp = false;
  oleRefused = false;
}

ThreadCom::ThreadCom() {
  HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  joined_ = SUCCEEDED(result);
  // The thread is in a single-threaded apartment already (OLE's, or one an input method made):
  // the links work in it.
  usable_ = joined_ || result == RPC_E_CHANGED_MODE;
}

ThreadCom::~ThreadCom() {
  if (joined_) CoUninitialize();
}

}  // namespace sd::win32
