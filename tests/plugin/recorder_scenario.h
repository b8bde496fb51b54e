// Volantra and the recorder loaded together by the stand-in, as the package installs them:
// the recorder driven through its menu and commands, its files read back in the real format.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "host/menus.h"
#include "tracks/track_file.h"
#include "windows_scenario.h"

namespace recorder_scenario {

using namespace windows_scenario;
namespace fs = std::filesystem;

inline constexpr const char *kUserModel = "Aircraft/Default/Default.acf";

struct LocalPoint {
    double x, y, z;
};

inline double Distance(const LocalPoint &a, const LocalPoint &b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Distance from the point to the path through the points, segment by segment.
inline double DistanceToPath(const LocalPoint &p, const std::vector<LocalPoint> &path) {
    double best = path.empty() ? INFINITY : Distance(p, path[0]);
    for (size_t i = 1; i < path.size(); ++i) {
        const LocalPoint &a = path[i - 1], &b = path[i];
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const double length2 = dx * dx + dy * dy + dz * dz;
        double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, Distance(p, {a.x + t * dx, a.y + t * dy, a.z + t * dz}));
    }
    return best;
}

// Where a version 3 track's records lie in the current local frame.
inline std::vector<LocalPoint> WorldPath(std::span<const FrameRecord> records) {
    std::vector<LocalPoint> path;
    for (const FrameRecord &r : records) {
        LocalPoint p;
        XPLMWorldToLocal(r.latitude, r.longitude, r.altitude / kFeetPerMetre, &p.x, &p.y, &p.z);
        path.push_back(p);
    }
    return path;
}

class RecorderScenario : public WindowsScenario {
protected:
    fs::path recorderFolder() const { return root_.pluginFolder().parent_path() / "VolantraRecorder"; }

    // Both modules in their 64-bit layout (Volantra in the folder named, none when empty), the
    // recorder's settings, a user aircraft model and one airport.
    void StartBoth(const std::string &recorder_settings, int total_aircraft = 20, bool rendering = false,
                   const std::string &volantra_folder = "Volantra") {
        const fs::path build = VOLANTRA_TEST_BINARY_DIR;
        if (!volantra_folder.empty()) {
            const fs::path volantra = root_.pluginFolder().parent_path() / volantra_folder / "64";
            fs::create_directories(volantra);
            fs::copy_file(build / "plugin/lin.xpl", volantra / "lin.xpl", fs::copy_options::overwrite_existing);
        }
        fs::create_directories(recorderFolder() / "64");
        fs::copy_file(build / "recorder/lin.xpl", recorderFolder() / "64/lin.xpl", fs::copy_options::overwrite_existing);
        std::ofstream(recorderFolder() / "VolantraRecorder.ini") << recorder_settings;
        fs::create_directories(fs::path(root_.path()) / "Aircraft/Default");
        std::ofstream(fs::path(root_.path()) / kUserModel) << "model\n";
        std::ofstream(fs::path(root_.path()) / "airports.csv") << "KSFO,San Francisco Intl,37.618806,-122.375417,4\n";
        xpsim::HostConfig config;
        config.root = root_.path();
        config.totalAircraft = total_aircraft;
        sim_ = std::make_unique<xpsim::Simulator>(config, rendering);
    }

    // Volantra plays the folder's set while the recorder records it with the traffic.
    void PlaySetAndRecordTraffic(const std::string &recorder_settings, int total_aircraft) {
        StartBoth(recorder_settings, total_aircraft);
        ASSERT_TRUE(Pick("Run"));
        LoadFirstSet();
        Click(kForwardButton);
        sim().runSeconds(1.5);  // the clock's next tick, up to a second away, puts them in place
        ASSERT_TRUE(PickRecorder("Record Traffic Too"));
        EXPECT_EQ(xpsim::menus::items({"Plugins", "Volantra Recorder"}).at(1).check, xplm_Menu_Checked);
        ASSERT_TRUE(PickRecorder("Start Recording"));
    }

    bool PickRecorder(const std::string &item) { return sim().pickMenu({"Plugins", "Volantra Recorder", item}); }
    std::vector<std::string> RecorderMenu() const {
        std::vector<std::string> names;
        for (const auto &item : xpsim::menus::items({"Plugins", "Volantra Recorder"})) names.push_back(item.name);
        return names;
    }

    // The names in Volantra's folder (or another) that start with REC_ and end so, sorted.
    std::vector<std::string> Recordings(const std::string &extension, const fs::path &folder = {}) const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder.empty() ? root_.pluginFolder() : folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("REC_", 0) == 0 && entry.path().extension() == extension) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TrackData ReadRecording(const std::string &name) const {
        TrackData data;
        EXPECT_EQ(ReadTrackData((root_.pluginFolder() / name).c_str(), kRecordSize, data), TrackFileStatus::kRead) << name;
        return data;
    }

    std::string RecorderLog() const {
        std::ifstream in(recorderFolder() / "VolantraRecorderLog.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string SimulatorLog() const {
        std::ifstream in(fs::path(root_.path()) / "Log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    uintmax_t FileSize(const std::string &name) const { return fs::file_size(root_.pluginFolder() / name); }

    // Every recording holds its header and whole records, nothing else.
    void ExpectOnlyWholeRecords() const {
        for (const std::string &name : Recordings(".vld")) {
            const uintmax_t size = FileSize(name);
            EXPECT_EQ((size - kHeaderSize) % kRecordSize, 0u) << name << " is " << size << " bytes";
            EXPECT_EQ(ReadRecording(name).records.size(), (size - kHeaderSize) / kRecordSize) << name;
        }
    }

    // Loads the file of the dialog's first row into slot 1 and plays it forward, as a user does.
    void PlayFirstTrack() {
        ASSERT_TRUE(Pick("Run"));
        LoadFirst(kLoadFileButton, "Load Volantra File");
        Click(kForwardButton);
    }

    // Where multiplayer aircraft n stands after each of the frames.
    std::vector<LocalPoint> TraceAircraft(int n, double seconds) {
        std::vector<LocalPoint> trace;
        const int frames = static_cast<int>(seconds * 60);
        const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
        for (int i = 0; i < frames; ++i) {
            sim().runFrames(1);
            trace.push_back({sim().dataref(p + "x"), sim().dataref(p + "y"), sim().dataref(p + "z")});
        }
        return trace;
    }
};

}  // namespace recorder_scenario
