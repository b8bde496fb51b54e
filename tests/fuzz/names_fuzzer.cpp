// Names from outside: the first 256 bytes as a set entry's track name (not necessarily
// terminated), the whole input as a name typed into the file dialog, completed with each
// extension and used to load a track and to save a set and a segment.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_sandbox.h"
#include "playback/segments.h"
#include "playback/track_loader.h"
#include "sets/set_file.h"
#include "ui/file_dialog_names.h"
#include "ui/file_dialog_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin();
    sandbox.ClearPluginFolder({"Volantra.ini"});
    StartLog();
    test_support::ClearTrackTable();
    test_support::WriteTrackFile(sandbox.pluginFolder() / "seed.vld", 3, test_support::NumberedRecords(6));
    xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
    LoadTrackIntoSlot("seed.vld", 2);

    SetEntry &entry = set_table[1];
    entry.in_use = 1;
    std::memcpy(entry.track_name, data, std::min(size, sizeof entry.track_name));
    ApplySetTable(SetCaller::AutoLoad);

    const std::string typed(reinterpret_cast<const char *>(data), size);
    for (const char *extension : {".vld", ".vls"}) {
        char completed[kCompletedNameSize];
        CompleteExtension(typed.c_str(), extension, completed);
        char path[kDialogPathSize];
        if (!AcceptedFolderPath(completed, kDialogNameLength, path)) continue;
        LoadTrackIntoSlot(completed, 3);
        SaveSetFile(path);
        SaveSegmentFile(path, 2);
    }
    sandbox.CheckContainment();
    return 0;
}
