// In a file of its own, so that a module can take it from the engine without the bindings.
#include "config/log.h"
#include "playback/datarefs.h"

XPLMDataRef FindDataRefLogged(const char *name) {
    const XPLMDataRef ref = XPLMFindDataRef(name);
    if (ref == nullptr) LogFormatted(1, "Dataref not found: %s", name);
    return ref;
}
