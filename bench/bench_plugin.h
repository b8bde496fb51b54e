// The plug-in started in this process on the stand-in, as the unit tests start it, and stopped
// again at the end of each benchmark run.
#pragma once
#include <XPWidgets.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "host/menus.h"
#include "playback/track_loader.h"
#include "plugin_test_support.h"
#include "render/render.h"
#include "sets/set_file.h"
#include "shell/plugin_windows.h"
#include "ui/control_panel.h"
#include "ui/multi_track_panel.h"
#include "widgets/popup_button.h"

namespace bench_support {

using namespace test_support;

// Long enough that a looping slot keeps playing through any run.
inline constexpr int kPlayedTrackRecords = 5000;

// What the windows do while the slots play.
enum class Windows {
    Hidden,  // all four built and hidden, no monitored track
    Shown,   // all four shown, the monitor on "Largest"
};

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

    // "Run" builds the windows; then one track loops in each of slots 1 to playing_slots, all
    // slots selected, playing forward. False when any step fails.
    bool RunAndPlay(int playing_slots, Windows windows = Windows::Shown) {
        if (!Pick("Run")) return false;
        if (windows == Windows::Shown) {
            for (const char *toggle : {"Multi Track Display Toggle", "Flight Data Display Toggle",
                                       "Airport Data Display Toggle"}) {
                if (!Pick(toggle)) return false;
            }
        }
        WriteTrackFile(root_.pluginFolder() / "played.vld", 3, NumberedRecords(kPlayedTrackRecords));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        for (int32_t slot = 1; slot <= playing_slots; ++slot) {
            if (LoadTrackIntoSlot("played.vld", slot) != 1) return false;
            slots[slot].loop = 1;
            set_table[slot].in_use = 1;  // so the flight data window shows its values
        }
        selected_slot = 0;
        XPSetWidgetProperty(control_panel[kSlotSelector], PopupSelection, 0);
        monitored_track = windows == Windows::Shown ? kMonitorLargest : 0;
        XPSetWidgetProperty(control_panel[kMonitorSelector], PopupSelection, monitored_track);
        if (windows == Windows::Hidden) HideAllPluginWindows();
        playing = 1;
        return true;
    }

private:
    static bool Pick(const char *item) { return xpsim::menus::pick({"Plugins", "Volantra", item}); }

    SimulatorRoot root_;
    bool started_ = false;
};

inline constexpr const char *kPlayingSettings = "[CONFIG]\nExtrapolation = 1\nDisplayAircraftID = 1\n";
inline constexpr const char *kRecordedSpeedSettings = "[CONFIG]\nReplayAtRecordedSpeed = 1\nDisplayAircraftID = 1\n";

// Each iteration times one call of work and one of baseline, each after a call of between
// (the stand-in's own step, not timed). The benchmark's time is that of work (register it
// with UseManualTime); the counter "ratio" is the time of work over the time of baseline.
// Taking turns keeps the ratio steady while the machine's load comes and goes.
template <typename Between, typename Work, typename Baseline>
void MeasureAgainst(benchmark::State &state, Between between, Work work, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    Clock::duration worked{};
    Clock::duration necessary{};
    for (auto _ : state) {
        between();
        const Clock::time_point work_start = Clock::now();
        work();
        const Clock::duration work_time = Clock::now() - work_start;
        between();
        const Clock::time_point baseline_start = Clock::now();
        baseline();
        necessary += Clock::now() - baseline_start;
        worked += work_time;
        state.SetIterationTime(std::chrono::duration<double>(work_time).count());
    }
    state.counters["ratio"] = std::chrono::duration<double>(worked) / std::chrono::duration<double>(necessary);
}

// Nothing happens between two ticks but the ticks.
inline void NoStep() {}

}  // namespace bench_support
