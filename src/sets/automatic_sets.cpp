/*
 * Turns the automatic settings and the nearest airport into loaded sets. NearestAirportChanged
 * refreshes the current airport, and LoadAirportSet builds its path from that, so they belong in
 * this order. Both loaders first read a file into the set table and call ApplySetTable only when
 * that worked.
 */
#include "sets/automatic_sets.h"

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "tracks/file_names.h"

namespace {

constexpr int kSetPathSize = kPluginFolderPathSize + kAirportTextSize + 8;

// The airport of the last look.
char previous_airport[kAirportTextSize] = {};

}  // namespace

void TakeAutomaticModesFromSettings() {
    auto_load_active = settings.AutoLoadSet;
    if (settings.AutoLoadSet != 0) settings.AutoStart = 0;
}

void ResumeAutoLoad() { auto_load_active = settings.AutoLoadSet; }

void SuspendAutoLoad() {
    auto_load_active = 0;
    ClearCurrentAirport();
}

void SwitchAutoLoad(int32_t on) {
    settings.AutoLoadSet = on;
    auto_load_active = on;
    if (on != 0) ClearCurrentAirport();
}

void LoadDefaultSet() {
    // The settings file is outside input like any typed name: it must not leave the folder.
    char path[kSetPathSize];
    // The order matters: the name is checked before a path is built from it, and path is filled
    // before LoadSetFile reads it.
    if (AcceptRelativeName(settings.DefaultSetFileName, kSettingsTextSize - 1) &&
        BuildFolderPath(plugin_folder_path, settings.DefaultSetFileName, path, sizeof path) &&
        LoadSetFile(path) == 1) {
        LogFormatted(3, "Auto Start :: Set Loaded :- %s", path);
        ApplySetTable(SetCaller::AutoStart);
    }
}

bool NearestAirportChanged() {
    // Must come before the search, which overwrites current_airport. When no airport is found the
    // identifier stays as it was, so the result is false.
    CopyBounded(previous_airport, current_airport);
    FindNearestAirport();
    return std::strcmp(current_airport, previous_airport) != 0;
}

bool LoadAirportSet() {
    char path[kSetPathSize];
    // The parts are joined without a separator, so plugin_folder_path has to end in one.
    std::snprintf(path, sizeof path, "%s%s.vls", plugin_folder_path, current_airport);
    if (ReadAutoLoadSetFile(path) != 1) return false;
    LogFormatted(3, "Auto Load Set :: Set Loaded :- %s", path);
    ApplySetTable(SetCaller::AutoLoad);
    return true;
}
