/*
 * Offers a simulator command that loads the aircraft model libraries again, with effect only while
 * instance output is on.
 */
#include "shell/model_command.h"

#include <XPLMUtilities.h>

#include "playback/callback_guard.h"
#include "playback/instance_output.h"

namespace {

XPLMCommandRef reload_command = nullptr;

// Libraries added or changed while the simulator runs are read without a restart.
int ReloadModelLibraries(XPLMCommandRef, XPLMCommandPhase phase, void *) {
    // One press sends a begin, continues while held, and an end; acting on the begin alone loads
    // once per press.
    if (phase == xplm_CommandBegin && InstanceOutputOn()) LoadModelLibraries();
    return 1;
}

constexpr auto kReload = Guard<"ReloadModelLibraries", ReloadModelLibraries, 1>;

}  // namespace

void RegisterModelCommand() {
    reload_command = XPLMCreateCommand("volantra/reload_model_libraries", "Reload the aircraft model libraries");
    if (reload_command != nullptr) XPLMRegisterCommandHandler(reload_command, kReload, 1, nullptr);
}

void UnregisterModelCommand() {
    // The arguments must repeat those of the registration for the simulator to find the handler.
    if (reload_command != nullptr) XPLMUnregisterCommandHandler(reload_command, kReload, 1, nullptr);
    reload_command = nullptr;
}
