/*
 * Holds the one global settings record and fills it from the ini file. LoadSettingsFile is given
 * two handlers, one for the recorder's own keys and one for the debug keys, and both write
 * straight into the global. Defaults have to be set before loading, since a key absent from the
 * file leaves its member as it was.
 */
#include "config/recorder_settings.h"

#include <cmath>

#include "config/bounded_text.h"
#include "config/folders.h"
#include "config/log.h"
#include "config/number_text.h"

RecorderSettings recorder_settings;

namespace {

constexpr int32_t kDefaultRecordRate = 10;
constexpr float kDefaultTrafficRadiusNm = 10.0f;

int ApplyConfigEntry(const SettingsEntry &entry) {
    if (IsSettingsKey(entry, "RecordRate")) {
        // A rate of 0 becomes 1 and a rate of 80 becomes 50; only the cut at the upper end is
        // reported here.
        const int32_t rate = SettingsInt(entry);
        if (rate < 1) {
            recorder_settings.RecordRate = 1;
        } else if (rate > kMaxRecordRate) {
            recorder_settings.RecordRate = kMaxRecordRate;
            LogSettingsMaximum(entry.key, kMaxRecordRate);
        } else {
            recorder_settings.RecordRate = rate;
        }
    } else if (IsSettingsKey(entry, "TrafficRadiusNm")) {
        const float radius = TextToFloat(entry.value);
        // NaN compares false with 0, so it needs the finiteness test: -5, NaN and infinity all end
        // as 10.
        recorder_settings.TrafficRadiusNm = (radius <= 0.0f || !std::isfinite(radius)) ? kDefaultTrafficRadiusNm : radius;
    } else if (IsSettingsKey(entry, "TrafficAircraftPath")) {
        CopyBounded(recorder_settings.TrafficAircraftPath, SettingsText(entry));
    } else if (IsSettingsKey(entry, "ShowStatusLine")) {
        recorder_settings.ShowStatusLine = SettingsInt(entry);
    } else {
        return RejectSettingsKey(entry, kSettingsBadConfigKey);
    }
    return 0;
}

int ApplyDebugEntry(const SettingsEntry &entry) { return ApplyDebugSettingsEntry(entry, recorder_settings); }

}  // namespace

// A snapshot of the settings at the time of the call; later changes need another call to be seen.
LogTarget CurrentLogTarget() {
    const RecorderSettings &s = recorder_settings;
    return {recorder_folder_path, "VolantraRecorder", "VolantraRecorderLog.txt",
            s.LogFile, s.DebugView, s.DebugViewLevel, s.DebugLoggingLevel};
}

void SetDefaultRecorderSettings() {
    // Clearing the whole record first leaves the members not set below at 0 and the model path
    // empty.
    recorder_settings = RecorderSettings{};
    recorder_settings.RecordRate = kDefaultRecordRate;
    recorder_settings.TrafficRadiusNm = kDefaultTrafficRadiusNm;
    recorder_settings.ShowStatusLine = 1;
    recorder_settings.DebugLoggingLevel = 2;
}

bool LoadRecorderSettings(const char *folder) {
    return LoadSettingsFile(folder, "VolantraRecorder.ini", ApplyConfigEntry, ApplyDebugEntry);
}

// Called after loading, so the log shows the values in force after limiting, not the file's text.
void EchoRecorderSettings() {
    const RecorderSettings &s = recorder_settings;
    LogAlways("VolantraRecorder is using the following configuration settings :-");
    LogAlwaysFormatted("RecordRate = %d", s.RecordRate);
    LogAlwaysFormatted("TrafficRadiusNm = %1.2f", static_cast<double>(s.TrafficRadiusNm));
    LogAlwaysFormatted("TrafficAircraftPath = %s", s.TrafficAircraftPath);
    LogAlwaysFormatted("ShowStatusLine = %d", s.ShowStatusLine);
    LogAlwaysFormatted("DebugLogEnabled = %d", s.LogFile);
    LogAlwaysFormatted("DebugLoggingLevel = %d", s.DebugLoggingLevel);
}
