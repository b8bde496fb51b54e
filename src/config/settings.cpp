#include "config/settings.h"

#include <cmath>
#include <cstring>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/number_text.h"
#include "config/plugin_state.h"

Settings settings;

namespace {

constexpr float kMaxFindAirportRange = 5.0f;

void ApplyAircraftOutput(const SettingsEntry &entry) {
    const char *value = SettingsText(entry);
    if (std::strncmp(value, "instances", 9) == 0) {
        settings.AircraftOutput = kOutputInstances;
    } else {
        if (std::strncmp(value, "multiplayer", 11) != 0) LogSettingsComplaint(entry.key, "is neither multiplayer nor instances: multiplayer");
        settings.AircraftOutput = kOutputMultiplayer;
    }
}

// A second CSLFolders line adds its folders to the first one's.
void AddCslFolders(const SettingsEntry &entry) {
    const size_t used = std::strlen(settings.CSLFolders);
    const char *value = SettingsText(entry);
    const int written = std::snprintf(settings.CSLFolders + used, sizeof settings.CSLFolders - used, "%s%s",
                                      used > 0 ? "|" : "", value);
    if (written < 0 || static_cast<size_t>(written) >= sizeof settings.CSLFolders - used) {
        settings.CSLFolders[used] = '\0';
        LogSettingsComplaint(entry.key, "is too long: its folders are left out");
    }
}

// 0 when applied, else the parse code of the entry.
int ApplyConfigEntry(const SettingsEntry &entry) {
    const char *value = entry.value;
    if (IsSettingsKey(entry, "Extrapolation")) {
        settings.Extrapolation = TextToInt(value);
    } else if (IsSettingsKey(entry, "AutoStart")) {
        settings.AutoStart = TextToInt(value);
    } else if (IsSettingsKey(entry, "HideControlPanel")) {
        settings.HideControlPanel = TextToInt(value);
    } else if (IsSettingsKey(entry, "DisplayAircraftID")) {
        settings.DisplayAircraftID = TextToInt(value);
    } else if (IsSettingsKey(entry, "AutoLoadSet")) {
        settings.AutoLoadSet = TextToInt(value);
    } else if (IsSettingsKey(entry, "ConversionOverwritesExistingFile")) {
        settings.ConversionOverwritesExistingFile = TextToInt(value);
    } else if (IsSettingsKey(entry, "ReplayAtRecordedSpeed")) {
        settings.ReplayAtRecordedSpeed = TextToInt(value);
    } else if (IsSettingsKey(entry, "AircraftOutput")) {
        ApplyAircraftOutput(entry);
    } else if (IsSettingsKey(entry, "CSLFolders")) {
        AddCslFolders(entry);
    } else if (IsSettingsKey(entry, "FrameRate")) {
        const float rate = TextToFloat(value);
        // Not finite counts as 0, so the clock never answers 0, infinity or NaN by accident.
        settings.FrameRate = (rate == 0.0f || !std::isfinite(rate)) ? kDefaultFrameRate : rate;
    } else if (IsSettingsKey(entry, "DefaultSetFileName")) {
        CopyBounded(settings.DefaultSetFileName, SettingsText(entry));
    } else if (IsSettingsKey(entry, "UseLastLoadedSet")) {
        LogSettingsComplaint(entry.key, "is a deprecated field");
        LogAlways("Please remove it from the INI file");
    } else if (IsSettingsKey(entry, "FindAirportRange")) {
        const float range = TextToFloat(value);
        if (range <= 0.0f || std::isnan(range)) {
            settings.FindAirportRange = 1.0f;
        } else if (range > kMaxFindAirportRange) {
            settings.FindAirportRange = kMaxFindAirportRange;
            LogSettingsMaximum(entry.key, static_cast<int>(kMaxFindAirportRange));
        } else {
            settings.FindAirportRange = range;
        }
    } else if (IsSettingsKey(entry, "FindAirportUpdateSeconds")) {
        const float seconds = TextToFloat(value);
        settings.FindAirportUpdateSeconds = (seconds <= 0.0f || !std::isfinite(seconds)) ? 60.0f : seconds;
    } else {
        return RejectSettingsKey(entry, kSettingsBadConfigKey);
    }
    return 0;
}

int ApplyDebugEntry(const SettingsEntry &entry) { return ApplyDebugSettingsEntry(entry, settings); }

}  // namespace

void SetDefaultSettings() {
    settings = Settings{};
    settings.FrameRate = kDefaultFrameRate;
    settings.FindAirportRange = 1.0f;
    settings.FindAirportUpdateSeconds = 1.0f;
    settings.ConversionOverwritesExistingFile = 1;
    settings.DebugLoggingLevel = 2;
}

LogTarget CurrentLogTarget() {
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

void EchoSettings() {
    LogAlways("Volantra is using the following configuration settings :-");
    LogAlwaysFormatted("DebugLogEnabled = %d", settings.LogFile);
    LogAlwaysFormatted("DebugLoggingLevel = %d", settings.DebugLoggingLevel);
    LogAlwaysFormatted("FrameRate = %f", static_cast<double>(settings.FrameRate));
    LogAlwaysFormatted("AutoStart = %d", settings.AutoStart);
    LogAlwaysFormatted("DefaultSetFileName = %s", settings.DefaultSetFileName);
    LogAlwaysFormatted("HideControlPanel = %d", settings.HideControlPanel);
    LogAlwaysFormatted("DisplayAircraftID = %d", settings.DisplayAircraftID);
    LogAlwaysFormatted("AutoLoadSet = %d", settings.AutoLoadSet);
    LogAlwaysFormatted("FindAirportRange = %1.2f", static_cast<double>(settings.FindAirportRange));
    LogAlwaysFormatted("FindAirportUpdateSeconds = %3.2f", static_cast<double>(settings.FindAirportUpdateSeconds));
    LogAlwaysFormatted("ConversionOverwritesExistingFile = %d", settings.ConversionOverwritesExistingFile);
    LogAlwaysFormatted("ReplayAtRecordedSpeed = %d", settings.ReplayAtRecordedSpeed);
    // The multiplayer output echoes as it always has.
    if (settings.AircraftOutput == kOutputInstances) {
        LogAlways("AircraftOutput = instances");
        LogAlwaysFormatted("CSLFolders = %s", settings.CSLFolders);
    }
}
