// Track metrics: the five parts fill the track and follow the value, as the art draws them.
#include <XPUIGraphics.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Lengths of the parts in order from the lower or left end to the upper or right one.
struct Metrics {
    int vertical, down, downPage, thumb, upPage, up;
    int sum() const { return down + downPage + thumb + upPage + up; }
};

// The box is passed as left, bottom, right, top, unlike the left, top, right, bottom of the widget
// calls.
Metrics metrics(int l, int b, int r, int t, int minimum, int maximum, int value, XPTrackStyle style) {
    Metrics m{};
    XPGetTrackMetrics(l, b, r, t, minimum, maximum, value, style, &m.vertical, &m.down, &m.downPage,
                      &m.thumb, &m.upPage, &m.up);
    return m;
}

TEST(TrackMetrics, ThePartsFillTheTrackAlongItsLongerSide) {
    struct Case {
        int l, b, r, t;
        XPTrackStyle style;
    };
    const std::vector<Case> cases = {
        {100, 100, 120, 300, xpTrack_ScrollBar},  // the list box's scroll bar: 20 x 200
        {0, 0, 300, 16, xpTrack_ScrollBar},
        {0, 0, 16, 20, xpTrack_ScrollBar},        // too short for full-size buttons
        {0, 0, 200, 12, xpTrack_Slider},
        {0, 0, 150, 10, xpTrack_Progress},
    };
    for (const auto &c : cases) {
        const bool tall = (c.t - c.b) > (c.r - c.l);
        const int length = tall ? c.t - c.b : c.r - c.l;
        // Both ends and values next to them, where rounding could leave a gap or a negative page
        // area.
        for (int value : {0, 1, 37, 99, 100}) {
            const Metrics m = metrics(c.l, c.b, c.r, c.t, 0, 100, value, c.style);
            EXPECT_EQ(m.vertical, tall ? 1 : 0);
            EXPECT_EQ(m.sum(), length) << c.r - c.l << "x" << c.t - c.b << " value " << value;
            EXPECT_GE(m.downPage, 0);
            EXPECT_GE(m.upPage, 0);
            EXPECT_EQ(m.down, m.up);
        }
        EXPECT_EQ(metrics(c.l, c.b, c.r, c.t, 0, 100, 0, c.style).downPage, 0);
        EXPECT_EQ(metrics(c.l, c.b, c.r, c.t, 0, 100, 100, c.style).upPage, 0);
    }
}

TEST(TrackMetrics, TheThumbMovesTowardsTheUpperEndAsTheValueGrows) {
    // Below any valid length, so the first step passes even with a page area of 0.
    int previous = -1;
    for (int value = 0; value <= 40; value += 5) {
        const Metrics m = metrics(100, 100, 120, 300, 0, 40, value, xpTrack_ScrollBar);
        EXPECT_GT(m.downPage, previous);
        previous = m.downPage;
        // The thumb keeps its size whatever the value, so only the page areas trade length.
        EXPECT_EQ(m.thumb, 20);
    }
    // Values outside the range pin the thumb to an end; an empty range puts it at the bottom.
    EXPECT_EQ(metrics(0, 0, 300, 16, 0, 10, 50, xpTrack_ScrollBar).upPage, 0);
    EXPECT_EQ(metrics(0, 0, 300, 16, 0, 10, -5, xpTrack_ScrollBar).downPage, 0);
    // With minimum equal to maximum there is no span to divide by, so this case needs an answer of
    // its own.
    EXPECT_EQ(metrics(0, 0, 300, 16, 0, 0, 0, xpTrack_ScrollBar).downPage, 0);
}

TEST(TrackMetrics, ProgressBarsHaveNeitherButtonsNorThumb) {
    // A value of 1 out of 4 fills a quarter of the 200 units, 50, and leaves 150 on the other
    // side.
    const Metrics m = metrics(0, 0, 200, 10, 0, 4, 1, xpTrack_Progress);
    EXPECT_EQ(m.down + m.thumb + m.up, 0);
    EXPECT_EQ(m.downPage, 50);
    EXPECT_EQ(m.upPage, 150);
}

}  // namespace
