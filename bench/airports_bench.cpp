// The nearest-airport search among the airports that have a set, by the size of the database.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

#include "bench_plugin.h"
#include "host/host.h"
#include "sets/airports.h"

namespace {

using namespace bench_support;

// Sets exist for this many airports of the database.
constexpr int kAirportsWithSets = 100;
// The airports lie at random in a square this many degrees wide around the user, so that a
// share of them falls inside the one-degree search box; the first lies where the user is.
constexpr double kSquareSideDegrees = 10.0;

// "A000", "A001", ...: four characters, as a set file's name wants them.
std::string AirportId(int n) {
    constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id = "A000";
    for (int i = 3; i >= 1; --i, n /= 36) id[static_cast<size_t>(i)] = kDigits[n % 36];
    return id;
}

void WriteAirports(const SimulatorRoot &root, int count) {
    const xpsim::HostConfig &config = xpsim::config();
    std::mt19937 random(1);
    std::uniform_real_distribution<double> offset(-kSquareSideDegrees / 2, kSquareSideDegrees / 2);
    std::ofstream csv(root.path() + "airports.csv");
    csv.precision(10);
    for (int n = 0; n < count; ++n) {
        const double latitude = config.referenceLatitude + (n == 0 ? 0.0 : offset(random));
        const double longitude = config.referenceLongitude + (n == 0 ? 0.0 : offset(random));
        csv << AirportId(n) << ",Airport " << n << "," << latitude << "," << longitude << ",0\n";
    }
    for (int n = 0; n < std::min(count, kAirportsWithSets); ++n)
        std::ofstream(root.pluginFolder() / (AirportId(n) + ".vls")) << "set";
}

void BM_FindNearestAirport(benchmark::State &state) {
    BenchPlugin plugin;
    WriteAirports(plugin.root(), static_cast<int>(state.range(0)));
    plugin.Start("[CONFIG]\n");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) FindNearestAirport();
    if (std::string(airport_id_display) != AirportId(0)) state.SkipWithError("the user's airport not found");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindNearestAirport)->ArgName("airports")->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
