// The engine's verbs on their own: what each transport operation leaves of the slots, the
// playback state and the aircraft, for one slot and for all, and loading a chosen track.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "host/plugins.h"
#include "playback/datarefs.h"
#include "playback/set_table.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"

namespace {

using namespace test_support;

// 100 records along x from x0, 50 metres a record east (+1) or west (-1).
std::vector<FrameRecord> Straight(double x0, int direction) {
    std::vector<FrameRecord> records;
    for (int k = 0; k < 100; ++k) {
        FrameRecord r = NumberedRecord(k);
        r.local_x = x0 + direction * 50.0 * k;
        records.push_back(r);
    }
    return records;
}

class EngineTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 12100);
        xpsim::plugins::CallingPlugin calling(kPluginId);
        BuildPluginFolderPath();
        ReadSimulatorVersion();
        SetDefaultSettings();
        // Each aircraft exactly at its record.
        settings.Extrapolation = 0;
        settings.ConversionOverwritesExistingFile = 0;
        BindDatarefs();
        ResetPlaybackState();
        ClearTrackTable();
        WriteTrackFile(root_.pluginFolder() / "east.vld", 2, Straight(0.0, 1));
        WriteTrackFile(root_.pluginFolder() / "west.vld", 2, Straight(9000.0, -1));
        ASSERT_EQ(LoadTrackIntoSlot("east.vld", 1), 1);
        ASSERT_EQ(LoadTrackIntoSlot("west.vld", 2), 1);
    }
    void TearDown() override { ClearTrackTable(); }
    static double X(int slot) { return Multiplayer(slot, "x"); }

    SimulatorRoot root_;
};

TEST_F(EngineTransportTest, EachOperationMovesItsSlotOrEveryCoveredSlotOnItsOwnTrack) {
    struct Case {
        const char *name;
        std::function<void()> operation;
        double east_x, west_x;  // aircraft 1 and 2 afterwards
        uint8_t forward;
        bool stops;  // a positioning step: stopped after one step
    } cases[] = {
        {"beginning of slot 2", [] { GoToBeginning(2); }, 1000.0, 9000.0, 0, true},
        {"end of all", [] { GoToEnd(0); }, 4950.0, 4050.0, 1, true},
        {"skip forward slot 1", [] { Skip(1, 1, 10); }, 1500.0, 8000.0, 1, true},
        {"skip back all", [] { Skip(0, 0, 5); }, 750.0, 8250.0, 0, true},
        {"skip back past the start of slot 1", [] { Skip(1, 0, 500); }, 0.0, 8000.0, 0, true},
        {"go to past the end of all: one short of each last", [] { GoTo(0, 150); }, 4900.0, 4100.0, 1, false},
        {"go to below 1 of slot 1", [] { GoTo(1, -5); }, 50.0, 8000.0, 1, false},
    };
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both at record 20 and playing forward.
        Rewind(0);
        Skip(0, 1, 20);
        Play(1);
        c.operation();
        EXPECT_DOUBLE_EQ(X(1), c.east_x);
        EXPECT_DOUBLE_EQ(X(2), c.west_x);
        EXPECT_EQ(forward, c.forward);
        EXPECT_EQ(playing, c.stops ? 0 : 1);
        EXPECT_EQ(stop_requested, c.stops ? 1 : 0);
    }
    StopPlayback();
    EXPECT_EQ(playing, 0);
}

TEST_F(EngineTransportTest, ChosenTrackKeepsItsNameInTheSetEntryAndShowsItsStart) {
    xpsim::plugins::CallingPlugin calling(kPluginId);
    EXPECT_FALSE(LoadChosenTrack("missing.vld", 3));
    EXPECT_STREQ(set_table[3].track_name, "missing.vld");
    EXPECT_EQ(set_table[3].in_use, 0);
    EXPECT_EQ(playing, 0);

    Skip(1, 1, 30);
    ASSERT_TRUE(LoadChosenTrack("east.vld", 1));
    EXPECT_STREQ(set_table[1].track_name, "east.vld");
    EXPECT_EQ(set_table[1].in_use, 1);
    EXPECT_EQ(slots[1].record_index, 0);
    EXPECT_DOUBLE_EQ(X(1), 0.0);
    // One step of reverse play: the next tick shows it and stops.
    EXPECT_EQ(forward, 0);
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(stop_requested, 1);
}

}  // namespace
