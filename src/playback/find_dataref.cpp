// In a file of its own, so that a module can take it from the engine without the bindings.
#include <cstdio>

#include "config/log.h"
#include "playback/datarefs.h"

XPLMDataRef FindDataRefLogged(const char *name) {
    const XPLMDataRef ref = XPLMFindDataRef(name);
    if (ref == nullptr) {
        char line[kLogMessageMax + 1];
        std::snprintf(line, sizeof line, "Dataref not found: %s", name);
        LogAtLevel(line, 1);
    }
    return ref;
}
