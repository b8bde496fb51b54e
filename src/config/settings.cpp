#include "config/settings.h"

#include <span>

#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings_table.h"

Settings settings;

namespace {

using Row = SettingRow<Settings>;

// In the order of the echo; the rows without an echo format are read but not echoed.
constexpr Row kConfigRows[] = {
    {.key = "FrameRate", .field = &Settings::FrameRate, .initial = kDefaultFrameRate,
     .floor = SettingFloor::kNotZero, .fallback = kDefaultFrameRate, .echo = "%f"},
    {.key = "AutoStart", .field = &Settings::AutoStart, .echo = "%d"},
    {.key = "DefaultSetFileName", .field = &Settings::DefaultSetFileName, .echo = "%s"},
    {.key = "HideControlPanel", .field = &Settings::HideControlPanel, .echo = "%d"},
    {.key = "DisplayAircraftID", .field = &Settings::DisplayAircraftID, .echo = "%d"},
    {.key = "AutoLoadSet", .field = &Settings::AutoLoadSet, .echo = "%d"},
    {.key = "FindAirportRange", .field = &Settings::FindAirportRange, .initial = 1.0,
     .floor = SettingFloor::kAboveZero, .fallback = 1.0, .maximum = 5.0, .echo = "%1.2f"},
    {.key = "FindAirportUpdateSeconds", .field = &Settings::FindAirportUpdateSeconds,
     .initial = 1.0, .floor = SettingFloor::kAboveZero, .fallback = 60.0, .echo = "%3.2f"},
    {.key = "ConversionOverwritesExistingFile",
     .field = &Settings::ConversionOverwritesExistingFile, .initial = 1, .echo = "%d"},
    {.key = "ReplayAtRecordedSpeed", .field = &Settings::ReplayAtRecordedSpeed, .echo = "%d"},
    {.key = "AutoLoadDay", .field = &Settings::AutoLoadDay, .echo = "%d"},
    {.key = "DayLabelCallsign", .field = &Settings::DayLabelCallsign, .echo = "%d"},
    {.key = "Extrapolation", .field = &Settings::Extrapolation},
    {.key = "UseLastLoadedSet", .field = DeprecatedSetting{}},
};
constexpr std::span<const Row> kDebugRows = kDebugSettingRows<Settings>;

int ApplyConfigEntry(const SettingsEntry &entry) {
    return ApplySettingsEntry<Settings>(kConfigRows, entry, settings, kSettingsBadConfigKey);
}

int ApplyDebugEntry(const SettingsEntry &entry) {
    return ApplySettingsEntry(kDebugRows, entry, settings, kSettingsBadDebugKey);
}

}  // namespace

void SetDefaultSettings() {
    settings = Settings{};
    SetSettingDefaults<Settings>(kConfigRows, settings);
    SetSettingDefaults(kDebugRows, settings);
}

LogTarget PluginLogTarget() {
    return {plugin_folder_path, "Volantra", "VolantraLog.txt", settings.LogFile, settings.DebugView, settings.DebugViewLevel,
            settings.DebugLoggingLevel};
}

int ParseSettingsFile(const char *folder) {
    char path[kPluginFolderPathSize];
    const int length = std::snprintf(path, sizeof path, "%sVolantra.ini", folder);
    if (length <= 0 || length >= static_cast<int>(sizeof path)) return kSettingsNoFile;
    return ParseSettingsPath(path, ApplyConfigEntry, ApplyDebugEntry);
}

bool LoadSettings() { return LoadSettingsFile(plugin_folder_path, "Volantra.ini", ApplyConfigEntry, ApplyDebugEntry); }

void ShowAircraftNumbers(int32_t shown) { settings.DisplayAircraftID = shown; }

void EchoSettings() {
    LogAlways("Volantra is using the following configuration settings :-");
    EchoSettingRows(kDebugRows, settings);
    EchoSettingRows<Settings>(kConfigRows, settings);
}
