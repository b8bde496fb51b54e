/*
 * Declares the simulator's clock and the flight loop callbacks that give a plug-in regular
 * processing time.
 */
#ifndef XPLMProcessing_h
#define XPLMProcessing_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

/* The result schedules the next call: 0.5 is half a second, -1 the next frame, and 0 suspends the
   callback. */
typedef float (*XPLMFlightLoop_f)(float inElapsedSinceLastCall,
                                  float inElapsedTimeSinceLastFlightLoop, int inCounter,
                                  void *inRefcon);

XPLM_API float XPLMGetElapsedTime(void);
XPLM_API int XPLMGetCycleNumber(void);
XPLM_API void XPLMRegisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                             void *inRefcon);
/* Takes the same function and refcon as the registration. */
XPLM_API void XPLMUnregisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, void *inRefcon);
XPLM_API void XPLMSetFlightLoopCallbackInterval(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                                int inRelativeToNow, void *inRefcon);

#ifdef __cplusplus
}
#endif
#endif
