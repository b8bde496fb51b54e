// A recorder sample beside its necessary work, run a fixed number of times for counting
// instructions under callgrind (./volantra bench does it where valgrind is installed): the
// recorder in this process on the stand-in, the user's aircraft and 19 targets of traffic
// flying, every one into its own track. The necessary work reads the same datarefs, turns
// each target's local position into a world one and hands each record to the system with one
// write; the recorder's calls happen inside volantra_measured_plugin, the baseline's inside
// volantra_measured_baseline.
#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "recorder/config/recorder_settings.h"
#include "host/datarefs.h"
#include "host/host.h"
#include "recorder/sampling/own_aircraft.h"
#include "recorder/sampling/traffic.h"
#include "recorder/writer/recording_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRepetitions = 100;
constexpr int kAircraft = 20;  // the user's and 19 multiplayer aircraft, all TCAS targets
constexpr int kFramesASample = 6;  // 60 frames a second, 10 samples

// What a sample cannot do without, through the same SDK calls on the same stand-in.
class NecessarySample {
public:
    explicit NecessarySample(const fs::path &folder) {
        const std::string position = "sim/cockpit2/tcas/targets/position/";
        for (const char *name : {"x", "y", "z", "psi", "the", "phi", "gear_deploy", "flap_ratio", "speedbrake_ratio"})
            floats_[float_count_++] = XPLMFindDataRef((position + name).c_str());
        lights_ = XPLMFindDataRef((position + "lights").c_str());
        mode_s_ = XPLMFindDataRef("sim/cockpit2/tcas/targets/modeS_id");
        count_ = XPLMFindDataRef("sim/cockpit2/tcas/indicators/tcas_num_acf");
        for (int t = 0; t < kAircraft; ++t)
            files_[t] = open((folder / ("necessary" + std::to_string(t) + ".vld")).c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    ~NecessarySample() {
        for (int file : files_) close(file);
    }

    void Sample() {
        FrameRecord own = SampleOwnAircraft(0.0f);
        Write(0, own);
        const int targets = XPLMGetDatai(count_);
        for (int i = 0; i < float_count_; ++i) XPLMGetDatavf(floats_[i], values_[i], 0, targets);
        XPLMGetDatavi(lights_, lights_values_, 0, targets);
        XPLMGetDatavi(mode_s_, mode_s_values_, 0, targets);
        for (int t = 1; t < targets; ++t) {
            FrameRecord r{};
            r.local_x = values_[0][t];
            r.local_y = values_[1][t];
            r.local_z = values_[2][t];
            double elevation;
            XPLMLocalToWorld(r.local_x, r.local_y, r.local_z, &r.latitude, &r.longitude, &elevation);
            r.altitude = elevation * kFeetPerMetre;
            r.heading = values_[3][t];
            r.pitch = values_[4][t];
            r.roll = values_[5][t];
            r.landing_gear[0] = values_[6][t];
            r.flaps = values_[7][t];
            r.speedbrake = values_[8][t];
            r.beacon_lights = lights_values_[t] & 1;
            Write(t, r);
        }
    }

private:
    void Write(int t, const FrameRecord &r) {
        if (write(files_[t], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) std::perror("necessary sample");
    }

    XPLMDataRef floats_[9]{}, lights_ = nullptr, mode_s_ = nullptr, count_ = nullptr;
    int float_count_ = 0;
    float values_[9][64]{};
    int lights_values_[64]{}, mode_s_values_[64]{};
    int files_[kAircraft]{};
};

// Every aircraft moves on between two samples, so that each sample writes every track.
void FlyOn() {
    static int step = 0;
    ++step;
    for (int n = 1; n < kAircraft; ++n) {
        const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
        xpsim::datarefs::set(p + "x", 200.0 * n + 5.0 * step);
        xpsim::datarefs::set(p + "y", 300.0);
        xpsim::datarefs::set(p + "z", -100.0 * n);
    }
    for (int frame = 0; frame < kFramesASample; ++frame) xpsim::advanceClock();
}

}  // namespace

extern "C" __attribute__((noinline)) void volantra_measured_plugin(const std::function<void()> &work) { work(); }

extern "C" __attribute__((noinline)) void volantra_measured_baseline(const std::function<void()> &work) { work(); }

int main() {
    std::string pattern = (fs::temp_directory_path() / "recorder-instructions-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directories(root / "Resources/plugins/Volantra");
    fs::create_directories(root / "Resources/plugins/VolantraRecorder");
    xpsim::config().root = root.string() + "/";
    xpsim::config().totalAircraft = kAircraft;
    xpsim::resetHost();
    SetDefaultRecorderSettings();
    BindOwnAircraft();
    BindTraffic();
    BindPaused();
    record_traffic = true;
    int status = 1;
    if (StartRecording()) {
        NecessarySample necessary(root);
        // Warm: the tracks opened, buffers sized.
        for (int i = 0; i < 3; ++i) {
            FlyOn();
            SampleWhenDue();
            necessary.Sample();
        }
        for (int i = 0; i < kRepetitions; ++i) {
            FlyOn();
            volantra_measured_plugin(SampleWhenDue);
        }
        for (int i = 0; i < kRepetitions; ++i) {
            FlyOn();
            volantra_measured_baseline([&necessary] { necessary.Sample(); });
        }
        StopRecording();
        std::printf("%d\n", kRepetitions);
        status = 0;
    }
    fs::remove_all(root);
    return status;
}
