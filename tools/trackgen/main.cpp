// trackgen: makes the demo root's data, deterministically, from flights flown by a simple
// flight model around San Francisco and Oakland, and at Tokyo Haneda on the other side of the
// Pacific.
//
//   trackgen <simulator root>
//
// writes below the root:
//   Resources/plugins/Volantra/*.vld   one track data file (version 3) per flight
//   Resources/plugins/Volantra/KSFO.vls, KOAK.vls, RJTT.vls   each airport's set of its flights
//   Resources/plugins/Volantra/Volantra.ini         the demo settings
//   Aircraft/.../*.acf                 the model files the tracks name
//
//   trackgen --day-states <file.csv>
//
// writes an hour of state vectors around KSFO from 08:00 UTC on 2026-06-01, as the archives
// publish them, which the demo turns into its day with vld day.
//
// To regenerate the committed demo files after changing a flight:
//   cmake --build <build dir> --target demo_data
// which runs trackgen on demo/. The tools test checks that the committed files are what
// trackgen writes, byte for byte.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "demo_files.h"
#include "demo_flights.h"
#include "state_vector_day.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
    if (argc == 3 && std::string(argv[1]) == "--day-states") {
        bench_support::DayInput busy_hour;
        busy_hour.flights = 120;
        busy_hour.rows = 0;  // the area's flights and one aircraft far away
        if (bench_support::WriteDayInput(argv[2], busy_hour)) return 0;
        std::fprintf(stderr, "trackgen: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: trackgen <simulator root> | trackgen --day-states <file.csv>\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        const fs::path plugin = root / "Resources" / "plugins" / "Volantra";
        fs::create_directories(plugin);
        const std::vector<AirportFlights> airports = FlyDemoFlights(kDemoFrameRate);
        for (const AirportFlights &a : airports) {
            for (const Flight &flight : a.flights) WriteTrackFile(plugin / flight.file_name, a.airport, a.recording, flight);
            WriteAirportSet(plugin / (a.airport.id + ".vls"), a.flights);
        }
        WriteSettingsFile(plugin / "Volantra.ini", (airports.front().airport.id + ".vls").c_str());
        for (const AircraftType *type : kAircraftTypes) {
            const fs::path model = root / type->model_path;
            fs::create_directories(model.parent_path());
            WriteModelFile(model, *type);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "trackgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
