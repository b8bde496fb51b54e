// Where the recorder keeps its own files and where it writes the recordings: Volantra's
// plug-in folder, so that they appear in Volantra's file dialog.
#pragma once
#include <cstddef>

inline constexpr int kFolderPathSize = 512;

// The recorder's folder (settings, log, aircraft map), ending in a separator.
extern char recorder_folder_path[kFolderPathSize];

// Fills recorder_folder_path from the recorder's own module location, else with
// Resources/plugins/VolantraRecorder/ beneath the simulator root.
void FindRecorderFolder();
// Volantra's folder: by its module's location while it is loaded, else
// Resources/plugins/Volantra/ beneath the simulator root.
void FindVolantraFolder(char *out, size_t out_size);
