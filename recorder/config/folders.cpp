#include "config/folders.h"

#include <XPLMPlugin.h>
#include <XPLMUtilities.h>

#include <cstdio>
#include <cstring>

char recorder_folder_path[kFolderPathSize];

namespace {

constexpr const char *kVolantraSignature = "corvelstrand.projects.volantra";

// The module file of the plug-in, or nothing.
bool PluginFolder(XPLMPluginID plugin, char *out, size_t out_size) {
    if (plugin == XPLM_NO_PLUGIN_ID) return false;
    char path[kFolderPathSize] = {};
    XPLMGetPluginInfo(plugin, nullptr, path, nullptr, nullptr);
    path[sizeof path - 1] = '\0';
    return ModuleFolder(path, XPLMGetDirectorySeparator(), out, out_size);
}

void DefaultFolder(const char *name, char *out, size_t out_size) {
    char root[kFolderPathSize] = {};
    XPLMGetSystemPath(root);
    root[sizeof root - 1] = '\0';
    const char *sep = XPLMGetDirectorySeparator();
    std::snprintf(out, out_size, "%sResources%splugins%s%s%s", root, sep, sep, name, sep);
}

}  // namespace

bool ModuleFolder(const char *module_path, const char *sep, char *out, size_t out_size) {
    const char *end = std::strrchr(module_path, sep[0]);
    if (end == nullptr) return false;
    size_t length = static_cast<size_t>(end - module_path);
    // A module in the 64-bit layout sits one level below its plug-in folder.
    if (length >= 3 && std::strncmp(end - 3, sep, 1) == 0 && std::strncmp(end - 2, "64", 2) == 0) length -= 3;
    const int written = std::snprintf(out, out_size, "%.*s%s", static_cast<int>(length), module_path, sep);
    return written > 0 && static_cast<size_t>(written) < out_size;
}

void FindRecorderFolder() {
    if (!PluginFolder(XPLMGetMyID(), recorder_folder_path, sizeof recorder_folder_path))
        DefaultFolder("VolantraRecorder", recorder_folder_path, sizeof recorder_folder_path);
}

void FindVolantraFolder(char *out, size_t out_size) {
    if (!PluginFolder(XPLMFindPluginBySignature(kVolantraSignature), out, out_size))
        DefaultFolder("Volantra", out, out_size);
}
