// Flight loops on the fixed-step sim clock.
#include "host/processing.h"

#include <XPLMProcessing.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/host.h"
#include "host/objects.h"
#include "host/plugins.h"

namespace xpsim::processing {
namespace {

// Answers are floats: a deadline missed by less than this counts as reached, so that an
// answer of 1/60 s runs every frame at 60 frames per second instead of every other one.
constexpr double kTimeSlack = 1e-5;

struct FlightLoop {
    XPLMFlightLoop_f callback;
    void *refcon;
    XPLMPluginID owner;
    bool active = false;
    bool byCycles = false;  // the next call is counted in flight loops, not seconds
    double dueTime = 0;
    int dueCycle = 0;
    double lastCallTime;    // registration time until the first call
    int lastCallCycle;
    bool removed = false;
};

struct State {
    std::vector<std::unique_ptr<FlightLoop>> loops;
    bool running = false;   // inside runFlightLoops: removal only marks
    double lastPassTime = 0;
};

State &state() {
    static State s;
    return s;
}

// Sets when the loop runs next: the interval encoding of registrations and answers, counted
// from the given time and cycle.
void schedule(FlightLoop &loop, float interval, double fromTime, int fromCycle) {
    loop.active = interval != 0.0f;
    loop.byCycles = interval < 0.0f;
    if (loop.byCycles)
        loop.dueCycle = fromCycle + std::max(1, static_cast<int>(std::lround(-interval)));
    else
        loop.dueTime = fromTime + interval;
}

bool isDue(const FlightLoop &loop, double now, int cycle) {
    if (!loop.active || loop.removed) return false;
    return loop.byCycles ? cycle >= loop.dueCycle : now + kTimeSlack >= loop.dueTime;
}

void sweepRemoved() {
    auto &loops = state().loops;
    loops.erase(std::remove_if(loops.begin(), loops.end(), [](const auto &l) { return l->removed; }),
                loops.end());
}

FlightLoop *find(XPLMFlightLoop_f callback, void *refcon) {
    for (auto &loop : state().loops)
        if (!loop->removed && loop->callback == callback && loop->refcon == refcon) return loop.get();
    return nullptr;
}

}  // namespace

void runFlightLoops() {
    objects::completeLoads();
    State &s = state();
    const double now = simTime();
    const int cycle = frameNumber();
    const float sinceLastPass = static_cast<float>(now - s.lastPassTime);
    s.lastPassTime = now;
    s.running = true;
    // Loops registered by a callback wait for the next pass.
    const size_t count = s.loops.size();
    for (size_t i = 0; i < count; ++i) {
        FlightLoop &loop = *s.loops[i];
        // A disabled plug-in's loop waits, due, until it is enabled again.
        if (!isDue(loop, now, cycle) || !plugins::enabled(loop.owner)) continue;
        const float sinceLastCall = static_cast<float>(now - loop.lastCallTime);
        loop.lastCallTime = now;
        loop.lastCallCycle = cycle;
        float answer;
        {
            plugins::CallingPlugin calling(loop.owner);
            answer = loop.callback(sinceLastCall, sinceLastPass, cycle, loop.refcon);
        }
        if (!loop.removed) schedule(loop, answer, now, cycle);
    }
    s.running = false;
    sweepRemoved();
}

void reset() {
    state() = State{};
}

}  // namespace xpsim::processing

using namespace xpsim::processing;

float XPLMGetElapsedTime(void) { return static_cast<float>(xpsim::simTime()); }

int XPLMGetCycleNumber(void) { return xpsim::frameNumber(); }

void XPLMRegisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                    void *inRefcon) {
    if (!inFlightLoop) return;
    const double now = xpsim::simTime();
    const int cycle = xpsim::frameNumber();
    auto loop = std::make_unique<FlightLoop>(FlightLoop{.callback = inFlightLoop,
                                                        .refcon = inRefcon,
                                                        .owner = xpsim::plugins::current(),
                                                        .lastCallTime = now,
                                                        .lastCallCycle = cycle});
    schedule(*loop, inInterval, now, cycle);
    state().loops.push_back(std::move(loop));
}

void XPLMUnregisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, void *inRefcon) {
    FlightLoop *loop = find(inFlightLoop, inRefcon);
    if (!loop) return;
    loop->removed = true;
    if (!state().running) sweepRemoved();
}

void XPLMSetFlightLoopCallbackInterval(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                       int inRelativeToNow, void *inRefcon) {
    FlightLoop *loop = find(inFlightLoop, inRefcon);
    if (!loop) return;
    if (inRelativeToNow)
        schedule(*loop, inInterval, xpsim::simTime(), xpsim::frameNumber());
    else
        schedule(*loop, inInterval, loop->lastCallTime, loop->lastCallCycle);
}
