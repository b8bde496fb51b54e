// Another plug-in holding the aircraft: the load tells who, the aircraft are left alone, and
// the simulator's call when they are free brings the models and the playback to them.
#include <XPLMPlanes.h>
#include <gtest/gtest.h>

#include <string>

#include "host/menus.h"
#include "host/plugins.h"
#include "host/world.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "widgets/widget_tree.h"

namespace {

using namespace test_support;

// Set apart from kPluginId so that each acquire and release below can be made in the name of one
// plug-in or the other.
constexpr XPLMPluginID kOther = 7;

class PlaneAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 12100);
        root_.writeSettings("[CONFIG]\nFrameRate = 10\n[DEBUG]\nLogFile = 1\n");
        xpsim::plugins::add(kOther, {root_.path() + "Resources/plugins/Traffic/64/lin.xpl", "Other Traffic",
                                     "other.traffic", "Holds the aircraft."});
        xpsim::plugins::setEnabled(kOther, true);
        // XPLMAcquirePlanes takes no plug-in argument, so this guard names the caller. The
        // aircraft are therefore taken before any test calls Start.
        xpsim::plugins::CallingPlugin calling(kOther);
        ASSERT_EQ(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 1);
    }
    // Kept out of SetUp so that a test can still change the holder's identity first.
    void Start() {
        StartPlugin();
        ClearTrackTable();
        ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Run"}));
    }
    // The track table is global: without clearing it, the slots of one test would still be loaded
    // in the next.
    void TearDown() override {
        StopPlugin();
        ClearTrackTable();
    }
    // Every call writes the same file again, so slots 1 and 2 hold the same 100 records.
    int32_t Load(int32_t slot) {
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(100));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        return LoadTrackIntoSlot("flight.vld", slot);
    }
    // The tests check the new holder and models right after this returns, with no frame run
    // between: the handover has to happen inside the release itself.
    static void OtherReleases() {
        xpsim::plugins::CallingPlugin calling(kOther);
        XPLMReleasePlanes();
    }
    SimulatorRoot root_;
};

TEST_F(PlaneAccessTest, TheLoadShowsTheHolderAndTheReleaseBringsThePlayback) {
    Start();
    const std::string override_path = "sim/operation/override/override_planepath";
    EXPECT_EQ(xpsim::datarefs::get(override_path, 1), 0) << "Run leaves the other plug-in's aircraft alone";
    EXPECT_EQ(Load(1), 1) << "the track is loaded all the same";
    EXPECT_EQ(Load(2), 1);
    EXPECT_NE(xpsim::widgets::findByDescriptor("Aircraft held by Other Traffic"), nullptr);
    const std::string log = root_.log();
    const std::string line = "Aircraft held by the plug-in Other Traffic: Volantra waits until it lets go\n";
    // Equal first and last positions mean a single match, but also no match at all, when both are
    // npos. The assertion after it rules that out.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once for both loads";
    ASSERT_NE(log.find(line), std::string::npos) << log;

    selected_slot = 0;
    playing = 1;
    RunSeconds(2.0);
    // At FrameRate 10, two seconds make about twenty ticks, so more than 5 leaves a wide margin.
    EXPECT_GT(slots[1].record_index, 5) << "playback goes on";
    EXPECT_EQ(Multiplayer(1, "x"), 0.0) << "but writes nothing to aircraft it does not hold";
    EXPECT_NE(xpsim::world::aircraftModel(1), root_.path() + kAircraftPath);

    OtherReleases();
    EXPECT_EQ(xpsim::world::planesHolder(), kPluginId);
    EXPECT_EQ(xpsim::world::aircraftModel(1), root_.path() + kAircraftPath);
    EXPECT_EQ(xpsim::world::aircraftModel(2), root_.path() + kAircraftPath);
    EXPECT_EQ(xpsim::datarefs::get(override_path, 1), 1);
    // About five ticks, enough for the playback to write positions to both aircraft.
    RunSeconds(0.5);
    EXPECT_NE(Multiplayer(1, "x"), 0.0);
    EXPECT_NE(Multiplayer(2, "x"), 0.0);
}

// A holder that tells the simulator no name is still reported.
TEST_F(PlaneAccessTest, AHolderWithoutANameIsAnotherPlugIn) {
    // Has to come before the load, which is when the holder's name is put into the message.
    xpsim::plugins::setIdentity(kOther, {});
    Start();
    EXPECT_EQ(Load(1), 1);
    EXPECT_NE(xpsim::widgets::findByDescriptor("Aircraft held by another plug-in"), nullptr);
}

// After "Quit" nothing wants the aircraft any more: the late release leaves them alone.
TEST_F(PlaneAccessTest, AReleaseAfterQuitTakesNothing) {
    Start();
    EXPECT_EQ(Load(1), 1);
    ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Quit"}));
    OtherReleases();
    // With Volantra still running, the same release would make it the holder, as in the first
    // test.
    EXPECT_EQ(xpsim::world::planesHolder(), XPLM_NO_PLUGIN_ID);
}

}  // namespace
