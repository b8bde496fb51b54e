// The local frame of the Windows builds against GeographicLib's local Cartesian frame, which
// the Linux builds use: both place the same local positions at the same world positions.
#include <gtest/gtest.h>

#include <GeographicLib/LocalCartesian.hpp>

#include "frame/local_frame.h"

namespace {

TEST(LocalFrameWgs84, AgreesWithGeographicLibWithinAMillimetre) {
    const struct {
        double latitude, longitude, elevation;
    } origins[] = {{37.6188, -122.375, 4.0}, {46.2381, 6.1089, 411.0}, {-33.9461, 151.1772, 6.0}, {64.13, -21.94, 50.0},
                   {0.0, 0.0, 0.0}, {-77.85, 166.67, 10.0}};
    const struct {
        double x, y, z;
    } points[] = {{0, 0, 0}, {1234.5, 30.0, -5678.9}, {-40000.0, 3000.0, 25000.0}, {150000.0, 11000.0, -90000.0}};
    for (const auto &o : origins) {
        const xpsim::LocalFrame frame(o.latitude, o.longitude, o.elevation);
        const GeographicLib::LocalCartesian reference(o.latitude, o.longitude, o.elevation);
        for (const auto &p : points) {
            SCOPED_TRACE(testing::Message() << o.latitude << " " << o.longitude << " at " << p.x << " " << p.z);
            double latitude, longitude, elevation;
            reference.Reverse(p.x, -p.z, p.y, latitude, longitude, elevation);
            const xpsim::WorldPosition world = frame.toWorld({p.x, p.y, p.z});
            EXPECT_NEAR(world.latitude, latitude, 1e-8);  // a millimetre is 9e-9 degrees
            EXPECT_NEAR(world.longitude, longitude, 1e-8);
            EXPECT_NEAR(world.elevation, elevation, 1e-3);
            const xpsim::LocalPosition local = frame.toLocal({latitude, longitude, elevation});
            EXPECT_NEAR(local.x, p.x, 1e-3);
            EXPECT_NEAR(local.y, p.y, 1e-3);
            EXPECT_NEAR(local.z, p.z, 1e-3);
        }
    }
}

}  // namespace
