// The recording status line in the corner of the screen, and the setting that hides it.
#include <gtest/gtest.h>

#include <string>

#include "file_test_support.h"
#include "recorder_scenario.h"
#include "render/render.h"

namespace {

using namespace recorder_scenario;

// Bright red pixels in the top right corner, where the line stands.
int StatusPixels(const xpsim::render::Image &image) {
    int count = 0;
    // Rows count upwards from the bottom, so the top 40 are the last ones. The image must be at
    // least 220 by 40, or the indices go negative.
    for (int y = image.height - 40; y < image.height; ++y)
        for (int x = image.width - 220; x < image.width; ++x) {
            const auto p = image.at(x, y);
            if (p.r > 200 && p.g < 140 && p.b < 140) ++count;
        }
    return count;
}

class RecorderStatusLine : public RecorderScenario {
protected:
    void StartRecordingWith(const std::string &settings, double seconds = 12.5) {
        // The last argument turns rendering on, which the screenshots need.
        StartBoth(settings, 20, true);
        if (!xpsim::render::available()) GTEST_SKIP() << "no OpenGL context";
        ASSERT_TRUE(Pick("Run"));
        ASSERT_TRUE(PickRecorder("Start Recording"));
        sim().flyTo(37.63, -122.36, 300.0, 20.0);
        sim().runSeconds(seconds);
    }
};

TEST_F(RecorderStatusLine, ShowsTheRecordingTimeInTheCorner) {
    StartRecordingWith("");
    const auto image = Screenshot("recorder-status-line.png");
    EXPECT_GT(StatusPixels(image), 40);
    ASSERT_TRUE(PickRecorder("Stop Recording"));
    sim().runFrames(1);
    // Exactly zero: nothing else in the corner may pass the colour test, or the counts above would
    // prove nothing.
    EXPECT_EQ(StatusPixels(Screenshot("recorder-stopped.png")), 0);
}

TEST_F(RecorderStatusLine, SettingHidesIt) {
    StartRecordingWith("[CONFIG]\nShowStatusLine = 0\n");
    EXPECT_EQ(StatusPixels(Screenshot("recorder-status-hidden.png")), 0);
    // Shows that the empty corner comes from the setting and not from a recording that never
    // started.
    EXPECT_EQ(Recordings(".vld").size(), 1u) << "recording all the same";
}

TEST_F(RecorderStatusLine, TellsWhyARecordingStoppedForHalfAMinute) {
    StartRecordingWith("", 0.5);
    {
        // The limit equals the present size, so the very next record cannot be written.
        file_test_support::FileSizeLimit full(fs::file_size(root_.pluginFolder() / Recordings(".vld").at(0)));
        sim().runSeconds(0.5);
    }
    EXPECT_EQ(RecorderMenu().at(0), "Start Recording");
    const int pixels = StatusPixels(Screenshot("recorder-write-failed.png"));
    EXPECT_GT(pixels, 100) << "a longer line than the time";
    // The write failed before this wait began, so at least thirty seconds have passed since then
    // when the last screenshot is taken.
    sim().runSeconds(30.0);
    EXPECT_EQ(StatusPixels(Screenshot("recorder-message-gone.png")), 0);
}

}  // namespace
