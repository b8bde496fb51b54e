// The flight data window of the loaded module, with the slot and monitor selectors set by mouse.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ui/flight_data_rows.h"
#include "windows_scenario.h"

namespace {

using namespace windows_scenario;

// "None" is item 0, slot n is item n and "Largest" is item 20, so a slot number doubles as its
// index in the list.
std::string MonitorList() {
    std::string list = "None;";
    for (int slot = 1; slot <= 19; ++slot) list += std::to_string(slot) + ";";
    return list + "Largest;";
}

// Uses the same "%f" format as the window's number fields, so an expected value can be compared
// with the shown text character by character.
std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

class FlightDataScenario : public WindowsScenario {};

TEST_F(FlightDataScenario, AllSlotsWithLargestShowTheLongestTracksSlot) {
    // The longest track is not the one output last in a tick.
    WriteSet("traffic.vls", {{2, "long.vld", 900, 3}, {5, "short.vld", 300, 3}});
    Start();
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    ASSERT_EQ(Property(kSlotSelector, PopupSelection), 0) << "a loaded set selects all slots";
    ChooseItem(kMonitorSelector, MonitorList().c_str(), 20);
    ASSERT_EQ(Property(kMonitorSelector, PopupSelection), 20);
    Click(kFlightDataButton);
    Click(kForwardButton);
    sim().runSeconds(1.0);

    ASSERT_TRUE(FlightDataWindow().at(0).visible);
    // Slot 2 has 900 frames against 300 in slot 5, so a window that followed the slot output last
    // would read 5.
    EXPECT_EQ(FlightValue("Track Number"), "2");
    EXPECT_EQ(FlightValue("Used Tracks"), "2");
    EXPECT_EQ(FlightValue("File Version"), "3");
    EXPECT_EQ(Text(kMonitoredCaption), "(2)");
}

TEST_F(FlightDataScenario, MonitorNoneLeavesEveryFieldEmptyWhileAllPlay) {
    WriteSet("traffic.vls", {{2, "short.vld", 300, 3}, {5, "long.vld", 900, 3}});
    Start();
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    Click(kFlightDataButton);
    Click(kForwardButton);
    sim().runSeconds(1.0);
    const auto window = FlightDataWindow();
    ASSERT_EQ(window.size(), 2u + 2 * kFlightDataRowCount);
    // Two widgets come before the rows; after them labels sit at even and values at odd indexes.
    // The value fields are therefore 3, 5 and so on up to 55, and a failure names the label just
    // before the field.
    for (size_t i = 3; i < window.size(); i += 2) EXPECT_EQ(window[i].descriptor, "") << window[i - 1].descriptor;
}

TEST_F(FlightDataScenario, VersionTwoTrackHasNoWorldPosition) {
    WriteSet("old.vls", {{1, "old.vld", 100, 2}});
    // The file version row below must still read 2, so the set is loaded with overwriting by the
    // conversion turned off.
    Start(12100, "[CONFIG]\nConversionOverwritesExistingFile = 0\n");
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    Click(kFlightDataButton);
    Click(kUpArrow);  // from all slots to slot 1
    ASSERT_EQ(Property(kSlotSelector, PopupSelection), 1);

    EXPECT_EQ(FlightValue("Track Number"), "1");
    EXPECT_EQ(FlightValue("File Version"), "2");
    EXPECT_EQ(FlightValue("Latitude"), "0.000000");
    EXPECT_EQ(FlightValue("Longitude"), "0.000000");
    EXPECT_EQ(FlightValue("Altitude"), "0.000000");
    EXPECT_EQ(FlightValue("Local x"), Fixed(NumberedRecord(1).local_x));
    EXPECT_EQ(FlightValue("Local z"), Fixed(NumberedRecord(1).local_z));
}

}  // namespace
