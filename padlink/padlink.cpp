// The exports: each runs its game-port routine against the ports in use.
#include "padlink/padlink.h"

#include "padlink/gameport.h"
#include "padlink/library.h"

using padlink::LibraryPorts;

extern "C" {

// Works on the start-up state, not the ports. The result is 1 even before a load, and the exit
// functions run only when the usage count is 1 or less.
std::int16_t PADLINK_CALL WEP(std::int16_t bSystemExit) {
  return padlink::LibraryStartup().WEP(bSystemExit);
}

void PADLINK_CALL CONFIG_GP(void) {
  padlink::ConfigGp(LibraryPorts());
}

void PADLINK_CALL RESET_GP(void) {
  padlink::ResetGp(LibraryPorts());
}

// The whole 16-bit word is handed on unmasked, though only its low byte counts.
std::int16_t PADLINK_CALL READ_GP_AD_SW(std::uint16_t portnum) {
  return padlink::ReadGpAdSw(LibraryPorts(), portnum);
}

std::int16_t PADLINK_CALL READ_GP_DI_SW(void) {
  return padlink::ReadGpDiSw(LibraryPorts());
}

std::int16_t PADLINK_CALL READ_DI_SW(void) {
  return padlink::ReadDiSw(LibraryPorts());
}

std::int16_t PADLINK_CALL FIND_GP(void) {
  return padlink::FindGp(LibraryPorts());
}

}  // extern "C"
