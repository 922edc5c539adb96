#include "platform/win32/system_headers.h"

#include "platform/win32/com_apartment.h"

namespace sd::win32 {

namespace {

enum class Apartment { None, Ole, Multithreaded };
Apartment apartment = Apartment::None;
bool oleRefused = false;

}  // namespace

bool EnsureOle() {
  if (apartment == Apartment::Ole) return true;
  if (oleRefused) return false;
  // The thread leaves the multithreaded apartment for OLE's; nothing of COM is held across
  // calls, so nothing is lost with it.
  bool wasMultithreaded = apartment == Apartment::Multithreaded;
  if (wasMultithreaded) CoUninitialize();
  apartment = Apartment::None;
  if (SUCCEEDED(OleInitialize(nullptr))) {
    apartment = Apartment::Ole;
    return true;
  }
  oleRefused = true;
  // Something else of the process keeps the thread multithreaded: the links still work there.
  if (wasMultithreaded && SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
    apartment = Apartment::Multithreaded;
  return false;
}

bool EnsureCom() {
  if (apartment != Apartment::None) return true;
  HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(result)) {
    apartment = Apartment::Multithreaded;
    return true;
  }
  // The thread is in a single-threaded apartment something else made (an input method, say);
  // OLE's is one of those, and the links work in it.
  return result == RPC_E_CHANGED_MODE && EnsureOle();
}

void EndOle() {
  if (apartment == Apartment::Ole) OleUninitialize();
  if (apartment == Apartment::Multithreaded) CoUninitialize();
  apartment = Apartment::None;
  oleRefused = false;
}

}  // namespace sd::win32
