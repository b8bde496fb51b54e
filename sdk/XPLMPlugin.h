#ifndef XPLMPlugin_h
#define XPLMPlugin_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

/* Messages the simulator sends to XPluginReceiveMessage. */
#define XPLM_MSG_PLANE_CRASHED 101
#define XPLM_MSG_PLANE_LOADED 102
#define XPLM_MSG_AIRPORT_LOADED 103
#define XPLM_MSG_SCENERY_LOADED 104
#define XPLM_MSG_AIRPLANE_COUNT_CHANGED 105
#define XPLM_MSG_PLANE_UNLOADED 106
#define XPLM_MSG_WILL_WRITE_PREFS 107
#define XPLM_MSG_LIVERY_LOADED 108
#define XPLM_MSG_ENTERED_VR 109
#define XPLM_MSG_EXITING_VR 110
#define XPLM_MSG_RELEASE_PLANES 111

XPLM_API XPLMPluginID XPLMGetMyID(void);
/* Each out pointer may be NULL, else holds at least 256 bytes; outFilePath is the absolute
   path of the plug-in's module file. */
XPLM_API void XPLMGetPluginInfo(XPLMPluginID inPlugin, char *outName, char *outFilePath,
                                char *outSignature, char *outDescription);
/* XPLM_NO_PLUGIN_ID when no plug-in has the signature. */
XPLM_API XPLMPluginID XPLMFindPluginBySignature(const char *inSignature);

/* Features are named strings; "XPLM_USE_NATIVE_PATHS" makes every path in and out of the
   SDK native and UTF-8. */
XPLM_API int XPLMHasFeature(const char *inFeature);
XPLM_API int XPLMIsFeatureEnabled(const char *inFeature);
XPLM_API void XPLMEnableFeature(const char *inFeature, int inEnable);

#ifdef __cplusplus
}
#endif
#endif
