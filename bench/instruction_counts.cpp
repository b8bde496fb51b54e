// The playback tick and the extrapolation pass beside their necessary work, run a fixed number
// of times for counting instructions under callgrind (./volantra bench does it where valgrind
// is installed): the plug-in's calls happen inside volantra_measured_plugin, the baseline's
// inside volantra_measured_baseline.
#include <cstdio>
#include <cstring>
#include <functional>

#include "bench_plugin.h"
#include "config/settings.h"
#include "necessary_work.h"
#include "playback/frame_replay.h"
#include "playback/playback_clock.h"
#include "shell/callbacks.h"

using namespace bench_support;

namespace {

constexpr int kRepetitions = 100;
constexpr int kPlayingSlots = 19;

enum class Work { kTick, kPass, kRecordedSpeedFrame };

struct Scenario {
    const char *name;
    Work work;
    Windows windows;
};

constexpr Scenario kScenarios[] = {
    {"tick-hidden", Work::kTick, Windows::Hidden},
    {"tick-shown", Work::kTick, Windows::Shown},
    {"pass-hidden", Work::kPass, Windows::Hidden},
    {"pass-shown", Work::kPass, Windows::Shown},
    {"replay-hidden", Work::kRecordedSpeedFrame, Windows::Hidden},
};

}  // namespace

extern "C" __attribute__((noinline)) void volantra_measured_plugin(const std::function<void()> &work) { work(); }

extern "C" __attribute__((noinline)) void volantra_measured_baseline(const std::function<void()> &work) { work(); }

namespace {

// Each call after the stand-in's own step, which is not counted.
void Repeat(const std::function<void()> &between, const std::function<void()> &plugin,
            const std::function<void()> &baseline) {
    for (int i = 0; i < kRepetitions; ++i) {
        between();
        volantra_measured_plugin(plugin);
    }
    for (int i = 0; i < kRepetitions; ++i) {
        between();
        volantra_measured_baseline(baseline);
    }
}

}  // namespace

int main(int argc, char **argv) {
    const Scenario *scenario = nullptr;
    for (const Scenario &s : kScenarios)
        if (argc == 2 && std::strcmp(argv[1], s.name) == 0) scenario = &s;
    if (scenario == nullptr) {
        std::fprintf(stderr, "usage: volantra_instructions tick-hidden|tick-shown|pass-hidden|pass-shown|replay-hidden\n");
        return 2;
    }
    BenchPlugin plugin;
    plugin.Start(scenario->work == Work::kRecordedSpeedFrame ? kRecordedSpeedSettings : kPlayingSettings);
    if (!plugin.RunAndPlay(kPlayingSlots, scenario->windows)) return 1;
    xpsim::plugins::CallingPlugin calling(kPluginId);
    NecessaryWork necessary(kPlayingSlots, NumberedRecords(kPlayedTrackRecords));
    // A tick's worth of playback time before each tick, so that one is due.
    const float tick = TickInterval(kDefaultFrameRate);
    const auto tick_due = [tick] { PlaybackFrame(tick); };
    // Warm: handles looked up, buffers sized, the pass's time base taken.
    for (int i = 0; i < 3; ++i) {
        tick_due();
        PlaybackClock(tick, tick, 0, nullptr);
        xpsim::advanceClock();
        ExtrapolationCallback(xplm_Phase_Airplanes, 0, nullptr);
        necessary.Tick();
        necessary.ExtrapolationPass();
    }
    if (scenario->work == Work::kPass) {
        Repeat(xpsim::advanceClock, [] { ExtrapolationCallback(xplm_Phase_Airplanes, 0, nullptr); },
               [&necessary] { necessary.ExtrapolationPass(); });
    } else if (scenario->work == Work::kTick) {
        Repeat(tick_due, [tick] { PlaybackClock(tick, tick, 0, nullptr); }, [&necessary] { necessary.Tick(); });
    } else {
        constexpr float kFrame = 1.0f / 60;
        Repeat([] {}, [] { EveryFrame(kFrame, kFrame, 0, nullptr); }, [&necessary] { necessary.ReplayFrame(kFrame); });
    }
    std::printf("%d\n", kRepetitions);
    return 0;
}
