#include "config/plugin_state.h"

#include <XPLMUtilities.h>

#include <cstdio>

char plugin_folder_path[kPluginFolderPathSize];
int32_t simulator_version = 0;
int32_t slot_count = 0;
int32_t multi_track_pages = 0;
int32_t windows_built = 0;
int32_t auto_load_active = 0;

void ComposePluginFolderPath(char *out, size_t out_size, const char *root, const char *sep) {
    std::snprintf(out, out_size, "%sResources%splugins%sVolantra%s", root, sep, sep, sep);
}

void BuildPluginFolderPath() {
    char root[kPluginFolderPathSize] = {};
    XPLMGetSystemPath(root);
    // The host's separator: a fixed backslash finds nothing where it is '/'.
    ComposePluginFolderPath(plugin_folder_path, sizeof plugin_folder_path, root, XPLMGetDirectorySeparator());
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
