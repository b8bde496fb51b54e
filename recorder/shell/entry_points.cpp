// The five entry points the simulator calls, and the start-up and shut-down sequences.
#include <XPLMDefs.h>

#include <cstdio>

#include "config/log.h"
#include "config/recorder_settings.h"
#include "sampling/aircraft_map.h"
#include "sampling/own_aircraft.h"
#include "sampling/traffic.h"
#include "shell/callbacks.h"
#include "shell/controls.h"
#include "config/folders.h"
#include "shell/guard.h"
#include "config/plugin_state.h"
#include "writer/recording_session.h"

namespace {

constexpr int kAnswerSize = 256;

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
        StopRecording();
        UnregisterCallbacks();
        DestroyControls();
    });
}

PLUGIN_API int XPluginEnable() { return 1; }

// Nothing records while the plug-in is off: what was recorded is closed and kept.
PLUGIN_API void XPluginDisable() {
    Guarded("disable", [] {
        StopRecording();
        RefreshMenu();
    });
}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID, int, void *) {}
