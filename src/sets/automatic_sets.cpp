#include "sets/automatic_sets.h"

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/day_traffic.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "tracks/file_names.h"

namespace {

constexpr int kSetPathSize = kPluginFolderPathSize + kAirportTextSize + 8;

// The airport of the last look, and whether one was in range.
char previous_airport[kAirportTextSize] = {};
bool airport_in_range = false;
// The airport whose day file day traffic was last started for; empty for none.
char day_airport[kAirportTextSize] = {};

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
    if (AcceptRelativeName(settings.DefaultSetFileName, kSettingsTextSize - 1) &&
        BuildFolderPath(plugin_folder_path, settings.DefaultSetFileName, path, sizeof path) &&
        LoadSetFile(path) == 1) {
        LogFormatted(3, "Auto Start :: Set Loaded :- %s", path);
        ApplySetTable(SetCaller::AutoStart);
    }
}

bool NearestAirportChanged() {
    CopyBounded(previous_airport, current_airport);
    airport_in_range = FindNearestAirport() == 1;
    return std::strcmp(current_airport, previous_airport) != 0;
}

void FollowAirportDay() {
    if (!airport_in_range) {
        if (day_airport[0] != '\0') StopDayTraffic();
        day_airport[0] = '\0';
        return;
    }
    if (std::strcmp(day_airport, current_airport) == 0) return;
    StopDayTraffic();
    CopyBounded(day_airport, current_airport);
    char name[kAirportTextSize];
    if (NewestDayFile(plugin_folder_path, current_airport, name, sizeof name) == 1 && StartDayTraffic(name) == 1)
        LogFormatted(2, "Auto Load Day For %s", current_airport);
}

bool LoadAirportSet() {
    char path[kSetPathSize];
    std::snprintf(path, sizeof path, "%s%s.vls", plugin_folder_path, current_airport);
    if (ReadAutoLoadSetFile(path) != 1) return false;
    LogFormatted(3, "Auto Load Set :: Set Loaded :- %s", path);
    ApplySetTable(SetCaller::AutoLoad);
    return true;
}
