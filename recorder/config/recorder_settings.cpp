/*
 * Holds the settings in one global and drives its defaults, loading and echo from two tables, one
 * for the recorder's own keys and one for the debug keys. A row points to the struct member it
 * fills, so the functions here name no single key. Loading applies one entry at a time to the
 * global, whose members are all zero until SetDefaultRecorderSettings has run, so that call comes
 * first.
 */
#include "recorder/config/recorder_settings.h"

#include <span>

#include "config/log.h"
#include "config/settings_table.h"
#include "recorder/config/folders.h"

RecorderSettings recorder_settings;

namespace {

constexpr int32_t kDefaultRecordRate = 10;
constexpr float kDefaultTrafficRadiusNm = 10.0f;

using Row = SettingRow<RecorderSettings>;

// In the order of the echo.
constexpr Row kConfigRows[] = {
    {.key = "RecordRate", .field = &RecorderSettings::RecordRate, .initial = kDefaultRecordRate,
     .floor = SettingFloor::kAboveZero, .fallback = 1, .maximum = kMaxRecordRate, .echo = "%d"},
    {.key = "TrafficRadiusNm", .field = &RecorderSettings::TrafficRadiusNm, .initial = kDefaultTrafficRadiusNm,
     .floor = SettingFloor::kAboveZero, .fallback = kDefaultTrafficRadiusNm, .echo = "%1.2f"},
    {.key = "TrafficAircraftPath", .field = &RecorderSettings::TrafficAircraftPath, .echo = "%s"},
    {.key = "ShowStatusLine", .field = &RecorderSettings::ShowStatusLine, .initial = 1, .echo = "%d"},
};
constexpr std::span<const Row> kDebugRows = kDebugSettingRows<RecorderSettings>;

int ApplyConfigEntry(const SettingsEntry &entry) {
    // The type is spelled out because a span parameter cannot deduce it from an array; kDebugRows
    // is a span already.
    return ApplySettingsEntry<RecorderSettings>(kConfigRows, entry, recorder_settings, kSettingsBadConfigKey);
}

int ApplyDebugEntry(const SettingsEntry &entry) {
    return ApplySettingsEntry(kDebugRows, entry, recorder_settings, kSettingsBadDebugKey);
}

}  // namespace

// Takes the folder from recorder_folder_path, which is empty until FindRecorderFolder has run.
LogTarget RecorderLogTarget() {
    const RecorderSettings &s = recorder_settings;
    return {recorder_folder_path, "VolantraRecorder", "VolantraRecorderLog.txt",
            s.LogFile, s.DebugView, s.DebugViewLevel, s.DebugLoggingLevel};
}

void SetDefaultRecorderSettings() {
    // Clears the members first, so that TrafficAircraftPath, whose row names no initial value,
    // starts from zeros.
    recorder_settings = RecorderSettings{};
    SetSettingDefaults<RecorderSettings>(kConfigRows, recorder_settings);
    SetSettingDefaults(kDebugRows, recorder_settings);
}

bool LoadRecorderSettings(const char *folder) {
    return LoadSettingsFile(folder, "VolantraRecorder.ini", ApplyConfigEntry, ApplyDebugEntry);
}

void EchoRecorderSettings() {
    LogAlways("VolantraRecorder is using the following configuration settings :-");
    EchoSettingRows<RecorderSettings>(kConfigRows, recorder_settings);
    EchoSettingRows(kDebugRows, recorder_settings);
}
