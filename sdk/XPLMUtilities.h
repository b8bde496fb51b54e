/*
 * Declares general services: paths, versions, directory listing, logging and commands. A command
 * is found or created by name, and the handle then serves to trigger it or to attach handlers.
 */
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
/* A held command sends one begin, continues while it is held, then one end. */
enum {
    xplm_CommandBegin = 0,
    xplm_CommandContinue = 1,
    xplm_CommandEnd = 2
};
typedef int XPLMCommandPhase;
typedef void *XPLMCommandRef;
/* Return 1 to let later handlers and the simulator act on the command, 0 to stop it here. */
typedef int (*XPLMCommandCallback_f)(XPLMCommandRef inCommand, XPLMCommandPhase inPhase,
                                     void *inRefcon);

XPLM_API void XPLMGetSystemPath(char *outSystemPath);
XPLM_API const char *XPLMGetDirectorySeparator(void);
XPLM_API void XPLMGetVersions(int *outXPlaneVersion, int *outXPLMVersion,
                              XPLMHostApplicationID *outHostID);
/* Long listings can be read in pages: advance inFirstReturn by the number returned until the total
   is reached. */
XPLM_API int XPLMGetDirectoryContents(const char *inDirectoryPath, int inFirstReturn,
                                      char *outFileNames, int inFileNameBufSize,
                                      char **outIndices, int inIndexCount,
                                      int *outTotalFiles, int *outReturnedFiles);
/* Splits in place by writing a terminator into the path, so the string must be writable. */
XPLM_API char *XPLMExtractFileAndPath(char *inFullPath);
/* The text goes to the simulator's log file as given; add the newline yourself. */
XPLM_API void XPLMDebugString(const char *inString);
XPLM_API XPLMCommandRef XPLMFindCommand(const char *inName);
XPLM_API XPLMCommandRef XPLMCreateCommand(const char *inName, const char *inDescription);
XPLM_API void XPLMRegisterCommandHandler(XPLMCommandRef inComand, XPLMCommandCallback_f inHandler,
                                         int inBefore, void *inRefcon);
/* The handler, before flag and refcon must match the registration. */
XPLM_API void XPLMUnregisterCommandHandler(XPLMCommandRef inComand,
                                           XPLMCommandCallback_f inHandler, int inBefore,
                                           void *inRefcon);
XPLM_API void XPLMCommandOnce(XPLMCommandRef inCommand);

#ifdef __cplusplus
}
#endif
#endif
