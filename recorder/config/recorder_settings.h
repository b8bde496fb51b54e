// The recorder's configuration, read once at start from "VolantraRecorder.ini" in its folder.
#pragma once
#include <cstdint>

#include "config/log.h"
#include "config/settings_grammar.h"

inline constexpr int32_t kMaxRecordRate = 50;

// Members are named as the keys of the settings file.
struct RecorderSettings {
    int32_t RecordRate;      // records a second, 1 to 50
    float TrafficRadiusNm;   // traffic further from the user is not recorded
    // Model of recorded traffic whose type the aircraft map does not name; empty: the user's own.
    char TrafficAircraftPath[kSettingsTextSize];
    int32_t ShowStatusLine;  // "REC hh:mm:ss" in the corner while recording
    int32_t LogFile;
    int32_t DebugView;
    int32_t DebugViewLevel;
    int32_t DebugLoggingLevel;
};

extern RecorderSettings recorder_settings;

// The recorder's log, "VolantraRecorderLog.txt" in its folder, by its DEBUG settings.
LogTarget RecorderLogTarget();
void SetDefaultRecorderSettings();
// Reads and applies "VolantraRecorder.ini" in folder (ending in a separator), logging the outcome.
bool LoadRecorderSettings(const char *folder);
void EchoRecorderSettings();
