/*
 * Gives the SDK headers their platform switches, linkage macros and shared constants. The platform
 * flags are settled first because the export macros are chosen from them, and a build that sets
 * none stops at the #error.
 */
#ifndef XPLMDefs_h
#define XPLMDefs_h
/* Basic types and export macros shared by every SDK declaration.
   Exactly one of APL, IBM, LIN is set to 1 by the build. */

#ifndef APL
#define APL 0
#endif
#ifndef IBM
/* An unset flag becomes 0, so that the later tests read a defined value. */
#define IBM 0
#endif
#ifndef LIN
#define LIN 0
#endif

#if IBM
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <stdint.h>

#ifdef __cplusplus
/* C linkage keeps entry point names unmangled, so the simulator can find them by name. */
#define XPSDK_EXTERN_C extern "C"
#else
#define XPSDK_EXTERN_C
#endif

#if IBM
#define PLUGIN_API XPSDK_EXTERN_C __declspec(dllexport)
#ifdef XPLM
#define XPLM_API __declspec(dllexport)
#else
/* A plug-in imports these functions from the simulator's library; a build with XPLM defined
   exports them instead. */
#define XPLM_API __declspec(dllimport)
#endif
#elif LIN || APL
/* Keeps the entry points exported even when the compiler hides symbols by default. */
#define PLUGIN_API XPSDK_EXTERN_C __attribute__((visibility("default")))
#ifdef XPLM
#define XPLM_API __attribute__((visibility("default")))
#else
#define XPLM_API
#endif
#else
#error "Platform not defined!"
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int XPLMPluginID;
#define XPLM_NO_PLUGIN_ID (-1)
#define XPLM_PLUGIN_XPLANE (0)
#define kXPLM_Version (421)

/* Flags that combine: 5 is shift with control. Down and up tell a press from a release. */
enum {
    xplm_ShiftFlag = 1,
    xplm_OptionAltFlag = 2,
    xplm_ControlFlag = 4,
    xplm_DownFlag = 8,
    xplm_UpFlag = 16
};
typedef int XPLMKeyFlags;

/* Character codes, not virtual keys: left arrow is 28 here but 0x25 below. */
#define XPLM_KEY_RETURN 13
#define XPLM_KEY_ESCAPE 27
#define XPLM_KEY_TAB 9
#define XPLM_KEY_DELETE 8
#define XPLM_KEY_LEFT 28
#define XPLM_KEY_RIGHT 29
#define XPLM_KEY_UP 30
#define XPLM_KEY_DOWN 31
#define XPLM_KEY_0 48
#define XPLM_KEY_1 49
#define XPLM_KEY_2 50
#define XPLM_KEY_3 51
#define XPLM_KEY_4 52
#define XPLM_KEY_5 53
#define XPLM_KEY_6 54
#define XPLM_KEY_7 55
#define XPLM_KEY_8 56
#define XPLM_KEY_9 57
#define XPLM_KEY_DECIMAL 46

#define XPLM_VK_BACK 0x08
#define XPLM_VK_TAB 0x09
#define XPLM_VK_CLEAR 0x0C
#define XPLM_VK_RETURN 0x0D
#define XPLM_VK_ESCAPE 0x1B
#define XPLM_VK_SPACE 0x20
#define XPLM_VK_PRIOR 0x21
#define XPLM_VK_NEXT 0x22
#define XPLM_VK_END 0x23
#define XPLM_VK_HOME 0x24
#define XPLM_VK_LEFT 0x25
#define XPLM_VK_UP 0x26
#define XPLM_VK_RIGHT 0x27
#define XPLM_VK_DOWN 0x28
#define XPLM_VK_INSERT 0x2D
#define XPLM_VK_DELETE 0x2E
#define XPLM_VK_0 0x30
#define XPLM_VK_9 0x39
#define XPLM_VK_A 0x41
#define XPLM_VK_Z 0x5A
#define XPLM_VK_ENTER 0xBB
#define XPLM_VK_NUMPAD_ENT 0xBC

#ifdef __cplusplus
}
#endif
#endif
