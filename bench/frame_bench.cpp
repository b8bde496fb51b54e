// One frame of the stand-in with the plug-in playing 19 slots: the clock, the flight loops and
// the drawing of the 3-D phases and the windows, as the xpsim command runs each frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench_plugin.h"
#include "host/processing.h"

namespace {

using namespace bench_support;

constexpr int kPlayingSlots = 19;

void BM_StandInFrame(benchmark::State &state) {
    const bool rendering = state.range(0) != 0;
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings, rendering);
    if (rendering && !xpsim::render::available()) return state.SkipWithError("no OpenGL context");
    if (!plugin.RunAndPlay(kPlayingSlots)) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) {
        xpsim::advanceClock();
        xpsim::processing::runFlightLoops();
        xpsim::render::drawFrame();
        // The software rasteriser works on its own threads: the frame is done when its pixels are.
        if (rendering) glFinish();
    }
}
BENCHMARK(BM_StandInFrame)->ArgName("rendering")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
