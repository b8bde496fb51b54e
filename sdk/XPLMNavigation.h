/*
 * Declares lookup in the simulator's navigation database: a search or a walk yields a reference,
 * and XPLMGetNavAidInfo turns it into details.
 */
#ifndef XPLMNavigation_h
#define XPLMNavigation_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

/* Powers of two, so that a search can take a sum: 2 + 4 = 6 finds NDBs and VORs. */
enum {
    xplm_Nav_Unknown = 0,
    xplm_Nav_Airport = 1,
    xplm_Nav_NDB = 2,
    xplm_Nav_VOR = 4,
    xplm_Nav_ILS = 8,
    xplm_Nav_Localizer = 16,
    xplm_Nav_GlideSlope = 32,
    xplm_Nav_OuterMarker = 64,
    xplm_Nav_MiddleMarker = 128,
    xplm_Nav_InnerMarker = 256,
    xplm_Nav_Fix = 512,
    xplm_Nav_DME = 1024,
    xplm_Nav_LatLon = 2048,
    xplm_Nav_TACAN = 4096
};
typedef int XPLMNavType;

typedef int XPLMNavRef;
/* Ends a walk and marks a failed search; test for it before asking for details. */
#define XPLM_NAV_NOT_FOUND (-1)

XPLM_API XPLMNavRef XPLMGetFirstNavAid(void);
XPLM_API XPLMNavRef XPLMGetNextNavAid(XPLMNavRef inNavAidRef);
XPLM_API XPLMNavRef XPLMFindFirstNavAidOfType(XPLMNavType inType);
XPLM_API XPLMNavRef XPLMFindLastNavAidOfType(XPLMNavType inType);
/* Null arguments drop their criterion. With a latitude and longitude given, the match nearest to
   them is returned. */
XPLM_API XPLMNavRef XPLMFindNavAid(const char *inNameFragment, const char *inIDFragment,
                                   float *inLat, float *inLon, int *inFrequency,
                                   XPLMNavType inType);
XPLM_API void XPLMGetNavAidInfo(XPLMNavRef inRef, XPLMNavType *outType, float *outLatitude,
                                float *outLongitude, float *outHeight, int *outFrequency,
                                float *outHeading, char *outID, char *outName, char *outReg);

#ifdef __cplusplus
}
#endif
#endif
