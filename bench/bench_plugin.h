// The plug-in started in this process on the stand-in, as the unit tests start it, and stopped
// again at the end of each benchmark run.
#pragma once
#include <string>

#include "host/menus.h"
#include "plugin_test_support.h"
#include "render/render.h"
#include "sets/set_file.h"
#include "tracks/track_loader.h"
#include "ui/control_panel.h"
#include "ui/multi_track_panel.h"

namespace bench_support {

using namespace test_support;

// Long enough that a looping slot keeps playing through any run.
inline constexpr int kPlayedTrackRecords = 5000;

class BenchPlugin {
public:
    BenchPlugin() = default;
    ~BenchPlugin() {
        if (started_) StopPlugin();
        ClearTrackTable();
        multi_track_page = 0;
        monitored_track = 0;
        track_file_loaded = 0;
        xpsim::render::shutdown();
    }
    BenchPlugin(const BenchPlugin &) = delete;
    BenchPlugin &operator=(const BenchPlugin &) = delete;

    // Files the start should find go into the root before Start.
    const SimulatorRoot &root() const { return root_; }

    // The OpenGL context comes before the start, which builds the label font in it. Without
    // one the frames still call every drawing callback.
    void Start(const std::string &settings, bool rendering = false) {
        ResetSimulator(root_, 12100);
        root_.writeSettings(settings);
        if (rendering) xpsim::render::init();
        StartPlugin();
        ClearTrackTable();
        started_ = true;
    }

    // "Run" builds the windows the frame output refreshes; then one track loops in each of
    // slots 1 to playing_slots, all slots selected, playing forward. False when any step fails.
    bool RunAndPlay(int playing_slots) {
        if (!xpsim::menus::pick({"Plugins", "Volantra", "Run"})) return false;
        WriteTrackFile(root_.pluginFolder() / "played.vld", 3, NumberedRecords(kPlayedTrackRecords));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        for (int32_t slot = 1; slot <= playing_slots; ++slot) {
            if (LoadTrackIntoSlot("played.vld", slot) != 1) return false;
            slots[slot].loop = 1;
            set_table[slot].in_use = 1;  // so the flight data window shows its values
        }
        selected_slot = 0;
        playing = 1;
        return true;
    }

private:
    SimulatorRoot root_;
    bool started_ = false;
};

inline constexpr const char *kPlayingSettings = "[CONFIG]\nExtrapolation = 1\nDisplayAircraftID = 1\n";

}  // namespace bench_support
