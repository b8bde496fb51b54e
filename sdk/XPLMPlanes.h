/*
 * Declares access to the aircraft models and to exclusive control of the AI planes, which one
 * plug-in holds at a time between acquire and release.
 */
#ifndef XPLMPlanes_h
#define XPLMPlanes_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

#define XPLM_USER_AIRCRAFT 0

typedef void (*XPLMPlanesAvailable_f)(void *inRefcon);

XPLM_API void XPLMCountAircraft(int *outTotalAircraft, int *outActiveAircraft,
                                XPLMPluginID *outController);
/* The name buffer needs 256 bytes and the path buffer 512. */
XPLM_API void XPLMGetNthAircraftModel(int inIndex, char *outFileName, char *outPath);
/* Returns 0 when another plug-in has control; the callback then tells when to try again. */
XPLM_API int XPLMAcquirePlanes(char **inAircraft, XPLMPlanesAvailable_f inCallback,
                               void *inRefcon);
XPLM_API void XPLMReleasePlanes(void);
XPLM_API void XPLMSetActiveAircraftCount(int inCount);
XPLM_API void XPLMSetAircraftModel(int inIndex, const char *inAircraftPath);
XPLM_API void XPLMDisableAIForPlane(int inPlaneIndex);

#ifdef __cplusplus
}
#endif
#endif
