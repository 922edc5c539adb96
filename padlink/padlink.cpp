// The exports: each runs its game-port routine against the ports in use.
#include "padlink.h"

#include "gameport.h"
#include "library.h"

using padlink::library_ports;

extern "C" {

int16_t PADLINK_CALL WEP(int16_t bSystemExit) {
  return padlink::library_startup().WEP(bSystemExit);
}

void PADLINK_CALL CONFIG_GP(void) {
  padlink::config_gp(library_ports());
}

void PADLINK_CALL RESET_GP(void) {
  padlink::reset_gp(library_ports());
}

int16_t PADLINK_CALL READ_GP_AD_SW(uint16_t portnum) {
  return padlink::read_gp_ad_sw(library_ports(), portnum);
}

int16_t PADLINK_CALL READ_GP_DI_SW(void) {
  return padlink::read_gp_di_sw(library_ports());
}

int16_t PADLINK_CALL READ_DI_SW(void) {
  return padlink::read_di_sw(library_ports());
}

int16_t PADLINK_CALL FIND_GP(void) {
  return padlink::find_gp(library_ports());
}

}  // extern "C"
