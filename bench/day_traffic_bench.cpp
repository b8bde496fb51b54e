// A frame of day traffic with 19 aircraft shown: the active flights found at the time of day,
// the nearest given the aircraft, each placed between two records and output; beside the
// work replay at the recorded speed cannot do without for 19 aircraft.
#include <benchmark/benchmark.h>

#include "bench_plugin.h"
#include "generated_day.h"
#include "host/datarefs.h"
#include "necessary_work.h"
#include "playback/day_traffic.h"
#include "shell/callbacks.h"

namespace {

using namespace bench_support;

void BM_DayTrafficFrame(benchmark::State &state) {
    BenchPlugin plugin;
    // 30 flights under way for ten minutes, 19 of them on the aircraft.
    generated_day::WriteDay(plugin.root().pluginFolder(), "KSFO_2026-06-01.vlday",
                            generated_day::GenerateFlights(30, 8 * 3600.0, 1.0, 600.0));
    plugin.Start("[CONFIG]\nFrameRate = 25\n");
    xpsim::datarefs::set("sim/time/zulu_time_sec", 8 * 3600.0 + 60.0);
    xpsim::plugins::CallingPlugin calling(kPluginId);
    if (StartDayTraffic("KSFO_2026-06-01.vlday") != 1) return state.SkipWithError("day not started");
    constexpr float kFrame = 1.0f / 60;
    EveryFrame(kFrame, kFrame, 0, nullptr);
    if (SummariseDayTraffic().aircraft_shown != 19) return state.SkipWithError("not 19 aircraft shown");
    NecessaryWork necessary(19, NumberedRecords(kPlayedTrackRecords));
    // The clock runs on through the minutes all 30 are under way, and starts them again.
    const auto next_frame = [] {
        xpsim::advanceClock();
        if (xpsim::datarefs::get("sim/time/zulu_time_sec") > 8 * 3600.0 + 540.0)
            xpsim::datarefs::set("sim/time/zulu_time_sec", 8 * 3600.0 + 60.0);
    };
    MeasureAgainst(
        state, next_frame, [] { EveryFrame(kFrame, kFrame, 0, nullptr); },
        [&necessary] { necessary.ReplayFrame(kFrame); });
    state.SetItemsProcessed(state.iterations() * 19);
    state.counters["shown"] = SummariseDayTraffic().aircraft_shown;
}
BENCHMARK(BM_DayTrafficFrame)->UseManualTime();

}  // namespace
