/*
 * Decides at registration where extrapolation and the aircraft labels run, and keeps the decision
 * so that unregistering removes what was registered. The labels follow the renderer alone, while
 * extrapolation also moves to the flight loop when instance output is on. The per-frame hook is
 * registered apart from the drawing callbacks, and asks ExtrapolatesEveryFrame whether the pass
 * falls to it.
 */
#include "shell/scene_callbacks.h"

#include <XPLMDataAccess.h>
#include <XPLMDisplay.h>
#include <XPLMProcessing.h>

#include "config/log.h"
#include "playback/callback_guard.h"
#include "playback/instance_output.h"
#include "shell/callbacks.h"
#include "widgets/aircraft_labels.h"
#include "widgets/scene_view.h"

namespace {

bool modern_renderer = false;
bool extrapolation_registered = false;
// Extrapolation runs from the per-frame hook instead of the airplanes phase.
bool extrapolate_every_frame = false;

constexpr auto kExtrapolation = Guard<"ExtrapolationCallback", ExtrapolationCallback, 1>;
constexpr auto kLabels = Guard<"DrawAircraftLabels", DrawAircraftLabels, 1>;
constexpr auto kLabelsOverScene = Guard<"DrawAircraftLabelsOverScene", DrawAircraftLabelsOverScene, 1>;

// Before 11.50 the dataref does not exist: always the legacy renderer then.
bool ReadModernDriver() {
    const XPLMDataRef driver = XPLMFindDataRef("sim/graphics/view/using_modern_driver");
    return driver != nullptr && XPLMGetDatai(driver) != 0;
}

// The guard's answer after a fault is the int -1, equal to kEveryFrame; a negative answer counts
// frames, so the hook is still called on the next one.
constexpr auto kEveryFrameHook = Guard<"EveryFrame", EveryFrame, static_cast<int>(kEveryFrame)>;

}  // namespace

bool ExtrapolatesEveryFrame() { return extrapolate_every_frame; }

void RegisterDrawingCallbacks(bool extrapolation) {
    modern_renderer = ReadModernDriver();
    LogAtLevel(modern_renderer ? "Modern renderer: aircraft labels drawn in the window phase"
                               : "OpenGL renderer: aircraft labels drawn in the airplanes phase",
               1);
    // Instances are placed from a flight loop, so their frames move there too.
    const bool from_flight_loop = modern_renderer || InstanceOutputOn();
    // At most one of the two becomes true. With extrapolation asked for under OpenGL, instance
    // output on gives false and true, and instance output off gives true and false; with
    // extrapolation not asked for, both are false.
    extrapolation_registered = extrapolation && !from_flight_loop;
    extrapolate_every_frame = extrapolation && from_flight_loop;
    if (extrapolation_registered) XPLMRegisterDrawCallback(kExtrapolation, xplm_Phase_Airplanes, 0, nullptr);
    if (modern_renderer) {
        BindSceneView();
        XPLMRegisterDrawCallback(kLabelsOverScene, xplm_Phase_Window, 0, nullptr);
    } else {
        XPLMRegisterDrawCallback(kLabels, xplm_Phase_Airplanes, 0, nullptr);
    }
}

void UnregisterDrawingCallbacks() {
    // The simulator finds a callback by function, phase, before flag and reference together, so
    // these must equal the ones registered.
    if (extrapolation_registered) XPLMUnregisterDrawCallback(kExtrapolation, xplm_Phase_Airplanes, 0, nullptr);
    extrapolation_registered = false;
    extrapolate_every_frame = false;
    // Uses the stored renderer rather than reading the dataref again, so the label callback
    // removed is the one that was added.
    if (modern_renderer) {
        XPLMUnregisterDrawCallback(kLabelsOverScene, xplm_Phase_Window, 0, nullptr);
    } else {
        XPLMUnregisterDrawCallback(kLabels, xplm_Phase_Airplanes, 0, nullptr);
    }
}

void RegisterEveryFrame() { XPLMRegisterFlightLoopCallback(kEveryFrameHook, kEveryFrame, nullptr); }

void UnregisterEveryFrame() { XPLMUnregisterFlightLoopCallback(kEveryFrameHook, nullptr); }
