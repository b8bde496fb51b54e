#ifndef XPLMInstance_h
#define XPLMInstance_h
#include "XPLMDefs.h"
#include "XPLMScenery.h"
#ifdef __cplusplus
extern "C" {
#endif

#if defined(XPLM300)
typedef void *XPLMInstanceRef;

/* inDataRefs: a null-terminated list of the datarefs whose values the instance carries. */
XPLM_API XPLMInstanceRef XPLMCreateInstance(XPLMObjectRef inObject, const char **inDataRefs);
XPLM_API void XPLMDestroyInstance(XPLMInstanceRef inInstance);
/* One value per dataref named at creation; from a flight loop, never from a drawing callback. */
XPLM_API void XPLMInstanceSetPosition(XPLMInstanceRef inInstance, const XPLMDrawInfo_t *inNewPosition,
                                      const float *inData);
#endif

#if defined(XPLM420)
typedef struct {
    int structSize;
    double x;
    double y;
    double z;
    float pitch;
    float heading;
    float roll;
} XPLMDrawInfoDouble_t;

XPLM_API void XPLMInstanceSetPositionDouble(XPLMInstanceRef inInstance, const XPLMDrawInfoDouble_t *inNewPosition,
                                            const float *inData);
#endif

#ifdef __cplusplus
}
#endif
#endif
