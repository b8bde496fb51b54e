// The Day Traffic window over a running day: what it says, its list of the nearest flights,
// and a flight picked from it in the flight data window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "day_scenario.h"
#include "label_pixels.h"
#include "widgets/list_box.h"

namespace {

using namespace day_scenario;

class DayTrafficWindow : public DayScenario {};

TEST_F(DayTrafficWindow, ShowsTheDayItsTimeAndCountsAndItsNearestFlightGoesToTheFlightDataWindow) {
    const std::vector<GeneratedFlight> flights = GenerateFlights(30, 8 * 3600.0, 10.0, 240.0);
    StartWithDay(flights, 8 * 3600.0 + 200.0, "DisplayAircraftID = 1\nDayLabelCallsign = 1\n", true);
    ASSERT_TRUE(Pick("Run"));
    ASSERT_TRUE(Pick("Flight Data Display Toggle"));
    sim().runFrames(2);

    const auto window = WindowAt(560, 740);
    ASSERT_EQ(window.size(), 11u) << "the window, its frame, four rows and the list";
    EXPECT_EQ(window[0].descriptor, "Day Traffic");
    const double t = TimeOfDay();
    const std::string counts = std::to_string(ActiveFlights(t).size()) + " / 19 / 30";
    const char *values[] = {"KSFO_2026-06-01.vlday", "2026-06-01", "08:03:20", counts.c_str()};
    for (int line = 0; line < 4; ++line) EXPECT_EQ(window[3 + 2 * line].descriptor, values[line]) << line;

    // The first row is the nearest active flight.
    const auto &list = window[10];
    const auto *rows = reinterpret_cast<const ListBoxItems *>(XPGetWidgetProperty(list.id, ListBoxStore, nullptr));
    ASSERT_NE(rows, nullptr);
    size_t nearest = 0;
    for (const size_t f : ActiveFlights(t))
        if (FromUser(flights[f], t) < FromUser(flights[nearest], t) || !flights[nearest].ActiveAt(t)) nearest = f;
    EXPECT_EQ(rows->items[0].substr(0, 6), flights[nearest].callsign) << rows->items[0];
    EXPECT_NE(rows->items[0].find("arrival"), std::string::npos);
    EXPECT_EQ(rows->items[ActiveFlights(t).size()], "") << "rows beyond the active flights are empty";

    // The first click brings the window to the front, the second picks the row.
    sim().click(list.left + 30, list.top - 6);
    sim().click(list.left + 30, list.top - 6);
    sim().runFrames(1);
    const auto data = WindowAt(260, 600);
    ASSERT_GT(data.size(), 7u);
    double latitude, longitude;
    flights[nearest].At(TimeOfDay(), latitude, longitude);
    EXPECT_NEAR(std::atof(data[7].descriptor.c_str()), latitude, 1e-4) << "the Latitude row";

    sim().runSeconds(1.1);  // the clock closes the file dialog
    const auto image = Screenshot("day_traffic_window.png");
    for (int line = 0; line < 4; ++line) EXPECT_GT(TextPixels(image, window[3 + 2 * line]), 10) << line;

    // With DayLabelCallsign each aircraft in view carries its flight's callsign, "TST" and the
    // flight's digits, where the number alone would stand otherwise.
    const auto shown = FlightsShown(TimeOfDay());
    int callsigns = 0, numbers = 0;
    for (size_t n = 0; n < shown.size(); ++n) {
        const LocalPosition at = Aircraft(static_cast<int>(n) + 1);
        double x = 0, y = 0;
        if (!shown[n] || !xpsim::render::projectToScreen(at.x, at.y, at.z, x, y)) continue;
        if (label_pixels::TextAt(image, flights[*shown[n]].callsign.substr(3), x + 30, y)) ++callsigns;
        char number[16];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(n) + 1);
        if (label_pixels::TextAt(image, number, x, y)) ++numbers;
    }
    EXPECT_GE(callsigns, 3) << "labels of the aircraft in view, clear of the windows";
    EXPECT_EQ(numbers, 0);
}

}  // namespace
