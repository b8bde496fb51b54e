// The plug-in's submenu: "Run" takes the aircraft, "Quit" ends the run and hands them back.
#include <gtest/gtest.h>

#include <string>

#include "config/plugin_state.h"
#include "host/datarefs.h"
#include "host/menus.h"
#include "host/world.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "sets/set_file.h"
#include "shell/plugin_menu.h"
#include "shell/plugin_windows.h"

namespace {

using namespace test_support;

// An array with one element per aircraft, element 0 being the user's own.
constexpr const char *kOverride = "sim/operation/override/override_planepath";

class MenuTest : public ::testing::Test {
protected:
    // The aircraft total and the settings go in between the reset and the start, so the plug-in
    // finds them when it starts. started_ tells TearDown that there is a plug-in to stop.
    void Start(int xplane_version, int total_aircraft, const std::string &settings_text = "") {
        ResetSimulator(root_, xplane_version);
        xpsim::config().totalAircraft = total_aircraft;
        root_.writeSettings(settings_text);
        StartPlugin();
        ClearTrackTable();
        started_ = true;
    }
    void TearDown() override {
        if (started_) StopPlugin();
        ClearTrackTable();
    }
    static bool Pick(const char *item) { return xpsim::menus::pick({"Plugins", "Volantra", item}); }

    // Loading does not depend on Run, so a test may call this before or after it. The table entry
    // is marked as well, to show whether Quit clears the set table along with the slots.
    void LoadTwoSlots() {
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(30));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("flight.vld", 2), 1);
        ASSERT_EQ(LoadTrackIntoSlot("flight.vld", 3), 1);
        set_table[2].in_use = 1;
    }

    SimulatorRoot root_;
    bool started_ = false;
};

// Loading the tracks has already taken the aircraft for the plug-in. Without a run to end, Quit
// must leave them, the slots, the table and playback alone.
TEST_F(MenuTest, QuitBeforeRunChangesNothing) {
    Start(12100, 20);
    LoadTwoSlots();
    playing = 1;
    ASSERT_TRUE(Pick("Quit"));
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(slots[2].loaded, 1);
    EXPECT_EQ(slots[3].track_records.size(), 30u);
    EXPECT_EQ(set_table[2].in_use, 1);
    EXPECT_EQ(xpsim::world::planesHolder(), kPluginId);
}

TEST_F(MenuTest, RunTakesEveryMultiplayerAircraftAndResetsTheMarks) {
    Start(12100, 20);
    // Non-zero marks in all slots, so that the reset by Run can be seen.
    for (int s = 0; s < kSlotArraySize; ++s) slots[s].mark_in = slots[s].mark_out = 5;
    ASSERT_TRUE(Pick("Run"));
    EXPECT_EQ(windows_built, 1);
    EXPECT_FALSE(xpsim::world::aiDisabled(0));
    EXPECT_EQ(xpsim::datarefs::get(kOverride, 0), 0);
    for (int n = 1; n < 20; ++n) {
        EXPECT_TRUE(xpsim::world::aiDisabled(n)) << n;
        EXPECT_EQ(xpsim::datarefs::get(kOverride, n), 1) << n;
    }
    for (int s = 0; s < kSlotArraySize; ++s) EXPECT_EQ(slots[s].mark_in + slots[s].mark_out, 0) << s;

    // Run again only brings the panel back.
    slots[4].mark_in = 9;
    ASSERT_TRUE(Pick("Run"));
    EXPECT_EQ(slots[4].mark_in, 9);
}

// A total of 1 is the user's aircraft alone, so Run is accepted but disables no AI and overrides
// no path. The count in the log is then 0.
TEST_F(MenuTest, WithOnlyTheUsersAircraftNothingIsTaken) {
    Start(12100, 1, "[DEBUG]\nLogFile = 1\n");
    ASSERT_TRUE(Pick("Run"));
    for (int n = 0; n < 20; ++n) EXPECT_FALSE(xpsim::world::aiDisabled(n)) << n;
    for (int n = 0; n < 20; ++n) EXPECT_EQ(xpsim::datarefs::get(kOverride, n), 0) << n;
    RunSeconds(1.5);
    EXPECT_NE(root_.log().find("This means that 0 Volantra Aircraft can be used\n"), std::string::npos);
}

TEST_F(MenuTest, QuitEndsTheRunAndHandsTheAircraftBack) {
    Start(12100, 20);
    ASSERT_TRUE(Pick("Run"));
    // Loaded after Run, so Quit has tracks, names and a used table entry to clear.
    LoadTwoSlots();
    selected_slot = 2;
    playing = 1;
    ASSERT_TRUE(Pick("Quit"));
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(windows_built, 0);
    EXPECT_EQ(auto_load_active, 0);
    // Quit puts the selection back to slot 1, not to 0.
    EXPECT_EQ(selected_slot, 1);
    // Begins at 1; slot 0 is not part of this check.
    for (int s = 1; s < kSlotArraySize; ++s) {
        EXPECT_TRUE(slots[s].track_records.empty()) << s;
        EXPECT_EQ(slots[s].loaded, 0) << s;
        EXPECT_EQ(slots[s].last_frame, 0) << s;
        EXPECT_EQ(set_table[s].in_use, 0) << s;
        EXPECT_EQ(slots[s].slot_track_name[0], '\0') << s;
    }
    for (int n = 0; n < 20; ++n) EXPECT_EQ(xpsim::datarefs::get(kOverride, n), 0) << n;
    // -1 is XPLM_NO_PLUGIN_ID: nobody holds the aircraft any more.
    EXPECT_EQ(xpsim::world::planesHolder(), -1);

    // The next run takes them again, with empty marks.
    ASSERT_TRUE(Pick("Run"));
    EXPECT_EQ(xpsim::datarefs::get(kOverride, 7), 1);
    EXPECT_EQ(slots[2].mark_out, 0);
}

// Only the first gear element is set to 1.0, and the other nine keep their 0.25. Slot 0 stands for
// the user's aircraft, whose gear has a dataref of its own. The value 0.25 is exact in binary, so
// it can be compared without a tolerance.
TEST_F(MenuTest, QuitLowersTheGearOfTheSelectedAircraft) {
    struct Case {
        int32_t selected;
        std::string gear;
    } const cases[] = {{3, "sim/multiplayer/position/plane3_gear_deploy"}, {0, "sim/aircraft/parts/acf_gear_deploy"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gear);
        Start(1000, 20);
        for (int g = 0; g < 10; ++g) xpsim::datarefs::set(c.gear, 0.25, g);
        ASSERT_TRUE(Pick("Run"));
        selected_slot = c.selected;
        ASSERT_TRUE(Pick("Quit"));
        EXPECT_EQ(xpsim::datarefs::get(c.gear, 0), 1.0);
        for (int g = 1; g < 10; ++g) EXPECT_EQ(xpsim::datarefs::get(c.gear, g), 0.25) << g;
        StopPlugin();
        // Already stopped inside the loop; with the flag left set, TearDown would stop the plug-in
        // a second time.
        started_ = false;
    }
}

// Called directly, the handler works although the menu shows the toggles as disabled before a run.
// It compares the text of the reference: "VolantraRun" starts a run, while "Run" and a null
// reference do nothing. Starting the run also hides the three displays switched on before it.
TEST_F(MenuTest, HandlerMatchesTheItemReferencesExactly) {
    Start(12100, 20);
    MenuHandler(nullptr, const_cast<char *>("Flight Data Display Toggle"));
    EXPECT_EQ(flight_data_shown, 1);
    MenuHandler(nullptr, const_cast<char *>("Flight Data Display Toggle"));
    EXPECT_EQ(flight_data_shown, 0);
    MenuHandler(nullptr, const_cast<char *>("Multi Track Display Toggle"));
    MenuHandler(nullptr, const_cast<char *>("Airport Data Display Toggle"));
    EXPECT_EQ(multi_track_shown, 1);
    EXPECT_EQ(airport_data_shown, 1);
    MenuHandler(nullptr, const_cast<char *>("Run"));  // the item's name, not its reference
    MenuHandler(nullptr, nullptr);
    EXPECT_EQ(windows_built, 0);
    MenuHandler(nullptr, const_cast<char *>("VolantraRun"));
    EXPECT_EQ(windows_built, 1);
    EXPECT_EQ(multi_track_shown + flight_data_shown + airport_data_shown, 0);
}

}  // namespace
