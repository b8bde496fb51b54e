#ifndef XPLMPlugin_h
#define XPLMPlugin_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

XPLM_API XPLMPluginID XPLMGetMyID(void);
/* Each out pointer may be NULL, else holds at least 256 bytes; outFilePath is the absolute
   path of the plug-in's module file. */
XPLM_API void XPLMGetPluginInfo(XPLMPluginID inPlugin, char *outName, char *outFilePath,
                                char *outSignature, char *outDescription);
/* XPLM_NO_PLUGIN_ID when no plug-in has the signature. */
XPLM_API XPLMPluginID XPLMFindPluginBySignature(const char *inSignature);

#ifdef __cplusplus
}
#endif
#endif
