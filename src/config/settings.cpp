/*
 * Fills the one global settings object from Volantra.ini and writes it out to the log. Two tables
 * of rows, one for each section, drive the defaults, the reading and the echo, while
 * AircraftOutput and CSLFolders are handled by hand beside them. A key the file leaves out keeps
 * what settings already holds, so SetDefaultSettings has to run before LoadSettings or
 * ParseSettingsFile. Entries take effect one by one, so those before an invalid key stay applied.
 */
#include "config/settings.h"

#include <cstring>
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
// A span rather than the array itself lets the templates deduce Settings; calls that pass
// kConfigRows, an array, must name it.
constexpr std::span<const Row> kDebugRows = kDebugSettingRows<Settings>;

// A word, not a number: what the table's rows do not read.
void ApplyAircraftOutput(const SettingsEntry &entry) {
    const char *value = SettingsText(entry);
    // Only the first nine characters are compared, so text after the word is ignored; case counts.
    if (std::strncmp(value, "instances", 9) == 0) {
        settings.AircraftOutput = kOutputInstances;
    } else {
        if (std::strncmp(value, "multiplayer", 11) != 0)
            LogSettingsComplaint(entry.key, "is neither multiplayer nor instances: multiplayer");
        settings.AircraftOutput = kOutputMultiplayer;
    }
}

// A second CSLFolders line adds its folders to the first one's.
void AddCslFolders(const SettingsEntry &entry) {
    const size_t used = std::strlen(settings.CSLFolders);
    const int written = std::snprintf(settings.CSLFolders + used, sizeof settings.CSLFolders - used, "%s%s",
                                      used > 0 ? "|" : "", SettingsText(entry));
    // snprintf returns the length it wanted, without the end character, so a result equal to the
    // room left is already cut. With 1000 of the 1024 bytes used, 23 more characters fit and 24 do
    // not.
    if (written < 0 || static_cast<size_t>(written) >= sizeof settings.CSLFolders - used) {
        // Ends the text where it stood before, since a cut path would name a wrong folder.
        settings.CSLFolders[used] = '\0';
        LogSettingsComplaint(entry.key, "is too long: its folders are left out");
    }
}

int ApplyConfigEntry(const SettingsEntry &entry) {
    // The two keys without a row must be caught here, as the table would reject them and reading
    // would stop. Their handlers return nothing: a bad value is logged, yet the entry counts as
    // applied.
    if (IsSettingsKey(entry, "AircraftOutput")) {
        ApplyAircraftOutput(entry);
        return 0;
    }
    if (IsSettingsKey(entry, "CSLFolders")) {
        AddCslFolders(entry);
        return 0;
    }
    return ApplySettingsEntry<Settings>(kConfigRows, entry, settings, kSettingsBadConfigKey);
}

int ApplyDebugEntry(const SettingsEntry &entry) {
    return ApplySettingsEntry(kDebugRows, entry, settings, kSettingsBadDebugKey);
}

}  // namespace

void SetDefaultSettings() {
    // Clears AircraftOutput and CSLFolders too, which no row resets; otherwise a second load would
    // append its folders to the old ones.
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
    // A path that does not fit is reported as a missing file instead of opening a shortened name.
    if (length <= 0 || length >= static_cast<int>(sizeof path)) return kSettingsNoFile;
    return ParseSettingsPath(path, ApplyConfigEntry, ApplyDebugEntry);
}

bool LoadSettings() { return LoadSettingsFile(plugin_folder_path, "Volantra.ini", ApplyConfigEntry, ApplyDebugEntry); }

void ShowAircraftNumbers(int32_t shown) { settings.DisplayAircraftID = shown; }

void EchoSettings() {
    LogAlways("Volantra is using the following configuration settings :-");
    EchoSettingRows(kDebugRows, settings);
    EchoSettingRows<Settings>(kConfigRows, settings);
    // The multiplayer output echoes as it always has.
    if (settings.AircraftOutput == kOutputInstances) {
        LogAlways("AircraftOutput = instances");
        LogAlwaysFormatted("CSLFolders = %s", settings.CSLFolders);
    }
}
