// Features a plug-in can ask for. The stand-in's paths are native and UTF-8 already, so
// native paths only need to be known and remembered.
#include <XPLMPlugin.h>

#include <map>
#include <set>
#include <string>

#include "host/features.h"
#include "host/plugins.h"

namespace xpsim::features {
namespace {

const std::set<std::string> kKnown = {"XPLM_USE_NATIVE_PATHS"};

std::map<XPLMPluginID, std::set<std::string>> &enabled() {
    static std::map<XPLMPluginID, std::set<std::string>> features;
    return features;
}

}  // namespace

void reset() { enabled().clear(); }

}  // namespace xpsim::features

using xpsim::features::kKnown;

int XPLMHasFeature(const char *inFeature) { return inFeature && kKnown.count(inFeature) ? 1 : 0; }

int XPLMIsFeatureEnabled(const char *inFeature) {
    if (!XPLMHasFeature(inFeature)) return 0;
    return xpsim::features::enabled()[xpsim::plugins::current()].count(inFeature) ? 1 : 0;
}

void XPLMEnableFeature(const char *inFeature, int inEnable) {
    if (!XPLMHasFeature(inFeature)) return;
    std::set<std::string> &own = xpsim::features::enabled()[xpsim::plugins::current()];
    if (inEnable) own.insert(inFeature);
    else own.erase(inFeature);
}
