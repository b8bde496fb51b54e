// Loading a track file into a slot: the file read whole, the previous track released.
#include <benchmark/benchmark.h>

#include "bench_plugin.h"

namespace {

using namespace bench_support;

void BM_LoadTrackIntoSlot(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start("[CONFIG]\n");
    WriteTrackFile(plugin.root().pluginFolder() / "loaded.vld", 3, NumberedRecords(static_cast<int>(state.range(0))));
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) {
        if (LoadTrackIntoSlot("loaded.vld", 1) != 1) return state.SkipWithError("track not loaded");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(sizeof(FrameRecord)));
}
BENCHMARK(BM_LoadTrackIntoSlot)->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
