/*
 * Declares drawing callbacks, plug-in windows, and mouse and keyboard input. A plug-in either
 * hooks a drawing phase or creates a window whose callbacks draw it and handle its input. The
 * refcon given at registration or creation comes back in the callbacks, which is how plain C
 * functions reach the plug-in's own state.
 */
#ifndef XPLMDisplay_h
#define XPLMDisplay_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

enum {
#if defined(XPLM_DEPRECATED)
    xplm_Phase_FirstScene = 0,
    xplm_Phase_Terrain = 5,
    xplm_Phase_Airports = 10,
    xplm_Phase_Vectors = 15,
    xplm_Phase_Objects = 20,
    xplm_Phase_Airplanes = 25,
    xplm_Phase_LastScene = 30,
#endif
#if defined(XPLM302)
    /* The newer 3-D phase exists only when the build asks for the 3.02 API or later, while the
       older 3-D phases above need XPLM_DEPRECATED. */
    xplm_Phase_Modern3D = 31,
#endif
    xplm_Phase_FirstCockpit = 35,
    xplm_Phase_Panel = 40,
    xplm_Phase_Gauges = 45,
    xplm_Phase_Window = 50,
    xplm_Phase_LastCockpit = 55
};
typedef int XPLMDrawingPhase;

/* A click arrives as one down, drags while the button is held, then one up. Drags and the up
   follow only when the handler accepted the down. */
enum {
    xplm_MouseDown = 1,
    xplm_MouseDrag = 2,
    xplm_MouseUp = 3
};
typedef int XPLMMouseStatus;

#if defined(XPLM200)
/* Default leaves the choice to the simulator; custom means that the plug-in sets the cursor itself
   through the operating system. */
enum {
    xplm_CursorDefault = 0,
    xplm_CursorHidden = 1,
    xplm_CursorArrow = 2,
    xplm_CursorCustom = 3
};
typedef int XPLMCursorStatus;
#endif

typedef void *XPLMWindowID;

/* In a before-phase call, returning 0 suppresses the simulator's own drawing of that phase and 1
   lets it go on. */
typedef int (*XPLMDrawCallback_f)(XPLMDrawingPhase inPhase, int inIsBefore, void *inRefcon);
typedef void (*XPLMDrawWindow_f)(XPLMWindowID inWindowID, void *inRefcon);
/* When losingFocus is 1 the call reports lost keyboard focus and carries no key to handle. */
typedef void (*XPLMHandleKey_f)(XPLMWindowID inWindowID, char inKey, XPLMKeyFlags inFlags,
                                char inVirtualKey, void *inRefcon, int losingFocus);
/* Return 1 to consume the click, 0 to let it pass to whatever lies behind the window. */
typedef int (*XPLMHandleMouseClick_f)(XPLMWindowID inWindowID, int x, int y,
                                      XPLMMouseStatus inMouse, void *inRefcon);
#if defined(XPLM200)
typedef XPLMCursorStatus (*XPLMHandleCursor_f)(XPLMWindowID inWindowID, int x, int y,
                                               void *inRefcon);
/* The wheel argument is 0 for the vertical axis and 1 for the horizontal one. */
typedef int (*XPLMHandleMouseWheel_f)(XPLMWindowID inWindowID, int x, int y, int wheel,
                                      int clicks, void *inRefcon);
#endif

XPLM_API int XPLMRegisterDrawCallback(XPLMDrawCallback_f inCallback, XPLMDrawingPhase inPhase,
                                      int inWantsBefore, void *inRefcon);
/* Must repeat the callback, phase, before flag and refcon of the registration, as together they
   identify it. */
XPLM_API int XPLMUnregisterDrawCallback(XPLMDrawCallback_f inCallback, XPLMDrawingPhase inPhase,
                                        int inWantsBefore, void *inRefcon);

/* Coordinates grow upwards from the lower left, so top is greater than bottom: a window 100 high
   with its bottom at 200 has its top at 300. */
XPLM_API XPLMWindowID XPLMCreateWindow(int inLeft, int inTop, int inRight, int inBottom,
                                       int inIsVisible, XPLMDrawWindow_f inDrawCallback,
                                       XPLMHandleKey_f inKeyCallback,
                                       XPLMHandleMouseClick_f inMouseCallback, void *inRefcon);
XPLM_API void XPLMDestroyWindow(XPLMWindowID inWindowID);
XPLM_API void XPLMGetScreenSize(int *outWidth, int *outHeight);
XPLM_API void XPLMGetMouseLocation(int *outX, int *outY);
XPLM_API void XPLMGetWindowGeometry(XPLMWindowID inWindowID, int *outLeft, int *outTop,
                                    int *outRight, int *outBottom);
XPLM_API void XPLMSetWindowGeometry(XPLMWindowID inWindowID, int inLeft, int inTop, int inRight,
                                    int inBottom);
XPLM_API int XPLMGetWindowIsVisible(XPLMWindowID inWindowID);
XPLM_API void XPLMSetWindowIsVisible(XPLMWindowID inWindowID, int inIsVisible);
XPLM_API void *XPLMGetWindowRefCon(XPLMWindowID inWindowID);
XPLM_API void XPLMSetWindowRefCon(XPLMWindowID inWindowID, void *inRefcon);
/* A null window gives the keyboard back to the simulator. */
XPLM_API void XPLMTakeKeyboardFocus(XPLMWindowID inWindow);
XPLM_API void XPLMBringWindowToFront(XPLMWindowID inWindow);
XPLM_API int XPLMIsWindowInFront(XPLMWindowID inWindow);

#ifdef __cplusplus
}
#endif
#endif
