// Which plug-in the host is calling into: registrations remember it and acquisition asks it.
#pragma once
#include <XPLMDefs.h>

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

}  // namespace xpsim::plugins
