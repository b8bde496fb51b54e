// Day traffic drawn as instances by the built module on the stand-in: every active flight near
// the user has an instance where the flight was at the time of day, flights beyond the radius
// and flights that ended have none, the traffic displays hold the 63 nearest, and the labels
// show the callsigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "day_scenario.h"
#include "host/datarefs.h"
#include "host/objects.h"
#include "label_pixels.h"
#include "model_library_fixture.h"

namespace {

using namespace day_scenario;

// 230 flights of 200 seconds, one every half second from 08:00, all active at 08:02:30; the
// last ten a degree of latitude north, beyond the display radius.
constexpr double kFirst = 8 * 3600.0;
constexpr size_t kFar = 10;

std::vector<GeneratedFlight> CrowdedDay() {
    std::vector<GeneratedFlight> flights = GenerateFlights(230, kFirst, 0.5, 200.0);
    for (size_t f = flights.size() - kFar; f < flights.size(); ++f) flights[f].latitude += 1.0;
    return flights;
}

class DayTrafficInstancesScenario : public DayScenario {
protected:
    void SetUp() override {
        DayScenario::SetUp();
        model_library_fixture::WriteModelLibrary(root_.pluginFolder());
    }

    // The active flights within the radius, nearest the user (as the traffic displays measure)
    // first.
    std::vector<size_t> NearActiveFlights(double t) const {
        std::vector<size_t> near;
        for (const size_t f : ActiveFlights(t))
            if (flights_[f].latitude < kAirportLatitude + 0.5) near.push_back(f);
        const LocalPosition user{sim_->dataref("sim/flightmodel/position/local_x"),
                                 sim_->dataref("sim/flightmodel/position/local_y"),
                                 sim_->dataref("sim/flightmodel/position/local_z")};
        std::sort(near.begin(), near.end(), [&](size_t a, size_t b) {
            return Between(Expected(flights_[a], t), user) < Between(Expected(flights_[b], t), user);
        });
        return near;
    }

    // One instance for each near active flight, each within half a metre of where its flight
    // was at the time of day; answers the near active flights, nearest first.
    std::vector<size_t> ExpectInstancesAtTheirFlights() {
        const double t = TimeOfDay();
        const std::vector<size_t> near = NearActiveFlights(t);
        const auto instances = xpsim::objects::instances();
        EXPECT_EQ(instances.size(), near.size()) << "at " << t;
        double worst = 0.0;
        std::set<size_t> found;
        for (const xpsim::objects::Instance *instance : instances) {
            const LocalPosition at{instance->position.x, instance->position.y, instance->position.z};
            double nearest = 1e12;
            size_t flight = 0;
            for (const size_t f : near) {
                const double d = Between(at, Expected(flights_[f], t));
                if (d < nearest) nearest = d, flight = f;
            }
            worst = std::max(worst, nearest);
            found.insert(flight);
        }
        EXPECT_LT(worst, 0.5) << "metres between an instance and its flight at " << t;
        EXPECT_EQ(found.size(), near.size()) << "every near flight drawn once";
        return near;
    }
};

TEST_F(DayTrafficInstancesScenario, EveryNearActiveFlightIsAnInstanceWhereItWasAndTcasHoldsThe63Nearest) {
    StartWithDay(CrowdedDay(), kFirst + 150.0, "FrameRate = 25\nAircraftOutput = instances\n");
    sim().runSeconds(0.5);
    const std::vector<size_t> near = ExpectInstancesAtTheirFlights();
    ASSERT_GE(near.size(), 200u) << "flights at once near the user";
    EXPECT_EQ(AircraftShown(), 0) << "no multiplayer aircraft beside the instances";

    // The 63 nearest by their Mode S addresses, the day file's icao24.
    ASSERT_EQ(xpsim::datarefs::get("sim/cockpit2/tcas/indicators/tcas_num_acf"), 64);
    std::set<long> expected, published;
    for (size_t k = 0; k < 63; ++k) expected.insert(flights_[near[k]].icao24);
    for (int target = 1; target <= 63; ++target)
        published.insert(std::lround(xpsim::datarefs::get("sim/cockpit2/tcas/targets/modeS_id", target)));
    EXPECT_EQ(published, expected);

    // Past the ends of the first hundred and more: their instances are gone, the rest fly on.
    sim().runSeconds(110.0);
    ASSERT_LT(ExpectInstancesAtTheirFlights().size(), 120u);
}

TEST_F(DayTrafficInstancesScenario, EachInstanceInViewCarriesItsFlightsCallsign) {
    StartWithDay(GenerateFlights(40, kFirst, 0.5, 200.0), kFirst + 30.0, "DisplayAircraftID = 1\nAircraftOutput = instances\n",
                 true);
    sim().runSeconds(1.1);  // the clock closes the file dialog
    const auto image = Screenshot("day_traffic_instances.png");
    const double t = TimeOfDay();
    int callsigns = 0;
    for (const size_t f : ActiveFlights(t)) {
        const LocalPosition at = Expected(flights_[f], t);
        double x = 0, y = 0;
        if (!xpsim::render::projectToScreen(at.x, at.y, at.z, x, y)) continue;
        if (label_pixels::TextAt(image, flights_[f].callsign.substr(3), x + 30, y)) ++callsigns;
    }
    EXPECT_GE(callsigns, 3) << "labels of the instances in view";
}

}  // namespace
