#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "playback/playback_clock.h"

namespace {

TEST(PlaybackClockTest, TickIntervalFollowsTheFrameRateAndNeverAnswersZeroInfinityOrNaN) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float frame_rate, interval;
    } const cases[] = {
        {25.0f, 0.04f}, {10.0f, 0.1f}, {1.0f, 1.0f},
        {-1.0f, -1.0f},  // every flight loop
        {-2.0f, -2.0f},  // every second flight loop
        // What the settings put in place of 0 stands for anything that is not a number.
        {0.0f, 0.04f}, {std::nanf(""), 0.04f}, {kInf, 0.04f}, {-kInf, 0.04f},
    };
    for (const Case &c : cases) EXPECT_FLOAT_EQ(TickInterval(c.frame_rate), c.interval) << c.frame_rate;

    const float tiny = TickInterval(std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::isfinite(tiny));
    EXPECT_GT(tiny, 1e30f);
}

}  // namespace
