// Aircraft models, AI and the exclusive access plug-ins ask for.
#include "host/planes.h"

#include <XPLMPlanes.h>

#include <algorithm>
#include <array>
#include <vector>

#include "host/bounded_copy.h"
#include "host/host.h"
#include "host/plugins.h"
#include "host/world.h"

namespace xpsim::planes {
namespace {

// Keeps one shared record of model paths, AI switches, the active count and the plug-in holding
// the planes, and answers both the SDK calls and the host's own queries from it. A plug-in refused
// by XPLMAcquirePlanes waits if it gave a callback, and release() calls those waiting back so that
// they can ask again. Changes to models and count compare the holder with plugins::current(), so
// they work only inside the holder's CallingPlugin scope. reset() must run first: until then the
// model paths are empty.
constexpr int kMaxAircraft = 20;
constexpr const char *kDefaultModel = "Aircraft/Default/Default.acf";

struct Waiting {
    XPLMPluginID plugin;
    XPLMPlanesAvailable_f callback;
    void *refcon;
};

struct State {
    std::array<std::string, kMaxAircraft> models;
    std::array<bool, kMaxAircraft> aiDisabled{};
    int active = kMaxAircraft;
    bool held = false;
    // Meaningful only while held is true: planes acquired outside any plug-in call also record
    // XPLM_NO_PLUGIN_ID here, so the value alone can't tell held from free.
    XPLMPluginID holder = XPLM_NO_PLUGIN_ID;
    std::vector<Waiting> waiting;
};

State &state() {
    static State s;
    return s;
}

// Never above the size of the arrays, so an index checked against it is in range: a configured 0
// gives 1, and 25 gives 20.
int total() { return std::clamp(config().totalAircraft, 1, kMaxAircraft); }

bool callerHoldsPlanes() {
    return state().held && state().holder == plugins::current();
}

void release() {
    State &s = state();
    s.held = false;
    s.holder = XPLM_NO_PLUGIN_ID;
    // The plug-ins that asked in vain hear of it; the first to acquire gets the planes.
    std::vector<Waiting> waiting;
    // A callback may ask for the planes again and be refused, which appends to s.waiting. Looping
    // over a separate list keeps the iteration valid and leaves such a request for the next
    // release.
    waiting.swap(s.waiting);
    for (const Waiting &w : waiting) {
        if (!plugins::enabled(w.plugin)) continue;
        // Makes current() answer the waiting plug-in, so that an acquisition from its callback
        // records the right holder.
        plugins::CallingPlugin calling(w.plugin);
        w.callback(w.refcon);
    }
}

}  // namespace

void reset() {
    State &s = state();
    s = State{};
    s.models.fill(rootFolder() + kDefaultModel);
    s.active = total();
}

}  // namespace xpsim::planes

namespace xpsim::world {

std::string aircraftModel(int index) {
    return index >= 0 && index < planes::kMaxAircraft ? planes::state().models[index] : "";
}

bool aiDisabled(int index) {
    return index >= 0 && index < planes::kMaxAircraft && planes::state().aiDisabled[index];
}

int planesHolder() { return planes::state().held ? planes::state().holder : XPLM_NO_PLUGIN_ID; }

int activeAircraft() { return planes::state().active; }

void releasePlanesHeldBy(XPLMPluginID plugin) {
    // Its own request goes first, otherwise release() below could call back the plug-in that is
    // letting go.
    std::erase_if(planes::state().waiting, [plugin](const planes::Waiting &w) { return w.plugin == plugin; });
    if (planes::state().held && planes::state().holder == plugin) planes::release();
}

}  // namespace xpsim::world

using namespace xpsim::planes;

void XPLMCountAircraft(int *outTotalAircraft, int *outActiveAircraft,
                       XPLMPluginID *outController) {
    if (outTotalAircraft) *outTotalAircraft = total();
    if (outActiveAircraft) *outActiveAircraft = state().active;
    if (outController) *outController = xpsim::world::planesHolder();
}

void XPLMGetNthAircraftModel(int inIndex, char *outFileName, char *outPath) {
    const std::string path = inIndex >= 0 && inIndex < total() ? state().models[inIndex] : "";
    const size_t slash = path.rfind('/');
    xpsim::copyBounded(outFileName, slash == std::string::npos ? path : path.substr(slash + 1), 256);
    xpsim::copyBounded(outPath, path, 512);
}

// inAircraft lists a model per aircraft index, the user's first; the user's own aircraft is
// never replaced and an empty entry leaves that aircraft's model as it is.
int XPLMAcquirePlanes(char **inAircraft, XPLMPlanesAvailable_f inCallback, void *inRefcon) {
    State &s = state();
    const XPLMPluginID caller = xpsim::plugins::current();
    // The holder itself passes this test and gets 1 again, so it can acquire twice to hand over a
    // new model list.
    if (s.held && s.holder != caller) {
        // One request a plug-in: asking again replaces the callback.
        std::erase_if(s.waiting, [caller](const Waiting &w) { return w.plugin == caller; });
        if (inCallback) s.waiting.push_back({caller, inCallback, inRefcon});
        return 0;
    }
    s.held = true;
    s.holder = caller;
    std::erase_if(s.waiting, [caller](const Waiting &w) { return w.plugin == caller; });
    // The list ends at a null entry or after total() aircraft, whichever comes first. With
    // {"x.acf", "a.acf", "", null} only aircraft 1 changes.
    if (inAircraft)
        for (int i = 0; i < total() && inAircraft[i]; ++i)
            if (i > 0 && inAircraft[i][0]) s.models[i] = inAircraft[i];
    return 1;
}

void XPLMReleasePlanes(void) {
    if (callerHoldsPlanes()) release();
}

void XPLMSetActiveAircraftCount(int inCount) {
    if (callerHoldsPlanes()) state().active = std::clamp(inCount, 1, total());
}

void XPLMSetAircraftModel(int inIndex, const char *inAircraftPath) {
    if (callerHoldsPlanes() && inAircraftPath && inIndex >= 1 && inIndex < total())
        state().models[inIndex] = inAircraftPath;
}

// Stays in force until reset(), which alone turns the AI back on.
void XPLMDisableAIForPlane(int inPlaneIndex) {
    if (inPlaneIndex >= 0 && inPlaneIndex < total()) state().aiDisabled[inPlaneIndex] = true;
}
