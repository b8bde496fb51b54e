// The five entry points the simulator calls, and the start-up and shut-down sequences.
#include <XPLMDefs.h>

#include <cstdio>

#include "config/log.h"
#include "config/plugin_state.h"
#include "recorder/config/folders.h"
#include "recorder/config/recorder_settings.h"
#include "recorder/sampling/aircraft_map.h"
#include "recorder/sampling/own_aircraft.h"
#include "recorder/sampling/traffic.h"
#include "recorder/shell/callbacks.h"
#include "recorder/shell/controls.h"
#include "recorder/shell/guard.h"
#include "recorder/writer/recording_session.h"

namespace {

constexpr int kAnswerSize = 256;

// Cuts text too long for the buffer and always ends it with a zero.
void Answer(char *buffer, const char *text) { std::snprintf(buffer, kAnswerSize, "%s", text); }

}  // namespace

PLUGIN_API int XPluginStart(char *name, char *signature, char *description) {
    Answer(name, "Volantra Recorder");
    Answer(signature, "corvelstrand.projects.volantra.recorder");
    Answer(description, "Records your flight and the traffic around you as Volantra tracks.");
    bool started = false;
    Guarded("start", [&started] {
        // Without it the Mac's simulator hands out colon-separated paths that no file call opens.
        UseNativePaths();
        UseLogTarget(RecorderLogTarget);
        FindRecorderFolder();
        StartLog();
        char line[256];
        std::snprintf(line, sizeof line, "Volantra Recorder %s", kProductVersion);
        LogAlways(line);
        SetDefaultRecorderSettings();
        LoadRecorderSettings(recorder_folder_path);
        EchoRecorderSettings();
        LoadAircraftMap(recorder_folder_path);
        BindOwnAircraft();
        BindTraffic();
        BindPaused();
        BuildControls();
        RegisterCallbacks();
        started = true;
    });
    return started ? 1 : 0;
}

PLUGIN_API void XPluginStop() {
    Guarded("stop", [] {
        // Closes the recording before the callbacks and menu go. It is called without testing
        // whether one is running, here and on disabling.
        StopRecording();
        UnregisterCallbacks();
        DestroyControls();
    });
}

// Nothing to restore: a recording closed by disabling does not resume.
PLUGIN_API int XPluginEnable() { return 1; }

// Nothing records while the plug-in is off: what was recorded is closed and kept.
PLUGIN_API void XPluginDisable() {
    Guarded("disable", [] {
        StopRecording();
        RefreshMenu();
    });
}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID, int, void *) {}
