// The five entry points the simulator calls, and the start-up and shut-down sequences.
#include <XPLMDefs.h>
#include <XPLMDisplay.h>
#include <XPLMPlugin.h>
#include <XPLMProcessing.h>
// After the SDK headers, which bring in what the GL header needs on Windows.
#include "platform/gl.h"

#include <cstdio>

#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/callback_guard.h"
#include "playback/datarefs.h"
#include "playback/day_traffic.h"
#include "playback/extrapolation.h"
#include "playback/frame_replay.h"
#include "playback/instance_output.h"
#include "playback/local_origin.h"
#include "playback/plane_access.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/automatic_sets.h"
#include "sets/set_file.h"
#include "shell/auto_modes.h"
#include "shell/callbacks.h"
#include "shell/model_command.h"
#include "shell/plugin_menu.h"
#include "shell/plugin_windows.h"
#include "shell/scene_callbacks.h"
#include "ui/control_panel.h"
#include "ui/day_traffic_window.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "widgets/aircraft_labels.h"
#include "widgets/popup_menu.h"

namespace {

constexpr int kAnswerSize = 256;
constexpr float kFirstCallDelay = 1.0f;
// After a fault the clock keeps being called, as while stopped.
constexpr int kClockAfterFault = 1;  // seconds

constexpr auto kLogAircraftCount = Guard<"LogAircraftCount", LogAircraftCount, 0>;
constexpr auto kPlaybackClock = Guard<"PlaybackClock", PlaybackClock, kClockAfterFault>;
constexpr auto kAutoStart = Guard<"AutoStartCallback", AutoStartCallback, 0>;
constexpr auto kAutoLoad = Guard<"AutoLoadCallback", AutoLoadCallback, kClockAfterFault>;

void Answer(char *buffer, const char *text) { std::snprintf(buffer, kAnswerSize, "%s", text); }

void LogTitleLine() {
    LogAlways(ProductTitle());
}

void RegisterCallbacks() {
    // Placed between records on every frame, the aircraft need no extrapolation on top.
    RegisterDrawingCallbacks(settings.Extrapolation != 0 && settings.ReplayAtRecordedSpeed == 0);
    XPLMRegisterFlightLoopCallback(kLogAircraftCount, kFirstCallDelay, nullptr);
    XPLMRegisterFlightLoopCallback(kPlaybackClock, kFirstCallDelay, nullptr);
    XPLMRegisterFlightLoopCallback(kAutoStart, kFirstCallDelay, nullptr);
    XPLMRegisterFlightLoopCallback(kAutoLoad, kFirstCallDelay, nullptr);
    // Last, so that in each frame it runs after the clock has ticked.
    RegisterEveryFrame();
}

void UnregisterCallbacks() {
    UnregisterDrawingCallbacks();
    UnregisterEveryFrame();
    XPLMUnregisterFlightLoopCallback(kAutoLoad, nullptr);
    XPLMUnregisterFlightLoopCallback(kAutoStart, nullptr);
    XPLMUnregisterFlightLoopCallback(kPlaybackClock, nullptr);
    XPLMUnregisterFlightLoopCallback(kLogAircraftCount, nullptr);
}

int Start(char *name, char *signature, char *description) {
    UseNativePaths();
    ResetPlaneAccess();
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
    TakeAutomaticModesFromSettings();
    BuildPluginMenu();
    SetWindowsBuilt(false);
    RegisterCallbacks();
    BindDatarefs();
    if (settings.Extrapolation != 0) BindZuluTime();
    BindPausedDataref();
    BindLocalOrigin();
    ResetPlaybackState();
    ResetPlaybackTime();
    ResetPlaybackClock();
    BuildPopupItemLists();
    ZeroSetTable();
    glShadeModel(GL_FLAT);
    BuildLabelFont();
    glShadeModel(GL_SMOOTH);
    BindUserPosition();
    BindDayTraffic();
    BuildAirportFilterList(plugin_folder_path);
    if (InstanceOutputOn()) {
        LoadModelLibraries();
        RegisterModelCommand();
    }
    return 1;
}

void Stop() {
    UnregisterCallbacks();
    StopDayTraffic();
    UnregisterModelCommand();
    ReleaseInstanceOutput();
    // Nothing that can still call into the module may outlive it: windows left hidden by
    // "Quit" included.
    ClosePopupMenu();
    DestroyWindows();
    DestroyDayTrafficWindow();
    SetWindowsBuilt(false);
    DestroyFileDialog();
    CloseMessageBox();
    DestroyPluginMenu();
    SetMessageHandler(nullptr);
    DeleteLabelFont();
}

int Enable() {
    TakeBackPlanesAfterEnable();
    return 1;
}

void Disable() {
    ClosePopupMenu();
    GiveUpPlanesForDisable();
    ReleaseInstanceOutput();
}

void ReceiveMessage(XPLMPluginID, int message, void *) {
    // New scenery may bring other airports: the nearest-airport search collects them afresh.
    if (message != XPLM_MSG_SCENERY_LOADED) return;
    CollectListedAirports();
    // The local origin may have moved with the new scenery.
    FollowLocalOrigin();
}

}  // namespace

// A start that faults still answers 1, so that the simulator calls the stop that undoes it.
PLUGIN_API int XPluginStart(char *name, char *signature, char *description) {
    return Guard<"XPluginStart", Start, 1>(name, signature, description);
}

PLUGIN_API void XPluginStop() { Guard<"XPluginStop", Stop>(); }

PLUGIN_API int XPluginEnable() { return Guard<"XPluginEnable", Enable, 1>(); }

PLUGIN_API void XPluginDisable() { Guard<"XPluginDisable", Disable>(); }

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID sender, int message, void *parameter) {
    Guard<"XPluginReceiveMessage", ReceiveMessage>(sender, message, parameter);
}
