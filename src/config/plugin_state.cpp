/*
 * Finds the folder holding the plug-in's files and derives the slot and page limits from the
 * simulator version, leaving the results in globals. The folder comes from the module's own path
 * when that can be parsed, else from the simulator root and a fixed name. UseNativePaths affects
 * the form of paths the simulator returns, so it belongs before BuildPluginFolderPath.
 */
#include "config/plugin_state.h"

#include <XPLMPlugin.h>
#include <XPLMUtilities.h>

#include <cstdio>
#include <cstring>
#include <string_view>

char plugin_folder_path[kPluginFolderPathSize];
int32_t simulator_version = 0;
int32_t slot_count = 0;
int32_t multi_track_pages = 0;
int32_t windows_built = 0;
int32_t auto_load_active = 0;

void SetWindowsBuilt(bool built) { windows_built = built ? 1 : 0; }

const char *ProductTitle() {
    static char title[128] = "";
    // Composed on the first call; later calls return the same buffer.
    if (title[0] == '\0') std::snprintf(title, sizeof title, "%s %s %s", "Volantra", kProductVersion, kCreditText);
    return title;
}

void ComposePluginFolderPath(char *out, size_t out_size, const char *root, const char *sep) {
    std::snprintf(out, out_size, "%sResources%splugins%sVolantra%s", root, sep, sep, sep);
}

bool PluginFolderOfModule(const char *module_path, const char *sep, char *out, size_t out_size) {
    const std::string_view path(module_path);
    const char separator = sep[0];
    // A path cut short by the simulator's buffer is no module path.
    if (!path.ends_with(".xpl")) return false;
    size_t end = path.rfind(separator);
    // Position 0 is refused too, as end - 1 below would wrap round and search the whole path.
    if (end == std::string_view::npos || end == 0) return false;
    const size_t start = path.rfind(separator, end - 1);
    // With '/', "/p/Foo/64/a.xpl" has "64" between its last two separators, so end moves back and
    // the result is "/p/Foo/"; "/p/Foo/a.xpl" gives the same folder directly.
    if (start != std::string_view::npos && path.substr(start + 1, end - start - 1) == "64") end = start;
    const std::string_view folder = path.substr(0, end + 1);
    // A folder of exactly out_size characters is refused, since the terminator needs a place.
    if (folder.size() >= out_size) return false;
    std::memcpy(out, folder.data(), folder.size());
    out[folder.size()] = '\0';
    return true;
}

void UseNativePaths() {
    constexpr const char *kNativePaths = "XPLM_USE_NATIVE_PATHS";
    if (XPLMHasFeature(kNativePaths) != 0) XPLMEnableFeature(kNativePaths, 1);
}

void BuildPluginFolderPath() {
    // Where the module was loaded from, so that a renamed folder keeps its files.
    char module_path[kPluginFolderPathSize] = {};
    XPLMGetPluginInfo(XPLMGetMyID(), nullptr, module_path, nullptr, nullptr);
    module_path[sizeof module_path - 1] = '\0';
    const char *separator = XPLMGetDirectorySeparator();
    if (PluginFolderOfModule(module_path, separator, plugin_folder_path, sizeof plugin_folder_path)) return;
    char root[kPluginFolderPathSize] = {};
    XPLMGetSystemPath(root);
    // The host's separator: a fixed backslash finds nothing where it is '/'.
    ComposePluginFolderPath(plugin_folder_path, sizeof plugin_folder_path, root, separator);
}

void ReadSimulatorVersion() {
    int xplane_version = 0;
    int xplm_version = 0;
    XPLMHostApplicationID host = 0;
    XPLMGetVersions(&xplane_version, &xplm_version, &host);
    simulator_version = xplane_version;
    const bool many_aircraft = simulator_version >= 850;
    slot_count = many_aircraft ? 20 : 10;
    multi_track_pages = many_aircraft ? 4 : 2;
}
