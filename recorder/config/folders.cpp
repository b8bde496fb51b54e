/*
 * Works out the recorder's folder and Volantra's by the same two steps: ask the SDK where the
 * plug-in's module was loaded from, and only if that gives no folder compose the usual path from
 * the simulator root. The recorder's result stays in a global buffer, while Volantra's goes to the
 * caller's.
 */
#include "recorder/config/folders.h"

#include <XPLMPlugin.h>
#include <XPLMUtilities.h>

#include <cstdio>

#include "config/plugin_state.h"

char recorder_folder_path[kFolderPathSize];

namespace {

constexpr const char *kVolantraSignature = "corvelstrand.projects.volantra";

// The plug-in folder the plug-in's module was loaded from, or nothing.
bool LoadedFrom(XPLMPluginID plugin, char *out, size_t out_size) {
    if (plugin == XPLM_NO_PLUGIN_ID) return false;
    // Starts empty, so an answer that writes nothing leaves no stale bytes.
    char path[kFolderPathSize] = {};
    XPLMGetPluginInfo(plugin, nullptr, path, nullptr, nullptr);
    path[sizeof path - 1] = '\0';
    return PluginFolderOfModule(path, XPLMGetDirectorySeparator(), out, out_size);
}

void SystemPath(char (&root)[kFolderPathSize]) {
    XPLMGetSystemPath(root);
    root[sizeof root - 1] = '\0';
}

}  // namespace

void FindRecorderFolder() {
    if (LoadedFrom(XPLMGetMyID(), recorder_folder_path, sizeof recorder_folder_path)) return;
    char root[kFolderPathSize] = {};
    SystemPath(root);
    const char *sep = XPLMGetDirectorySeparator();
    // No separator follows the root here, as the SDK's system path ends in one.
    std::snprintf(recorder_folder_path, sizeof recorder_folder_path, "%sResources%splugins%sVolantraRecorder%s", root,
                  sep, sep, sep);
}

void FindVolantraFolder(char *out, size_t out_size) {
    if (LoadedFrom(XPLMFindPluginBySignature(kVolantraSignature), out, out_size)) return;
    char root[kFolderPathSize] = {};
    SystemPath(root);
    ComposePluginFolderPath(out, out_size, root, XPLMGetDirectorySeparator());
}
