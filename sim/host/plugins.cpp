// The plug-in the host is calling into.
#include "host/plugins.h"

namespace xpsim::plugins {
namespace {

XPLMPluginID calling = XPLM_NO_PLUGIN_ID;

}  // namespace

XPLMPluginID current() { return calling; }

CallingPlugin::CallingPlugin(XPLMPluginID id) : previous_(calling) { calling = id; }

CallingPlugin::~CallingPlugin() { calling = previous_; }

}  // namespace xpsim::plugins
