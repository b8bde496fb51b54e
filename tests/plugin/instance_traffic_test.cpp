// Traffic beyond the slots drawn as instances of the library Volantra ships: two hundred
// aircraft placed from a flight loop every frame, each where its world position puts it, the
// traffic displays holding the 63 nearest, nothing allocated a frame, and a picture of an
// airport with the aircraft and their labels.
#include <gtest/gtest.h>

#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>
#include <XPLMProcessing.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "host/objects.h"
#include "playback/instance_output.h"
#include "plugin_test_support.h"
#include "render/render.h"
#include "test_allocator.h"

namespace {

using namespace test_support;

constexpr double kOriginLatitude = 37.6188, kOriginLongitude = -122.375;
constexpr double kMetresPerDegree = 111320.0;
const char *const kTypes[] = {"B738", "A320", "B77W", "E175", "AT76", "C172", "EC35", "A21N", "B789", "CRJ9"};

// Aircraft i flies a circle of its own around the airport, or stands on the apron.
struct Flight {
    double latitude, longitude, altitude;  // metres
    float heading;
};

Flight Circling(int i, double seconds) {
    const double radius = 1500.0 + 90.0 * i, speed = 60.0 + i % 7 * 5.0;
    const double angle = seconds * speed / radius + i * 0.7;
    const double north = radius * std::cos(angle), east = radius * std::sin(angle);
    return {kOriginLatitude + north / kMetresPerDegree,
            kOriginLongitude + east / (kMetresPerDegree * std::cos(kOriginLatitude * std::numbers::pi / 180)),
            300.0 + 25.0 * (i % 40), static_cast<float>(std::fmod(angle * 180 / std::numbers::pi + 90.0, 360.0))};
}

std::vector<Flight> flights;
double flight_seconds = 0.0;

InstancePose Pose(const Flight &f) {
    InstancePose pose{};
    pose.heading = f.heading;
    pose.gear = f.altitude < 100.0 ? 1.0f : 0.0f;
    pose.beacon_lights = pose.nav_lights = 1;
    return pose;
}

// Other traffic places its aircraft from a flight loop of its own, every frame.
float PlaceFlights(float elapsed, float, int, void *) {
    flight_seconds += elapsed;
    for (size_t i = 0; i < flights.size(); ++i) {
        if (flights[i].altitude > 100.0) flights[i] = Circling(static_cast<int>(i), flight_seconds);
        const Flight &f = flights[i];
        PlaceInstanceAircraftAt(kFirstFreeInstanceAircraft + static_cast<int32_t>(i), f.latitude, f.longitude,
                                f.altitude, Pose(f));
    }
    return -1.0f;
}

class InstanceTrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 12100);
        fs::copy(fs::path(VOLANTRA_SOURCE_DIR) / "demo/Resources/plugins/Volantra/CSL", root_.pluginFolder() / "CSL",
                 fs::copy_options::recursive);
        root_.writeSettings("[CONFIG]\nAircraftOutput = instances\nDisplayAircraftID = 1\n");
        rendering_ = xpsim::render::init();
        StartPlugin();
        ClearTrackTable();
        flight_seconds = 0.0;
        flights.clear();
    }
    void TearDown() override {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        XPLMUnregisterFlightLoopCallback(PlaceFlights, nullptr);
        StopPlugin();
        flights.clear();
    }
    // The flights get their models (outside the frame) and the flight loop that places them.
    void Fly(int count, bool parked_at_apron = false) {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        for (int i = 0; i < count; ++i) {
            flights.push_back(Circling(i, 0.0));
            if (parked_at_apron && i < 72) {
                // Six rows of twelve on the apron north of the user, wheels on the ground.
                const double east = -300.0 + 55.0 * (i % 12), north = 330.0 + 70.0 * (i / 12);
                flights.back() = {kOriginLatitude + north / kMetresPerDegree,
                                  kOriginLongitude + east / (kMetresPerDegree * 0.7916), 0.0, 150.0f};
            }
            char callsign[16];
            std::snprintf(callsign, sizeof callsign, "VT%03d", i + 1);
            AssignInstanceModel(kFirstFreeInstanceAircraft + i, kTypes[i % std::size(kTypes)], "", "", callsign, 0);
        }
        XPLMRegisterFlightLoopCallback(PlaceFlights, -1.0f, nullptr);
    }

    SimulatorRoot root_;
    bool rendering_ = false;
};

TEST_F(InstanceTrafficTest, TwoHundredAircraftStandWhereTheirFramesPutThem) {
    Fly(200);
    RunSeconds(1.0);
    ASSERT_EQ(InstanceAircraftDrawn(), 200);
    const auto instances = xpsim::objects::instances();
    ASSERT_EQ(instances.size(), 200u);
    double worst = 0.0;
    for (size_t i = 0; i < flights.size(); ++i) {
        // Instances are made in the order the models arrive: find this aircraft's by its frame.
        const Flight &f = flights[i];
        double x, y, z;
        XPLMWorldToLocal(f.latitude, f.longitude, f.altitude, &x, &y, &z);
        double nearest = 1e12;
        for (const xpsim::objects::Instance *instance : instances)
            nearest = std::min(nearest, std::hypot(instance->position.x - x, instance->position.z - z));
        worst = std::max(worst, nearest);
    }
    EXPECT_LT(worst, 0.5) << "metres between an aircraft and its frame, across";

    // The traffic displays hold the 63 nearest to the user.
    EXPECT_EQ(xpsim::datarefs::get("sim/cockpit2/tcas/indicators/tcas_num_acf"), 64);
    std::vector<double> distances;
    for (const Flight &f : flights) {
        double x, y, z;
        XPLMWorldToLocal(f.latitude, f.longitude, f.altitude, &x, &y, &z);
        distances.push_back(std::hypot(x, y - xpsim::datarefs::get("sim/flightmodel/position/local_y"), z));
    }
    std::sort(distances.begin(), distances.end());
    double farthest_shown = 0.0;
    for (int target = 1; target <= 63; ++target) {
        const std::string p = "sim/cockpit2/tcas/targets/position/";
        farthest_shown = std::max(farthest_shown, std::hypot(xpsim::datarefs::get(p + "x", target),
                                                             xpsim::datarefs::get(p + "y", target) -
                                                                 xpsim::datarefs::get("sim/flightmodel/position/local_y"),
                                                             xpsim::datarefs::get(p + "z", target)));
    }
    EXPECT_LT(farthest_shown, distances[63] + 5.0) << "none beyond the 63rd nearest";
    EXPECT_GT(farthest_shown, distances[62] - 5.0);
}

TEST_F(InstanceTrafficTest, AFrameOfTwoHundredAircraftAllocatesNothing) {
    Fly(200);
    RunSeconds(0.5);
    ASSERT_EQ(InstanceAircraftDrawn(), 200);
    long allocations = 0;
    for (int frame = 0; frame < 120; ++frame) {
        xpsim::advanceClock();
        test_allocator::allocations = 0;
        test_allocator::counting = true;
        xpsim::processing::runFlightLoops();
        test_allocator::counting = false;
        allocations += test_allocator::allocations;
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(InstanceTrafficTest, AnAirportWithEightyAircraftAndTheirLabels) {
    if (!rendering_) GTEST_SKIP() << "no OpenGL context";
    Fly(80, true);
    RunSeconds(0.5);
    ASSERT_EQ(InstanceAircraftDrawn(), 80);
    xpsim::render::Camera &camera = xpsim::render::camera();
    camera = {};
    camera.x = 40, camera.y = 240, camera.z = -20;
    camera.targetX = 0, camera.targetY = 0, camera.targetZ = -600;
    xpsim::render::Image image;
    ASSERT_TRUE(xpsim::render::capture(image));
    const std::string path = ::testing::TempDir() + "instances-airport.png";
    xpsim::render::screenshot(path);
    std::printf("screenshot: %s\n", path.c_str());
    // A parked aircraft's fin, in its livery's colour, and its white label above the apron.
    int white = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.at(x, y);
            white += p.r > 250 && p.g > 250 && p.b > 250;
        }
    EXPECT_GT(white, 60 * 20) << "label pixels";
}

}  // namespace
