#include "config/recorder_settings.h"

#include <cmath>
#include <cstdio>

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

LogTarget CurrentLogTarget() {
    const RecorderSettings &s = recorder_settings;
    return {recorder_folder_path, "VolantraRecorder", "VolantraRecorderLog.txt",
            s.LogFile, s.DebugView, s.DebugViewLevel, s.DebugLoggingLevel};
}

void SetDefaultRecorderSettings() {
    recorder_settings = RecorderSettings{};
    recorder_settings.RecordRate = kDefaultRecordRate;
    recorder_settings.TrafficRadiusNm = kDefaultTrafficRadiusNm;
    recorder_settings.ShowStatusLine = 1;
    recorder_settings.DebugLoggingLevel = 2;
}

bool LoadRecorderSettings(const char *folder) {
    return LoadSettingsFile(folder, "VolantraRecorder.ini", ApplyConfigEntry, ApplyDebugEntry);
}

void EchoRecorderSettings() {
    const RecorderSettings &s = recorder_settings;
    char line[kSettingsTextSize * 2];
    LogAlways("VolantraRecorder is using the following configuration settings :-");
    std::snprintf(line, sizeof line, "RecordRate = %d", s.RecordRate);
    LogAlways(line);
    std::snprintf(line, sizeof line, "TrafficRadiusNm = %1.2f", static_cast<double>(s.TrafficRadiusNm));
    LogAlways(line);
    std::snprintf(line, sizeof line, "TrafficAircraftPath = %s", s.TrafficAircraftPath);
    LogAlways(line);
    std::snprintf(line, sizeof line, "ShowStatusLine = %d", s.ShowStatusLine);
    LogAlways(line);
    std::snprintf(line, sizeof line, "DebugLogEnabled = %d", s.LogFile);
    LogAlways(line);
    std::snprintf(line, sizeof line, "DebugLoggingLevel = %d", s.DebugLoggingLevel);
    LogAlways(line);
}
