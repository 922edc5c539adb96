// The exports: each runs its game-port routine against the ports in use.
#include "padlink.h"

#include "gameport.h"
#include "library.h"

using padlink::library_ports;

extern "C" {

std::int16_t PADLINK_CALL WEP(std::int16_t bSystemExit) {
  return padlink::library_startup().WEP(bSystemExit);
}

void PADLINK_CALL CONFIG_GP(void) {
  padlink::ConfigGp(library_ports());
}

void PADLINK_CALL RESET_GP(void) {
  padlink::ResetGp(library_ports());
}

std::int16_t PADLINK_CALL READ_GP_AD_SW(std::uint16_t portnum) {
  return padlink::ReadGpAdSw(library_ports(), portnum);
}

std::int16_t PADLINK_CALL READ_GP_DI_SW(void) {
  return padlink::ReadGpDiSw(library_ports());
}

std::int16_t PADLINK_CALL READ_DI_SW(void) {
  return padlink::ReadDiSw(library_ports());
}

std::int16_t PADLINK_CALL FIND_GP(void) {
  return padlink::FindGp(library_ports());
}

}  // extern "C"
