// The plug-in's configuration, read once at start from "Volantra.ini" in the plug-in folder.
#pragma once
#include <cstdint>
#include <cstdio>

#include "config/settings_grammar.h"

// What stands in for a frame rate of 0.
inline constexpr float kDefaultFrameRate = 25.0f;

// AircraftOutput: the simulator's multiplayer aircraft, or object instances of library models.
enum AircraftOutputKind : int32_t { kOutputMultiplayer = 0, kOutputInstances = 1 };
// Room for the folders of CSLFolders, "|" between them; the key may be given more than once.
inline constexpr int kCslFoldersSize = 4 * kSettingsTextSize;

// Members are named as the keys of the settings file.
struct Settings {
    int32_t Extrapolation;
    float FrameRate;  // playback ticks per second
    int32_t AutoStart;
    char DefaultSetFileName[kSettingsTextSize];
    int32_t HideControlPanel;
    int32_t DisplayAircraftID;
    int32_t AutoLoadSet;
    float FindAirportRange;          // degrees
    float FindAirportUpdateSeconds;  // seconds
    int32_t ConversionOverwritesExistingFile;
    // Each slot at its track's own recorded rate, placed on every frame between two records.
    int32_t ReplayAtRecordedSpeed;
    // The nearest airport's day file runs day traffic, as AutoLoadSet loads its set.
    int32_t AutoLoadDay;
    // Day traffic's labels show the flight's callsign instead of the aircraft number.
    int32_t DayLabelCallsign;
    int32_t AircraftOutput;
    // Model libraries, relative to the simulator's folder or absolute; empty: the conventional
    // places and the library shipped with the plug-in.
    char CSLFolders[kCslFoldersSize];
    int32_t LogFile;
    int32_t DebugView;
    int32_t DebugViewLevel;
    int32_t DebugLoggingLevel;
};

// All zero until SetDefaultSettings runs.
extern Settings settings;

void SetDefaultSettings();
// Reads and applies "Volantra.ini" from the plug-in folder, logging the outcome; true when the
// whole file was applied.
bool LoadSettings();
// Reads "Volantra.ini" in folder (which ends in a separator) and applies its entries up to
// the first invalid section or key.
int ParseSettingsFile(const char *folder);
// Writes the effective settings to the log.
void EchoSettings();
// The control panel's "aircraft number" check box: the labels shown or not from now on.
void ShowAircraftNumbers(int32_t shown);
