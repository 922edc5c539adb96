// The handler std::terminate calls when nothing else was installed. The runtime's own prints the
// escaped exception's type, demangled, on the standard error stream, which a GUI program and a
// library in someone else's process do not have; the demangler alone is some 45 KB. This one
// ends the process the same way, without the message.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler();

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
