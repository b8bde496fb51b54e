// What the airport data window looks like while automatic loading plays an airport's set.
#include <gtest/gtest.h>

#include <fstream>

#include "windows_scenario.h"

namespace {

using namespace windows_scenario;

class AirportWindowScreenshot : public WindowsScenario {};

TEST_F(AirportWindowScreenshot, SetAndAirportOfTheAutomaticLoadAreLegible) {
    // The user aircraft starts at the origin of the local frame, on the airport.
    std::ofstream(root_.path() + "airports.csv") << "identifier,name,latitude,longitude,elevation\n"
                                                 << "KSFO,San Francisco Intl,37.6188,-122.375,4\n";
    WriteSet("KSFO.vls", {{1, "circuit.vld", 900, 3}});
    StartRendering("[CONFIG]\nAutoLoadSet = 1\n");
    sim().runSeconds(3.0);
    Click(kAirportDataButton);
    sim().runSeconds(0.5);

    const auto image = Screenshot("airport_data_window.png");
    const auto window = WindowAt(500, 255);
    ASSERT_EQ(window.size(), 8u);
    const char *values[] = {"KSFO.vls", "KSFO", "San Francisco Intl"};
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(window[3 + 2 * line].descriptor, values[line]);
        EXPECT_GT(TextPixels(image, window[2 + 2 * line]), 10) << line;
        EXPECT_GT(TextPixels(image, window[3 + 2 * line]), 10) << line;
    }
}

}  // namespace
