#include "host_control.h"

#include <optional>

#include "host/commands.h"
#include "host/host.h"
#include "host/plugins.h"
#include "host/processing.h"
#include "render/render.h"

namespace {

std::optional<xpsim::plugins::CallingPlugin> calling;

}  // namespace

extern "C" __declspec(dllexport) void XPSimBeginRun(const char *root) {
    calling.reset();
    xpsim::config().root = root != nullptr ? root : "";
    xpsim::resetHost();
    xpsim::render::init();
}

extern "C" __declspec(dllexport) void XPSimSetCallingPlugin(int id) {
    // The previous caller ends before the next begins, and a negative id leaves none.
    calling.reset();
    if (id >= 0) calling.emplace(id);
}

// Zero or a negative count runs nothing.
extern "C" __declspec(dllexport) void XPSimRunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        xpsim::advanceClock();
        xpsim::processing::runFlightLoops();
        xpsim::render::drawFrame();
    }
}

extern "C" __declspec(dllexport) bool XPSimRunCommand(const char *name) {
    return name != nullptr && xpsim::commands::invoke(name);
}
