// The demo's arrival played by the built module on the stand-in at 20, 30, 45 and 60 frames a
// second: at the recorded speed on the recorded path with ReplayAtRecordedSpeed, and at
// FrameRate x "Time Mult" records a simulated second without it.
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_path.h"
#include "windows_scenario.h"

namespace {

using namespace windows_scenario;
using demo_path::Sample;
using demo_path::TrackPath;

constexpr const char *kArrival = "KSFO_28L_arrival.vld";

class RecordedSpeedScenario : public WindowsScenario, public ::testing::WithParamInterface<int> {
protected:
    // The arrival in the plug-in folder, its aircraft model in the root, the panel running, the
    // track loaded into slot 1 through " Load File" and " OK", and the monitor on slot 1.
    void StartWithArrival(const std::string &settings) {
        const fs::path demo = fs::path(VOLANTRA_SOURCE_DIR) / "demo";
        fs::copy(demo / "Aircraft", fs::path(root_.path()) / "Aircraft",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(demo / "Resources/plugins/Volantra" / kArrival, root_.pluginFolder() / kArrival,
                      fs::copy_options::overwrite_existing);
        Start(12100, settings, false, GetParam());
        ASSERT_TRUE(Pick("Run"));
        sim().runFrames(2);
        Click(kLoadFileButton);
        ASSERT_TRUE(sim().clickCaption(" OK"));
        sim().runSeconds(1.1);
        ChooseItem(kMonitorSelector, "None;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;Largest;", 1);
        path_ = TrackPath(root_.pluginFolder() / kArrival);
    }

    Sample Aircraft() const {
        const auto get = [this](const char *field) { return sim_->dataref(std::string("sim/multiplayer/position/plane1_") + field); };
        return {get("x"), get("y"), get("z"), get("psi"), get("the")};
    }

    // One sample a frame over the seconds of simulator time.
    std::vector<Sample> Fly(double seconds) {
        std::vector<Sample> samples{Aircraft()};
        const int frames = static_cast<int>(std::lround(seconds * GetParam()));
        for (int frame = 0; frame < frames; ++frame) {
            sim().runFrames(1);
            samples.push_back(Aircraft());
        }
        return samples;
    }

    TrackPath path_;
};

TEST_P(RecordedSpeedScenario, AtTheRecordedSpeedTheArrivalFliesItsOwnSpeedOnItsOwnPathWithoutSteps) {
    StartWithArrival("[CONFIG]\nReplayAtRecordedSpeed = 1\n");
    const double frame_time = 1.0 / GetParam();
    Click(kForwardButton);
    // The whole arrival: the descent, the turn onto the runway, the flare and the roll-out.
    std::vector<Sample> samples = Fly(60.0);
    const size_t minute = samples.size() - 1;
    // The frame field shows the record at or before the play time.
    const demo_path::Place at_minute = path_.Locate(samples.back());
    EXPECT_EQ(Text(kFrameField), std::to_string(static_cast<int>(std::floor(at_minute.at))));
    const std::vector<Sample> rest = Fly(path_.seconds() - 60.0 + 2.0);
    samples.insert(samples.end(), rest.begin() + 1, rest.end());

    // Each check's worst frame: how far beyond what the recording allows, in its own measure.
    struct Worst {
        double excess = 0.0;
        size_t frame = 0;
        void Take(double value, size_t k) {
            if (value > excess) excess = value, frame = k;
        }
    } off_path, step, heading, pitch;
    std::vector<double> at{path_.Locate(samples[0]).at};
    double minute_flown = 0.0;
    for (size_t k = 1; k < samples.size(); ++k) {
        const demo_path::Place place = path_.Locate(samples[k], at.back());
        const double from = at.back(), records = std::abs(place.at - from);
        off_path.Take(place.distance - 0.5, k);
        const double moved = demo_path::Distance(samples[k - 1], samples[k]);
        step.Take(moved - 1.01 * path_.FastestBetween(from, place.at) * frame_time, k);
        heading.Take(std::abs(demo_path::Turn(samples[k - 1].heading, samples[k].heading)) -
                         1.01 * path_.LargestHeadingChangeBetween(from, place.at) * records, k);
        pitch.Take(std::abs(samples[k].pitch - samples[k - 1].pitch) -
                       1.01 * path_.LargestPitchChangeBetween(from, place.at) * records, k);
        if (k <= minute) minute_flown += moved;
        at.push_back(place.at);
    }
    EXPECT_LE(off_path.excess, 0.0) << "metres beyond 0.5 off the recorded path at frame " << off_path.frame;
    EXPECT_LE(step.excess, 1e-6) << "metres beyond the recorded speed in one frame at frame " << step.frame;
    EXPECT_LE(heading.excess, 1e-4) << "degrees of a heading step at frame " << heading.frame;
    EXPECT_LE(pitch.excess, 1e-4) << "degrees of a pitch step at frame " << pitch.frame;

    // Over the first minute: the aircraft's speed is the track's over the same stretch.
    const double recorded_seconds = (at[minute] - at[0]) / path_.rate();
    EXPECT_NEAR(recorded_seconds, 60.0, 0.6);
    const double speed = minute_flown / 60.0;
    EXPECT_NEAR(speed, path_.LengthBetween(at[0], at[minute]) / recorded_seconds, 0.01 * speed);
    EXPECT_LT(demo_path::Distance(samples.back(), path_.point(static_cast<int>(path_.last()))), 1e-3)
        << "the arrival played to its end";
}

TEST_P(RecordedSpeedScenario, AtTheRecordedSpeedTimeMultScalesReversePlayFromAFrameGoneTo) {
    StartWithArrival("[CONFIG]\nReplayAtRecordedSpeed = 1\n");
    TypeInto(kFrameField, "1200");
    Click(kGotoButton);
    TypeInto(kTimeMultField, "3");
    const double from = path_.Locate(Aircraft()).at;
    EXPECT_NEAR(from, 1200.0, 1e-6);
    Click(kReverseButton);
    Fly(20.0);
    const demo_path::Place to = path_.Locate(Aircraft());
    EXPECT_LT(to.distance, 0.5);
    // 3 x 10 records a second for 20 seconds, give or take the frames of the click.
    EXPECT_NEAR(from - to.at, 600.0, 6.0);
}

TEST_P(RecordedSpeedScenario, WithoutItFrameRateTimesTimeMultRecordsPlayEverySimulatedSecond) {
    const struct {
        const char *frame_rate;
        const char *time_mult;
        double records;
    } cases[] = {{"25", "1", 1500.0}, {"10", "2", 1200.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "FrameRate " << c.frame_rate << ", Time Mult " << c.time_mult);
        StartWithArrival(std::string("[CONFIG]\nFrameRate = ") + c.frame_rate + "\n");
        TypeInto(kTimeMultField, c.time_mult);
        Click(kForwardButton);
        // The stopped clock runs once a second: from its first tick on.
        const double start = path_.Locate(Aircraft()).at;
        double from = start;
        for (int frame = 0; frame < 2 * GetParam() && from == start; ++frame) {
            sim().runFrames(1);
            from = path_.Locate(Aircraft()).at;
        }
        ASSERT_GT(from, start) << "the clock did not start";
        Fly(60.0);
        const demo_path::Place to = path_.Locate(Aircraft());
        EXPECT_LT(to.distance, 0.01) << "on a record";
        EXPECT_NEAR(to.at - from, c.records, std::stod(c.time_mult));
        sim_.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, RecordedSpeedScenario, ::testing::Values(20, 30, 45, 60),
                         [](const auto &info) { return std::to_string(info.param) + "fps"; });

}  // namespace
