// The aircraft number and auto load check boxes switch their settings at run time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "config/settings.h"
#include "control_panel_scenario.h"
#include "host/display.h"
#include "host/menus.h"
#include "sets/set_file.h"

namespace {

using namespace scenario;
using test_support::NumberedRecords;
using test_support::WriteTrackFile;

// The user's aircraft starts at the reference point, on this airport.
constexpr const char *kAirports = "KSFO,San Francisco Intl,37.618806,-122.375417,4\n";

class AutoLoadBox : public PanelScenario {
protected:
    void WriteAirportSet() {
        std::ofstream(root_.path() + "airports.csv") << kAirports;
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(100));
        SetEntry table[kSetEntryCount] = {};
        table[1].in_use = 1;
        std::snprintf(table[1].track_name, sizeof table[1].track_name, "flight.vld");
        table[1].loaded = 1;
        table[1].mark_in = 1;
        table[1].mark_out = 99;
        std::ofstream out(root_.pluginFolder() / "KSFO.vls", std::ios::binary);
        out.write(reinterpret_cast<const char *>(table), sizeof table);
    }
};

TEST_F(AutoLoadBox, TickingItLoadsTheSetOfTheAirportTheUserIsAtAgain) {
    WriteAirportSet();
    Start(12100, "[CONFIG]\nAutoLoadSet = 1\n");
    sim().runSeconds(2.5);  // the automatic loading builds the windows and plays the set
    ASSERT_EQ(Text(kFileCaption), "KSFO.vls");
    ASSERT_EQ(Property(kAutoLoadBox, xpProperty_ButtonState), 1);

    Click(kClearAllButton);
    ASSERT_EQ(Text(kFileCaption), "");
    Click(kAutoLoadBox);  // off: the airport does not change, nothing loads
    sim().runSeconds(2.5);
    EXPECT_EQ(Text(kSlotLabel), "Aircraft 1");

    Click(kAutoLoadBox);  // on again: the airport is looked for afresh
    sim().runSeconds(2.5);
    EXPECT_EQ(Text(kSlotLabel), "All Aircraft");
    EXPECT_EQ(Text(kFileCaption), "KSFO.vls");
}

class AircraftNumberBox : public ::testing::Test {
protected:
    void TearDown() override {
        test_support::StopPlugin();
        test_support::ClearTrackTable();
    }
    test_support::SimulatorRoot root_;
};

TEST_F(AircraftNumberBox, SwitchesTheLabelsSetting) {
    test_support::ResetSimulator(root_, 12100);
    root_.writeSettings("[CONFIG]\nDisplayAircraftID = 0\n");
    test_support::StartPlugin();
    ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Run"}));
    // The box stands at 205 to 230 across, 370 to 392 below the panel's top edge at 600.
    const int x = 10 + 217, y = 600 - 381;
    for (int expected : {1, 0}) {
        xpsim::display::mouseEvent(x, y, xplm_MouseDown);
        xpsim::display::mouseEvent(x, y, xplm_MouseUp);
        EXPECT_EQ(settings.DisplayAircraftID, expected);
    }
}

}  // namespace
