// Shared pieces of the plug-in tests: a simulator root in a temporary folder, track files in
// the real format, and the plug-in started in this process on the stand-in.
#pragma once
#include <XPLMDefs.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/datarefs.h"
#include "host/display.h"
#include "host/host.h"
#include "host/plugins.h"
#include "host/processing.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "shell/callbacks.h"
#include "tracks/track_format.h"

PLUGIN_API int XPluginStart(char *name, char *signature, char *description);
PLUGIN_API void XPluginStop();
PLUGIN_API int XPluginEnable();
PLUGIN_API void XPluginDisable();

namespace test_support {

namespace fs = std::filesystem;

inline constexpr const char *kAircraftPath = "Aircraft/Test/Glider.acf";
inline constexpr XPLMPluginID kPluginId = 1;

// A simulator root with an empty plug-in folder and one aircraft model; removed at the end.
class SimulatorRoot {
public:
    SimulatorRoot() {
        std::string pattern = (fs::temp_directory_path() / "volantra-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(pluginFolder());
        fs::create_directories(root_ / "Aircraft/Test");
        std::ofstream(root_ / kAircraftPath) << "model\n";
    }
    ~SimulatorRoot() { fs::remove_all(root_); }
    SimulatorRoot(const SimulatorRoot &) = delete;
    SimulatorRoot &operator=(const SimulatorRoot &) = delete;

    // With the trailing separator the host gives.
    std::string path() const { return root_.string() + "/"; }
    fs::path pluginFolder() const { return root_ / "Resources/plugins/Volantra"; }
    void writeSettings(const std::string &text) const { std::ofstream(pluginFolder() / "Volantra.ini") << text; }
    std::string log() const {
        std::ifstream in(pluginFolder() / "VolantraLog.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path root_;
};

// A record whose every field tells which record k it is.
inline FrameRecord NumberedRecord(int k) {
    FrameRecord r{};
    r.latitude = 37.6 + k * 1e-4;
    r.longitude = -122.4 + k * 1e-4;
    r.altitude = 328.0 + k;
    r.local_x = 1000.0 + 10.0 * k;
    r.local_y = 50.0 + k;
    r.local_z = -2000.0 - 5.0 * k;
    r.pitch = 0.5f * k;
    r.roll = static_cast<float>(k % 30) - 15.0f;
    r.heading = static_cast<float>((10 * k) % 360);
    for (int g = 0; g < 10; ++g) r.landing_gear[g] = static_cast<float>((k + g) % 10) / 10.0f;
    r.flaps = 0.01f * (k % 100);
    r.speedbrake = 0.02f * (k % 50);
    r.elevator = 0.001f * k;
    r.aileron = -0.002f * k;
    r.rudder = 0.003f * k;
    r.taxi_lights = k & 1;
    r.landing_lights = (k >> 1) & 1;
    r.elapsed_time = 0.04f * k;
    r.beacon_lights = (k >> 2) & 1;
    r.nav_lights = ((k >> 3) & 1) + 1;  // never 0, so a write always shows
    r.strobe_lights = ((k >> 4) & 1) + 1;
    return r;
}

inline std::vector<FrameRecord> NumberedRecords(int count) {
    std::vector<FrameRecord> records;
    for (int k = 0; k < count; ++k) records.push_back(NumberedRecord(k));
    return records;
}

// The header a recorder writes for a track of the given version.
inline FileHeader Header(int32_t version, const char *aircraft_path = kAircraftPath) {
    FileHeader header{};
    header.header_size = kHeaderSize;
    header.record_size = kRecordSize;
    header.file_version = version;
    header.file_type = 1;
    header.recorded_fps = 25.0f;
    std::snprintf(header.aircraft_path, sizeof header.aircraft_path, "%s", aircraft_path);
    return header;
}

// A track data file as the recorder writes it: header, then whole 144-byte records.
inline void WriteTrackFile(const fs::path &path, int32_t version, const std::vector<FrameRecord> &records) {
    const FileHeader header = Header(version);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(reinterpret_cast<const char *>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(FrameRecord)));
}

// Puts the stand-in in its state before start, with the given root, version and renderer.
inline void ResetSimulator(const SimulatorRoot &root, int xplane_version, int frames_per_second = 60,
                           xpsim::Renderer renderer = xpsim::Renderer::Modern) {
    xpsim::HostConfig &config = xpsim::config();
    config = xpsim::HostConfig{};
    config.root = root.path();
    config.xplaneVersion = xplane_version;
    config.framesPerSecond = frames_per_second;
    config.renderer = renderer;
    xpsim::resetHost();
}

inline void StartPlugin() {
    xpsim::plugins::CallingPlugin calling(kPluginId);
    char name[256], signature[256], description[256];
    XPluginStart(name, signature, description);
}

inline void StopPlugin() {
    xpsim::plugins::CallingPlugin calling(kPluginId);
    XPluginStop();
}

// The module is loaded once for the whole test binary: empties what an earlier test left.
inline void ClearTrackTable() {
    for (TrackSlot &slot : slots) slot = TrackSlot{};
    selected_slot = 1;
    playing = 0;
    forward = 1;
    aircraft_count = 0;
    stop_requested = 0;
    ZeroSetTable();
}

// Puts a track straight into the slot, as a load leaves it.
inline void PutTrack(int32_t slot, int32_t version, const std::vector<FrameRecord> &records) {
    slots[slot].last_frame = static_cast<int32_t>(records.size()) - 1;
    slots[slot].mark_in = 1;
    slots[slot].mark_out = slots[slot].last_frame;
    slots[slot].track_version = version;
    slots[slot].track_records.assign(records.begin(), records.end());
    slots[slot].loaded = 1;
}

// One simulator frame: the clock, the flight loops, then the airplanes drawing phase.
inline void RunFrame() {
    xpsim::advanceClock();
    xpsim::processing::runFlightLoops();
    xpsim::plugins::CallingPlugin calling(kPluginId);
    xpsim::display::callDrawCallbacks(25, 0);
}

inline void RunSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * xpsim::config().framesPerSecond + 0.5);
    for (int i = 0; i < frames; ++i) RunFrame();
}

inline double Multiplayer(int n, const std::string &field, int index = 0) {
    return xpsim::datarefs::get("sim/multiplayer/position/plane" + std::to_string(n) + "_" + field, index);
}

}  // namespace test_support
