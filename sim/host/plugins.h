// The plug-ins the host knows: which one it is calling into, their identities and whether
// they are enabled. Registrations remember the calling plug-in and acquisition asks it.
#pragma once
#include <XPLMDefs.h>
#include <string>

namespace xpsim::plugins {

XPLMPluginID current();
// Sets the current plug-in for the life of the scope.
class CallingPlugin {
public:
    explicit CallingPlugin(XPLMPluginID id);
    ~CallingPlugin();
    CallingPlugin(const CallingPlugin &) = delete;
    CallingPlugin &operator=(const CallingPlugin &) = delete;

private:
    XPLMPluginID previous_;
};

// What XPLMGetPluginInfo answers; path is the absolute path of the module file.
struct Identity {
    std::string path, name, signature, description;
};
void add(XPLMPluginID id, const Identity &identity);
void setIdentity(XPLMPluginID id, const Identity &identity);
void remove(XPLMPluginID id);
// The simulator calls nothing but XPluginEnable and XPluginStop of a disabled plug-in. A
// plug-in the host was not told about (one started in-process by a test) counts as enabled.
void setEnabled(XPLMPluginID id, bool enabled);
bool enabled(XPLMPluginID id);
void reset();  // forgets every plug-in

}  // namespace xpsim::plugins
