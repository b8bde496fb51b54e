// The nearest-airport search and the walk that collects the listed airports, on a database the
// size of the simulator's: 40,000 airports and 60,000 other aids, 40 airports with a set.
#include <XPLMNavigation.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

#include "bench_plugin.h"
#include "host/host.h"
#include "host/world.h"
#include "ratio.h"
#include "sets/airports.h"

namespace {

using namespace bench_support;

constexpr int kAirports = 40000;
constexpr int kOtherAids = 60000;
constexpr int kListedAirports = 40;
// The listed airports lie in a square this many degrees wide around the user, so that a few
// of them fall into the search box; the others anywhere between the polar circles.
constexpr double kListedSquareDegrees = 10.0;

// Four characters from a number: "A000", "A001", ...
std::string Identifier(char first, int n) {
    constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id(4, first);
    for (int i = 3; i >= 1; --i, n /= 36) id[static_cast<size_t>(i)] = kDigits[n % 36];
    return id;
}

// The first listed airport lies where the user is.
void WriteDatabase(const SimulatorRoot &root) {
    const xpsim::HostConfig &config = xpsim::config();
    std::mt19937 random(9);
    std::uniform_real_distribution<double> near(-kListedSquareDegrees / 2, kListedSquareDegrees / 2);
    std::uniform_real_distribution<double> latitude(-66.0, 66.0), longitude(-180.0, 180.0);
    std::ofstream airports(root.path() + "airports.csv");
    airports.precision(10);
    for (int n = 0; n < kAirports; ++n) {
        const bool listed = n % (kAirports / kListedAirports) == 0;
        const int listed_number = n / (kAirports / kListedAirports);
        if (listed) {
            const double offset_lat = listed_number == 0 ? 0.0 : near(random);
            const double offset_lon = listed_number == 0 ? 0.0 : near(random);
            airports << Identifier('L', listed_number) << ",Listed " << listed_number << ","
                     << config.referenceLatitude + offset_lat << "," << config.referenceLongitude + offset_lon << ",0\n";
            std::ofstream(root.pluginFolder() / (Identifier('L', listed_number) + ".vls")) << "set";
        } else {
            airports << Identifier('K', n) << ",Airport " << n << "," << latitude(random) << "," << longitude(random)
                     << ",0\n";
        }
    }
    const char *types[] = {"VOR", "NDB", "FIX", "DME", "ILS"};
    std::ofstream navaids(root.path() + "navaids.csv");
    navaids.precision(10);
    for (int n = 0; n < kOtherAids; ++n)
        navaids << types[n % 5] << "," << Identifier('N', n) << ",Aid " << n << "," << latitude(random) << ","
                << longitude(random) << ",0,11000\n";
}

// What every walk of the database reads of each entry, and nothing else.
void BareWalk() {
    for (XPLMNavRef aid = XPLMGetFirstNavAid(); aid != XPLM_NAV_NOT_FOUND; aid = XPLMGetNextNavAid(aid)) {
        XPLMNavType type;
        float latitude, longitude;
        char identifier[256];
        XPLMGetNavAidInfo(aid, &type, &latitude, &longitude, nullptr, nullptr, nullptr, identifier, nullptr, nullptr);
        benchmark::DoNotOptimize(type);
        benchmark::DoNotOptimize(identifier);
    }
}

class NearestAirportBench {
public:
    NearestAirportBench() {
        WriteDatabase(plugin_.root());
        plugin_.Start("[CONFIG]\n");
    }
    BenchPlugin plugin_;
};

void BM_NearestAirportSearch(benchmark::State &state) {
    NearestAirportBench bench;
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) FindNearestAirport();
    if (std::string(airport_id_display) != Identifier('L', 0)) state.SkipWithError("the user's airport not found");
    ReportRatio(state, FindNearestAirport, BareWalk, RatioSampling{.work_batch = 1000});
}
BENCHMARK(BM_NearestAirportSearch)->Unit(benchmark::kMicrosecond);

void BM_CollectListedAirports(benchmark::State &state) {
    NearestAirportBench bench;
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (auto _ : state) CollectListedAirports();
    ReportRatio(state, CollectListedAirports, BareWalk);
}
BENCHMARK(BM_CollectListedAirports)->Unit(benchmark::kMillisecond);

}  // namespace
