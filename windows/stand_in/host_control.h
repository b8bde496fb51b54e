// What the load-test host asks of the stand-in besides the SDK: where the simulator root is,
// which plug-in the calls that follow come from, frames to run and commands to trigger. Resolved by name from
// XPLM_64.dll.
#pragma once

// Starts a new run on the root folder (a path ending in a separator).
using XPSimBeginRunFunction = void (*)(const char *root);
// Registrations and aircraft acquisition made from now on belong to plug-in id; -1 for none.
using XPSimSetCallingPluginFunction = void (*)(int id);
// Runs that many frames of the fixed-step clock: flight loops, then the drawing callbacks.
using XPSimRunFramesFunction = void (*)(int frames);

// Triggers a command as a bound key does; false when no plug-in created it.
using XPSimRunCommandFunction = bool (*)(const char *name);

inline constexpr const char *kXPSimBeginRun = "XPSimBeginRun";
inline constexpr const char *kXPSimSetCallingPlugin = "XPSimSetCallingPlugin";
inline constexpr const char *kXPSimRunFrames = "XPSimRunFrames";
inline constexpr const char *kXPSimRunCommand = "XPSimRunCommand";
