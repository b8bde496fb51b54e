// The plug-in the host is calling into, and what it knows of each plug-in.
#include "host/plugins.h"

#include <XPLMPlugin.h>

#include <map>

#include "host/bounded_copy.h"

namespace xpsim::plugins {
namespace {

// Tracks which plug-in the host is calling into and keeps a table of identities and enabled flags
// by plug-in id. CallingPlugin scopes set the current id around each callback, and the SDK queries
// read the same two pieces of state.
constexpr int kInfoSize = 256;

struct Known {
    Identity identity;
    bool enabled = false;
};

XPLMPluginID calling = XPLM_NO_PLUGIN_ID;

std::map<XPLMPluginID, Known> &known() {
    static std::map<XPLMPluginID, Known> plugins;
    return plugins;
}

}  // namespace

XPLMPluginID current() { return calling; }

// Scopes nest: if plug-in 1's callback leads to a call into plug-in 2, current() answers 2 inside
// and 1 again afterwards.
CallingPlugin::CallingPlugin(XPLMPluginID id) : previous_(calling) { calling = id; }

CallingPlugin::~CallingPlugin() { calling = previous_; }

// Starts disabled, also when the id was known before: setEnabled() has to follow.
void add(XPLMPluginID id, const Identity &identity) { known()[id] = {identity, false}; }

void setIdentity(XPLMPluginID id, const Identity &identity) {
    // An unknown id is ignored, not inserted: a new entry would start disabled, while an id
    // without one counts as enabled.
    if (auto it = known().find(id); it != known().end()) it->second.identity = identity;
}

void remove(XPLMPluginID id) { known().erase(id); }

void setEnabled(XPLMPluginID id, bool enabled) {
    if (auto it = known().find(id); it != known().end()) it->second.enabled = enabled;
}

bool enabled(XPLMPluginID id) {
    const auto it = known().find(id);
    return it == known().end() || it->second.enabled;
}

void reset() { known().clear(); }

}  // namespace xpsim::plugins

using namespace xpsim::plugins;

XPLMPluginID XPLMGetMyID(void) { return current(); }

void XPLMGetPluginInfo(XPLMPluginID inPlugin, char *outName, char *outFilePath, char *outSignature,
                       char *outDescription) {
    const auto it = known().find(inPlugin);
    const Identity none;
    // An unknown id answers with empty strings, so the caller's buffers are still written.
    const Identity &identity = it == known().end() ? none : it->second.identity;
    if (outName) xpsim::copyBounded(outName, identity.name, kInfoSize);
    if (outFilePath) xpsim::copyBounded(outFilePath, identity.path, kInfoSize);
    if (outSignature) xpsim::copyBounded(outSignature, identity.signature, kInfoSize);
    if (outDescription) xpsim::copyBounded(outDescription, identity.description, kInfoSize);
}

XPLMPluginID XPLMFindPluginBySignature(const char *inSignature) {
    if (!inSignature) return XPLM_NO_PLUGIN_ID;
    // The map runs in id order, so of two plug-ins with the same signature the lowest id is found.
    for (const auto &[id, plugin] : known())
        if (plugin.identity.signature == inSignature) return id;
    return XPLM_NO_PLUGIN_ID;
}
