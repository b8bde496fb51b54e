#ifndef XPLMScenery_h
#define XPLMScenery_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

#if defined(XPLM200)
/* Local metres; degrees, heading clockwise in local coordinates. */
typedef struct {
    int structSize;
    float x;
    float y;
    float z;
    float pitch;
    float heading;
    float roll;
} XPLMDrawInfo_t;

typedef void *XPLMObjectRef;
typedef void (*XPLMObjectLoaded_f)(XPLMObjectRef inObject, void *inRefcon);

/* A path relative to the simulator's folder; null when missing or malformed. */
XPLM_API XPLMObjectRef XPLMLoadObject(const char *inPath);
/* Calls back once loaded, with null on failure. */
XPLM_API void XPLMLoadObjectAsync(const char *inPath, XPLMObjectLoaded_f inCallback, void *inRefcon);
XPLM_API void XPLMUnloadObject(XPLMObjectRef inObject);
#endif

#ifdef __cplusplus
}
#endif
#endif
