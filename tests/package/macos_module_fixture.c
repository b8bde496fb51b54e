/* A small Mac module for the table checks: the five entry points, calling into the SDK (looked
   up at load) and libSystem, with a sixth export, a call outside the SDK or its own source
   file's name on request. */
#include <string.h>

#define ENTRY __attribute__((visibility("default")))

void XPLMDebugString(const char *line);
#ifdef STRAY_SYMBOL
void XPLMNotInTheSdk(void);
#endif

static char name[256];

ENTRY int XPluginStart(char *out_name, char *out_signature, char *out_description) {
    strcpy(out_name, "Fixture");
    strcpy(out_signature, "fixture");
    strcpy(out_description, "Fixture");
    strncpy(name, out_name, sizeof name - 1);
    XPLMDebugString(name);
#ifdef STRAY_SYMBOL
    XPLMNotInTheSdk();
#endif
#ifdef BUILD_PATH
    XPLMDebugString(__FILE__);
#endif
    return (int)strlen(name);
}
ENTRY void XPluginStop(void) {}
ENTRY int XPluginEnable(void) { return 1; }
ENTRY void XPluginDisable(void) {}
ENTRY void XPluginReceiveMessage(int from, int message, void *parameter) {
    (void)from;
    (void)message;
    (void)parameter;
}
#ifdef EXTRA_EXPORT
ENTRY int XPluginExtra(void) { return 2; }
#endif
