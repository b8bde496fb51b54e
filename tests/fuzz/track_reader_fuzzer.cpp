// The track reader: a file of any bytes loaded into a slot (converted from version 1 or 2 on
// the way, in place or beside it), then played forward and in reverse with extrapolation and
// labels.
#include <cstddef>
#include <cstdint>

#include "fuzz_sandbox.h"
#include "playback/track_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin();
    sandbox.ClearPluginFolder({"Volantra.ini"});
    StartLog();
    test_support::ClearTrackTable();
    fuzz::WriteFile(sandbox.pluginFolder() / "fuzz.vld", std::string(reinterpret_cast<const char *>(data), size));
    // Either conversion target, chosen by the input so that both stay covered.
    settings.ConversionOverwritesExistingFile = static_cast<int32_t>(size & 1);
    int32_t loaded_track;
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        loaded_track = LoadTrackIntoSlot("fuzz.vld", 1);
    }
    if (loaded_track == 1) {
        selected_slot = 0;
        slots[1].loop = 1;
        forward = 1;
        playing = 1;
        test_support::RunSeconds(0.5);
        forward = 0;
        test_support::RunSeconds(0.5);
        playing = 0;
    }
    sandbox.CheckContainment();
    return 0;
}
