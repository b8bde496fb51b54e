// The five entry points the simulator calls, and the start-up and shut-down sequences.
#include <XPLMDefs.h>
#include <XPLMDisplay.h>
#include <XPLMProcessing.h>
// After the SDK headers, which bring in what the GL header needs on Windows.
#include <GL/gl.h>

#include <cstdio>

#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/datarefs.h"
#include "playback/extrapolation.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "shell/auto_modes.h"
#include "shell/callbacks.h"
#include "shell/plugin_menu.h"
#include "shell/plugin_windows.h"
#include "ui/control_panel.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "widgets/aircraft_labels.h"
#include "widgets/popup_menu.h"

namespace {

constexpr int kAnswerSize = 256;
constexpr float kFirstCallDelay = 1.0f;

// Extrapolation is chosen once at start; stop undoes exactly what start registered.
bool extrapolation_registered = false;

void Answer(char *buffer, const char *text) { std::snprintf(buffer, kAnswerSize, "%s", text); }

void LogTitleLine() {
    char line[256];
    std::snprintf(line, sizeof line, "%s %s %s", "Volantra", kProductVersion, kCreditText);
    LogAlways(line);
}

void RegisterCallbacks() {
    extrapolation_registered = settings.Extrapolation != 0;
    if (extrapolation_registered) XPLMRegisterDrawCallback(ExtrapolationCallback, xplm_Phase_Airplanes, 0, nullptr);
    XPLMRegisterDrawCallback(DrawAircraftLabels, xplm_Phase_Airplanes, 0, nullptr);
    XPLMRegisterFlightLoopCallback(LogAircraftCount, kFirstCallDelay, nullptr);
    XPLMRegisterFlightLoopCallback(PlaybackClock, kFirstCallDelay, nullptr);
    XPLMRegisterFlightLoopCallback(AutoStartCallback, kFirstCallDelay, nullptr);
    XPLMRegisterFlightLoopCallback(AutoLoadCallback, kFirstCallDelay, nullptr);
}

void UnregisterCallbacks() {
    if (extrapolation_registered) XPLMUnregisterDrawCallback(ExtrapolationCallback, xplm_Phase_Airplanes, 0, nullptr);
    extrapolation_registered = false;
    XPLMUnregisterDrawCallback(DrawAircraftLabels, xplm_Phase_Airplanes, 0, nullptr);
    XPLMUnregisterFlightLoopCallback(AutoLoadCallback, nullptr);
    XPLMUnregisterFlightLoopCallback(AutoStartCallback, nullptr);
    XPLMUnregisterFlightLoopCallback(PlaybackClock, nullptr);
    XPLMUnregisterFlightLoopCallback(LogAircraftCount, nullptr);
}

}  // namespace

PLUGIN_API int XPluginStart(char *name, char *signature, char *description) {
    BuildPluginFolderPath();
    ReadSimulatorVersion();
    Answer(name, "Volantra");
    Answer(signature, "corvelstrand.projects.volantra");
    Answer(description, "A plug-in that displays traffic.");
    SetMessageHandler(ShowMessageBox);
    StartLog();
    LogTitleLine();
    SetDefaultSettings();
    LoadSettings();
    EchoSettings();
    auto_load_active = settings.AutoLoadSet;
    // Loading by airport and starting the default set never run together.
    if (settings.AutoLoadSet != 0) settings.AutoStart = 0;
    BuildPluginMenu();
    windows_built = 0;
    RegisterCallbacks();
    BindDatarefs();
    if (settings.Extrapolation != 0) BindZuluTime();
    ResetPlaybackState();
    BuildPopupItemLists();
    ZeroSetTable();
    glShadeModel(GL_FLAT);
    BuildLabelFont();
    glShadeModel(GL_SMOOTH);
    BindUserPosition();
    BuildAirportFilterList(plugin_folder_path);
    return 1;
}

PLUGIN_API void XPluginStop() {
    UnregisterCallbacks();
    // Nothing that can still call into the module may outlive it: windows left hidden by
    // "Quit" included.
    ClosePopupMenu();
    DestroyWindows();
    windows_built = 0;
    DestroyFileDialog();
    CloseMessageBox();
    DestroyPluginMenu();
    SetMessageHandler(nullptr);
}

PLUGIN_API int XPluginEnable() { return 1; }

PLUGIN_API void XPluginDisable() {}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID, int, void *) {}
