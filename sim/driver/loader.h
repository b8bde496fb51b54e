// Finds the plug-in modules of a simulator root, loads them with dlopen and calls their entry
// points in the simulator's order.
#pragma once
#include <XPLMDefs.h>
#include <string>
#include <vector>

#include "driver/simulator.h"

namespace xpsim::loader {

struct Module {
    LoadedPlugin info;
    void *handle = nullptr;
    int (*start)(char *, char *, char *) = nullptr;
    void (*stop)() = nullptr;
    int (*enable)() = nullptr;
    void (*disable)() = nullptr;
    void (*receiveMessage)(XPLMPluginID, int, void *) = nullptr;
};

// The module file of each folder of ROOT/Resources/plugins/, in sorted order: NAME/64/lin.xpl
// when present, else NAME/lin.xpl. Folders with neither are left out.
std::vector<std::string> findModules(const std::string &root);

// Loads, starts and enables every module found; problems go to the report (and stderr and the
// log) and the rest go on. Only modules whose start answered 1 are returned.
std::vector<Module> loadAll(const std::string &root, std::vector<std::string> &report);

// Calls XPluginEnable of a disabled module; false when it answers 0 (it stays disabled).
bool enable(Module &module);
// Calls XPluginDisable of an enabled module; the simulator then takes its plane access away
// and calls none of its callbacks until it is enabled again.
void disable(Module &module);
// A message from the simulator to every enabled module, in load order.
void sendMessage(std::vector<Module> &modules, int message, void *param);

// Disables (when enabled) and stops each module in reverse order, then unloads them.
void unloadAll(std::vector<Module> &modules);

}  // namespace xpsim::loader
