#ifndef XPLMUtilities_h
#define XPLMUtilities_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

enum {
    xplm_Host_Unknown = 0,
    xplm_Host_XPlane = 1
};
typedef int XPLMHostApplicationID;

XPLM_API void XPLMGetSystemPath(char *outSystemPath);
XPLM_API const char *XPLMGetDirectorySeparator(void);
XPLM_API void XPLMGetVersions(int *outXPlaneVersion, int *outXPLMVersion,
                              XPLMHostApplicationID *outHostID);
XPLM_API int XPLMGetDirectoryContents(const char *inDirectoryPath, int inFirstReturn,
                                      char *outFileNames, int inFileNameBufSize,
                                      char **outIndices, int inIndexCount,
                                      int *outTotalFiles, int *outReturnedFiles);
XPLM_API char *XPLMExtractFileAndPath(char *inFullPath);
XPLM_API void XPLMDebugString(const char *inString);

#ifdef __cplusplus
}
#endif
#endif
