// What the recorder takes for standing, moving and a step no aircraft can make.
#include <gtest/gtest.h>

#include "recorder/writer/motion.h"

namespace {

// Position and time are the fields set here and the rest stays zero. The altitude comes in as
// metres and is stored in feet, so the rows below can be written in one unit.
FrameRecord At(double latitude, double longitude, double metres, float seconds) {
    FrameRecord r{};
    r.latitude = latitude;
    r.longitude = longitude;
    r.altitude = metres * kFeetPerMetre;
    r.elapsed_time = seconds;
    return r;
}

TEST(Motion, StandingMovingAndImpossibleSteps) {
    // Offsets are added to the latitude, where this factor holds at any longitude: 30 of them in
    // 0.1 s make 300 m/s.
    constexpr double kDegreePerMetre = 1.0 / 111195.0;
    struct Case {
        const char *what;
        FrameRecord from, to;
        bool moved, impossible;
    } cases[] = {
        {"standing at the gate", At(37.6, -122.4, 4, 0), At(37.6, -122.4, 4, 60), false, false},
        {"a float's wobble", At(37.6, -122.4, 4, 0), At(37.6 + 0.2 * kDegreePerMetre, -122.4, 4.1, 0.1), false, false},
        {"pushed back a metre", At(37.6, -122.4, 4, 0), At(37.6 + kDegreePerMetre, -122.4, 4, 0.1), true, false},
        {"climbing straight up", At(37.6, -122.4, 4, 0), At(37.6, -122.4, 10, 1), true, false},
        {"a jet at 300 m/s", At(37.6, -122.4, 3000, 0), At(37.6 + 30 * kDegreePerMetre, -122.4, 3000, 0.1), true, false},
        {"a loop back to its start, 10.6 km in a tenth", At(37.6, -122.4, 300, 40), At(37.6 + 10600 * kDegreePerMetre, -122.4, 300, 40.1), true, true},
        {"a teleport between airports", At(37.6, -122.4, 4, 5), At(51.47, -0.45, 25, 5.1), true, true},
        {"relocated in the same frame", At(37.6, -122.4, 4, 5), At(37.6 + 50 * kDegreePerMetre, -122.4, 4, 5), true, true},
        {"across the date line", At(0.0, 179.9999, 3000, 0), At(0.0, -179.9999, 3000, 0.1), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HasMoved(c.from, c.to), c.moved);
        EXPECT_EQ(IsImpossibleStep(c.from, c.to), c.impossible);
    }
}

}  // namespace
