// What the flight data window looks like while it follows the longest track.
#include <gtest/gtest.h>

#include <string>

#include "ui/flight_data_rows.h"
#include "windows_scenario.h"

namespace {

using namespace windows_scenario;

class FlightDataScreenshot : public WindowsScenario {};

TEST_F(FlightDataScreenshot, ValuesOfThePlayingTrackAreLegible) {
    WriteSet("traffic.vls", {{2, "circuit.vld", 900, 3}, {5, "taxi.vld", 300, 3}});
    StartRendering();
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    std::string monitor_list = "None;";
    for (int slot = 1; slot <= 19; ++slot) monitor_list += std::to_string(slot) + ";";
    ChooseItem(kMonitorSelector, (monitor_list + "Largest;").c_str(), 20);
    Click(kFlightDataButton);
    Click(kForwardButton);
    sim().runSeconds(2.0);

    // The picture and the widget list are taken with no simulated time between them, so the
    // rectangles used below match what was drawn.
    const auto image = Screenshot("flight_data_window.png");
    const auto window = FlightDataWindow();
    ASSERT_EQ(window.size(), 2u + 2 * kFlightDataRowCount);
    // Row r has its label at 2 + 2r and its value right after it: 2 and 3 for the first row, 54
    // and 55 for the last.
    for (int row = 0; row < kFlightDataRowCount; ++row) {
        const auto &label = window[2 + 2 * row];
        const auto &value = window[3 + 2 * row];
        // Checked apart from the pixels, so that a field without text can be told from text that
        // was set but is not visible.
        EXPECT_FALSE(value.descriptor.empty()) << label.descriptor;
        EXPECT_GT(TextPixels(image, label), 10) << label.descriptor;
        EXPECT_GT(TextPixels(image, value), 10) << label.descriptor;
    }
}

}  // namespace
