// The state of the simulated simulator that every service reads: where it runs and as what.
#pragma once
#include <string>

namespace xpsim {

struct HostConfig {
    std::string root;                // simulator root, always ending in '/'
    int xplaneVersion = 12100;       // first answer of XPLMGetVersions
    int xplmVersion = 421;
    int totalAircraft = 20;          // XPLMCountAircraft, user included (1..20)
    bool colourDatarefs = true;      // the interface colour datarefs exist
    int framesPerSecond = 60;        // fixed step of the sim clock
    double referenceLatitude = 37.6188;   // origin of the local frame
    double referenceLongitude = -122.375;
    double referenceElevation = 0.0;
};

HostConfig &config();

// Sim time in seconds since start and the number of the current frame.
double simTime();
int frameNumber();
void advanceClock();  // one fixed step

// Puts every service back to its state before start (a new run in the same process).
void resetHost();

}  // namespace xpsim
