// The track reader: a file of any bytes loaded into a slot (converted from version 1 or 2 on
// the way, in place or beside it), then played forward and in reverse with extrapolation and
// labels, each way by ticks and at the recorded speed, started and stopped with the control
// panel's buttons as a user plays it.
#include <cstddef>
#include <cstdint>

#include "fuzz_sandbox.h"
#include "playback/track_loader.h"
#include "ui/control_panel.h"

namespace {

// Long enough for a few ticks and a wrap of the loop in a short track, short enough that the
// stand-in's frames do not outweigh the input.
constexpr double kSecondsEachWay = 0.3;

void PlayBothWays() {
    for (ControlPanelWidget direction : {kForwardButton, kReverseButton}) {
        fuzz::Press(control_panel[direction]);
        test_support::RunSeconds(kSecondsEachWay);
    }
    fuzz::Press(control_panel[kStopButton]);
    test_support::RunFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The user's aircraft and one to play.
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin(2, true);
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
        slots[1].loop = 1;
        for (int32_t recorded_speed : {0, 1}) {
            settings.ReplayAtRecordedSpeed = recorded_speed;
            PlayBothWays();
        }
    }
    sandbox.CheckContainment();
    return 0;
}
