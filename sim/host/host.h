// The state of the simulated simulator that every service reads: where it runs and as what.
#pragma once
#include <string>

namespace xpsim {

// The back end that renders: the modern one can be chosen from 11500 and is the only one
// from 12000; before 11500 there is only OpenGL.
enum class Renderer { Modern, OpenGL };

// The simulator loads scenery in tiles of one degree and picks a new local origin as new
// scenery comes in around the user: tens of kilometres apart, the SDK notes say; 50 km is about
// half a tile's north-south extent.
constexpr double kDefaultOriginShiftMetres = 50000.0;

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
    // The local origin moves to the user once the user is farther than this from it (0: never).
    double originShiftMetres = kDefaultOriginShiftMetres;
    double zuluStartSeconds = 64800.0;    // zulu time of day at start (18:00)
    Renderer renderer = Renderer::Modern;  // where the version leaves the choice
};

HostConfig &config();
// Whether the modern back end renders with config()'s version and renderer: then the legacy
// 3-D drawing phases (0 to 30) are never called.
bool usingModernDriver();
// The first version with a modern back end, and the first without OpenGL.
constexpr int kFirstModernVersion = 11500;
constexpr int kFirstModernOnlyVersion = 12000;
// config().root as an absolute path ending in '/': what XPLMGetSystemPath answers.
std::string rootFolder();

// Sim time in seconds since start and the number of the current frame.
double simTime();
int frameNumber();
void advanceClock();  // one fixed step; zulu time follows

// Puts every service back to its state before start (a new run in the same process), then
// builds the start state from config(): the standard datarefs, the user aircraft at the
// reference point, the navigation database of <root>airports.csv and <root>navaids.csv. Call
// it after setting config() and before loading any module.
void resetHost();

// Appends text to <root>Log.txt as XPLMDebugString does; the first write after resetHost()
// starts the file afresh, as the simulator starts a new log at every launch.
void appendToLog(const std::string &text);

}  // namespace xpsim
