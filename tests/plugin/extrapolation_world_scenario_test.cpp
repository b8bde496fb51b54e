// A version 3 track whose stored local fields are in another frame (as every track vld imports,
// or one recorded in another session): with extrapolation on, the aircraft stays on the line
// through its world positions on every frame between the ticks, under both renderers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "today_scenario.h"
#include "track_line.h"

namespace today_scenario {
namespace {

using namespace track_line;

// Slot 1's track north-east from the origin, about 50 metres a record, 3,000 feet up; its local
// fields 30 km away, where another frame put them.
constexpr double kLatitudeStep = 0.0003, kLongitudeStep = 0.0004;

class WorldTrackScenario : public TodayScenario, public ::testing::WithParamInterface<xpsim::Renderer> {
protected:
    void SetUp() override {
        TodayScenario::SetUp();
        std::vector<FrameRecord> records = NumberedRecords(kRecords);
        for (int k = 0; k < kRecords; ++k) {
            FrameRecord &r = records[static_cast<size_t>(k)];
            r.latitude = 37.6188 + kLatitudeStep * k;
            r.longitude = -122.375 + kLongitudeStep * k;
            r.altitude = 3000.0;
            r.local_x = 30000.0 + 35.0 * k;
            r.local_y = 900.0;
            r.local_z = -30000.0 - 33.0 * k;
        }
        WriteTrackFile(root_.pluginFolder() / "moving.vld", 3, records);
        records_ = records;
    }
    // The track's line in today's frame.
    double OffTrack(const Point &p) const {
        double nearest = 1e300;
        Point previous{};
        for (size_t k = 0; k < records_.size(); ++k) {
            const Point point = LocalOf(records_[k]);
            if (k > 0) nearest = std::min(nearest, DistanceToSegment(p, previous, point));
            previous = point;
        }
        return nearest;
    }
    std::vector<FrameRecord> records_;
};

TEST_P(WorldTrackScenario, EveryExtrapolatedFrameStaysOnTheTrack) {
    Start(GetParam() == xpsim::Renderer::OpenGL ? 11000 : 12100, GetParam());
    sim().runSeconds(2.5);
    double worst = 0.0;
    int moved = 0;
    Point before{Plane(1, "x"), Plane(1, "y"), Plane(1, "z")};
    for (int frame = 0; frame < 120; ++frame) {
        sim().runFrames(1);
        const Point p{Plane(1, "x"), Plane(1, "y"), Plane(1, "z")};
        worst = std::max(worst, OffTrack(p));
        if (p.x != before.x) ++moved;
        before = p;
    }
    EXPECT_LE(worst, 0.5) << "metres off the line through the track's world positions";
    EXPECT_GE(moved, 110) << "the aircraft moved on between the ticks";
    ExpectEveryDrawingCallbackCalled();
}

INSTANTIATE_TEST_SUITE_P(Renderers, WorldTrackScenario,
                         ::testing::Values(xpsim::Renderer::OpenGL, xpsim::Renderer::Modern),
                         [](const auto &info) { return info.param == xpsim::Renderer::Modern ? "Modern" : "OpenGL"; });

}  // namespace
}  // namespace today_scenario
