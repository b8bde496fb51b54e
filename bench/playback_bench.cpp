// The playback tick and the two drawing passes of the airplanes phase, with every slot playing.
#include <benchmark/benchmark.h>

#include "bench_plugin.h"
#include "playback/extrapolation.h"
#include "playback/playback_clock.h"
#include "shell/callbacks.h"
#include "widgets/aircraft_labels.h"

namespace {

using namespace bench_support;

// Steps every playing slot, prepares and outputs its frame and refreshes the windows.
void BM_PlaybackTick(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings);
    if (!plugin.RunAndPlay(static_cast<int>(state.range(0)))) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) PlaybackClock(0.04f, 0.04f, 0, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlaybackTick)->ArgName("slots")->Arg(1)->Arg(5)->Arg(19);

// Prepares, moves and outputs every slot again between ticks; the clock's step is part of it,
// as the pass moves the frames by the zulu time gone by.
void BM_ExtrapolationPass(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings);
    if (!plugin.RunAndPlay(static_cast<int>(state.range(0)))) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    ExtrapolationCallback(xplm_Phase_Airplanes, 0, nullptr);  // takes the time as its baseline
    for (auto _ : state) {
        xpsim::advanceClock();
        ExtrapolationCallback(xplm_Phase_Airplanes, 0, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExtrapolationPass)->ArgName("slots")->Arg(19);

// One label per slot into the offscreen context.
void BM_AircraftLabelsPass(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings, true);
    if (!xpsim::render::available()) return state.SkipWithError("no OpenGL context");
    if (!plugin.RunAndPlay(static_cast<int>(state.range(0)))) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) DrawAircraftLabels(xplm_Phase_Airplanes, 0, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AircraftLabelsPass)->ArgName("slots")->Arg(19);

}  // namespace
