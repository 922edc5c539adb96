/* padlink: game-port access for Windows and Linux programs.
 *
 * Every export returns a 16-bit signed value; negative values are errors.
 * A BYTE argument travels in a 16-bit word of which only the low byte counts.
 * On Windows the exports use the stdcall convention and carry undecorated
 * names and fixed ordinals (see padlink.def); on Linux they are plain C. */
#ifndef PADLINK_H
#define PADLINK_H

#include <stdint.h>

#if defined(_WIN32)
#define PADLINK_CALL __stdcall
#define PADLINK_API
#elif defined(PADLINK_BUILD)
#define PADLINK_CALL
#define PADLINK_API __attribute__((visibility("default")))
#else
#define PADLINK_CALL
#define PADLINK_API
#endif

/* Error results of READ_GP_AD_SW. */
#define PADLINK_BAD_AXIS ((int16_t)-1)
#define PADLINK_NO_AXIS ((int16_t)-2)

/* Ordinals of the exports in the Windows library. */
#define PADLINK_ORD_WEP 1
#define PADLINK_ORD_CONFIG_GP 2
#define PADLINK_ORD_RESET_GP 3
#define PADLINK_ORD_READ_GP_AD_SW 4
#define PADLINK_ORD_READ_GP_DI_SW 5
#define PADLINK_ORD_READ_DI_SW 6
#define PADLINK_ORD_FIND_GP 7

#ifdef __cplusplus
extern "C" {
#endif

/* Exit procedure; always 1. bSystemExit is non-zero when the system shuts down. */
PADLINK_API int16_t PADLINK_CALL WEP(int16_t bSystemExit);
/* Timer counter 0 to mode 2 (single steps per reading); affects the whole machine. */
PADLINK_API void PADLINK_CALL CONFIG_GP(void);
/* Timer counter 0 back to mode 3, the standard setting. */
PADLINK_API void PADLINK_CALL RESET_GP(void);
/* Timer steps until axis portnum (1 to 4) runs out; PADLINK_BAD_AXIS or PADLINK_NO_AXIS. */
PADLINK_API int16_t PADLINK_CALL READ_GP_AD_SW(uint16_t portnum);
/* The four switches in bits 3-0 (0 = closed): 0 to 15. */
PADLINK_API int16_t PADLINK_CALL READ_GP_DI_SW(void);
/* The four switches in bits 7-4 (0 = closed), bits 3-0 zero. */
PADLINK_API int16_t PADLINK_CALL READ_DI_SW(void);
/* -1 when an axis has run out after the detection wait, 0 when all four still time. */
PADLINK_API int16_t PADLINK_CALL FIND_GP(void);

/* Pointer types for programs that load the library at run time. */
typedef int16_t(PADLINK_CALL* PADLINK_WEP_FN)(int16_t);
typedef void(PADLINK_CALL* PADLINK_VOID_FN)(void);
typedef int16_t(PADLINK_CALL* PADLINK_AXIS_FN)(uint16_t);
typedef int16_t(PADLINK_CALL* PADLINK_READ_FN)(void);

#ifdef __cplusplus
}
#endif

#endif /* PADLINK_H */
