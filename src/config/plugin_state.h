// Module-wide facts fixed at start: where the plug-in's files live and what the simulator allows.
#pragma once
#include <cstddef>
#include <cstdint>

#include <volantra_version.h>

inline constexpr const char *kProductVersion = "v" VOLANTRA_VERSION;
// Follows the product version in the log's first line and in the window titles.
inline constexpr const char *kCreditText = "- traffic replay";
inline constexpr int kPluginFolderPathSize = 512;

// The simulator root followed by the plug-in's own folder, ending in a separator.
extern char plugin_folder_path[kPluginFolderPathSize];
// As an integer: 850 for 8.50.
extern int32_t simulator_version;
// 20 from 850 on, else 10; slot 0 stands for all slots, so 19 or 9 play tracks.
extern int32_t slot_count;
// Five-row pages of the multi-track panel: 4 from 850 on, else 2.
extern int32_t multi_track_pages;
// A run is on and its four windows exist (set by "Run" and the automatic modes, cleared by
// "Quit" and stop).
extern int32_t windows_built;
// The run-time switch of automatic set loading.
extern int32_t auto_load_active;

// A run starts (its windows built) or ends.
void SetWindowsBuilt(bool built);

// "Volantra", the product version and the credit text: the log's first line and the title of
// the main windows.
const char *ProductTitle();

// root followed by the plug-in's folder, each level ended by sep.
void ComposePluginFolderPath(char *out, size_t out_size, const char *root, const char *sep);
// Asks the simulator for native UTF-8 paths where it has them.
void UseNativePaths();
// The folder holding the module, or the one above its "64" folder, ending in sep; false when
// the path is no module path or the folder does not fit.
bool PluginFolderOfModule(const char *module_path, const char *sep, char *out, size_t out_size);
// Fills plugin_folder_path with the folder the module was loaded from; without one, the
// simulator root followed by the plug-in's fixed folder name.
void BuildPluginFolderPath();
// Reads the simulator version and derives slot_count and multi_track_pages from it.
void ReadSimulatorVersion();
