/*
 * Tracks whether this plug-in holds the multiplayer aircraft, waits for them or has handed them
 * back for a disable. A refused request leaves a callback with the simulator, which repeats the
 * request and then sets the slots' models. The flags decide whether the aircraft may be written.
 */
#include "playback/plane_access.h"

#include <XPLMPlanes.h>
#include <XPLMPlugin.h>

#include <cstdio>

#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "playback/callback_guard.h"
#include "playback/datarefs.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"

namespace {

bool planes_held = false;
// Refused and told the user; the availability callback is pending.
bool waiting_for_planes = false;
// What a disable handed back, for the enable.
bool take_back_on_enable = false;
int32_t playing_at_disable = 0;

XPLMPluginID PlanesController() {
    int total = 0;
    int active = 0;
    XPLMPluginID controller = XPLM_NO_PLUGIN_ID;
    XPLMCountAircraft(&total, &active, &controller);
    return controller;
}

void ReportHolder() {
    char name[256] = "";
    // The name stays empty when the plug-in information gives none, and a general phrase then
    // takes its place.
    XPLMGetPluginInfo(PlanesController(), name, nullptr, nullptr, nullptr);
    name[sizeof name - 1] = '\0';
    if (name[0] == '\0') std::snprintf(name, sizeof name, "another plug-in");
    LogFormatted(1, "Aircraft held by the plug-in %s: Volantra waits until it lets go", name);
    char line[kLogMessageMax + 1];
    std::snprintf(line, sizeof line, "Aircraft held by %s", name);
    ReportMessage(kInfoTitle, line, "Playback reaches them when it lets go");
}

// The models of every slot that holds a track, for the aircraft of the same number.
void SetLoadedModels() {
    for (int32_t slot = 1; slot < slot_count && slot < kSlotArraySize; ++slot) {
        if (slots[slot].track_records.empty() || slots[slot].slot_aircraft_path[0] == '\0') continue;
        if (AircraftModelDiffers(slot, slots[slot].slot_aircraft_path) != 0)
            XPLMSetAircraftModel(slot, slots[slot].slot_aircraft_path);
    }
}

// Asks again for the aircraft the slots play on; with them, the models and the plane paths.
void TakePlanesForLoadedSlots() {
    // All entries are null, so the request names no models; SetLoadedModels sets them once the
    // aircraft are held.
    char *model_table[kSlotArraySize + 1] = {};
    if (AcquirePlanes(model_table) == 0) return;
    SetLoadedModels();
    TakeMultiplayerAircraft();
}

void PlanesAvailable(void *) {
    // Cleared before asking again, so another refusal reports its holder anew.
    waiting_for_planes = false;
    // A "Quit" since the refusal ended the run that wanted them.
    if (!windows_built) return;
    LogAtLevel("Aircraft free again: Volantra takes them", 1);
    TakePlanesForLoadedSlots();
}

}  // namespace

int32_t AcquirePlanes(char **model_table) {
    if (XPLMAcquirePlanes(model_table, Guard<"PlanesAvailable", PlanesAvailable>, nullptr) != 0) {
        planes_held = true;
        waiting_for_planes = false;
        return 1;
    }
    planes_held = false;
    // Repeated refusals during one wait are reported only once.
    if (!waiting_for_planes) ReportHolder();
    waiting_for_planes = true;
    return 0;
}

void ReleasePlanes() {
    XPLMReleasePlanes();
    planes_held = false;
    waiting_for_planes = false;
}

// Without a held or pending request the simulator is asked who controls the aircraft; nobody or
// this plug-in will do.
bool AircraftWritable() {
    if (waiting_for_planes) return false;
    if (planes_held) return true;
    const XPLMPluginID controller = PlanesController();
    return controller == XPLM_NO_PLUGIN_ID || controller == XPLMGetMyID();
}

void ResetPlaneAccess() {
    planes_held = false;
    waiting_for_planes = false;
    take_back_on_enable = false;
    playing_at_disable = 0;
}

void GiveUpPlanesForDisable() {
    playing_at_disable = playing;
    playing = 0;
    // Must be read before ReleasePlanes clears both flags. A pending wait counts too, so the
    // enable asks again.
    take_back_on_enable = planes_held || waiting_for_planes;
    if (windows_built) ClearPlanePathOverride();
    ReleasePlanes();
}

void TakeBackPlanesAfterEnable() {
    if (windows_built) {
        if (take_back_on_enable)
            TakePlanesForLoadedSlots();
        else
            TakeMultiplayerAircraft();
    }
    take_back_on_enable = false;
    // Restored last, after the aircraft have been asked for.
    playing = playing_at_disable;
    playing_at_disable = 0;
}
