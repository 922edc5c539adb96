// Load and unload on ELF systems: a constructor and a destructor of the shared object.
#include "padlink/library.h"

namespace {

__attribute__((constructor)) void padlinkLoaded() {
  // A shared object cannot refuse to load; a failed start-up leaves WEP returning
  // at once, as it would for a library whose initialisation never ran.
  padlink::LibraryLoad(1, "");
}

__attribute__((destructor)) void padlinkUnloaded() {
  padlink::LibraryUnload(false);
}

}  // namespace
