// The demo's flights around its airports, flown at the playback frame rate.
#pragma once
#include <string>
#include <vector>

#include "aircraft_types.h"
#include "airports.h"
#include "flight_model.h"

struct Flight {
    std::string file_name;  // as a user would name the recording
    const AircraftType *type;
    std::vector<Sample> samples;
};

struct AirportFlights {
    Airport airport;
    RecordingFrame recording;
    std::vector<Flight> flights;  // in slot order of the airport's set
};

std::vector<AirportFlights> FlyDemoFlights(double frame_rate);
