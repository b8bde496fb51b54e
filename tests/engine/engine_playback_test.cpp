// The engine on its own, linked without any window: tracks loaded from files, ticks of the
// playback clock and extrapolation passes move the multiplayer aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "host/datarefs.h"
#include "host/host.h"
#include "host/plugins.h"
#include "playback/datarefs.h"
#include "playback/extrapolation.h"
#include "playback/frame_replay.h"
#include "playback/playback_clock.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"

namespace {

using namespace test_support;

// A straight track along x from x0 at z, 50 metres a record east (+1) or west (-1).
std::vector<FrameRecord> Straight(double x0, int direction, double z) {
    std::vector<FrameRecord> records;
    for (int k = 0; k < 100; ++k) {
        FrameRecord r = NumberedRecord(k);
        r.local_x = x0 + direction * 50.0 * k;
        r.local_z = z;
        records.push_back(r);
    }
    return records;
}

class EnginePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 12100);
        xpsim::plugins::CallingPlugin calling(kPluginId);
        BuildPluginFolderPath();
        ReadSimulatorVersion();
        SetDefaultSettings();
        settings.Extrapolation = 1;
        settings.ConversionOverwritesExistingFile = 0;
        BindDatarefs();
        BindZuluTime();
        ResetPlaybackState();
        ClearTrackTable();
        WriteTrackFile(root_.pluginFolder() / "east.vld", 2, Straight(0.0, 1, 0.0));
        WriteTrackFile(root_.pluginFolder() / "west.vld", 2, Straight(9000.0, -1, 3000.0));
        ASSERT_EQ(LoadTrackIntoSlot("east.vld", 1), 1);
        ASSERT_EQ(LoadTrackIntoSlot("west.vld", 2), 1);
    }
    void TearDown() override {
        ClearTrackTable();
        monitored_track = 0;
    }
    static double X(int slot) { return Multiplayer(slot, "x"); }
    static double Z(int slot) { return Multiplayer(slot, "z"); }

    SimulatorRoot root_;
};

TEST_F(EnginePlaybackTest, AllSlotsWithAMonitoredTrackMoveEachAircraftOnItsOwnTrack) {
    xpsim::plugins::CallingPlugin calling(kPluginId);
    selected_slot = 0;
    monitored_track = 1;
    Play(1);
    PlaybackTick();
    ExtrapolationPass();  // the first pass only takes the time
    for (int tick = 0; tick < 3; ++tick) {
        PlaybackFrame(TickInterval(settings.FrameRate));  // a tick's worth of simulator time
        PlaybackTick();
        for (int pass = 0; pass < 10; ++pass) {
            const double east = X(1), west = X(2);
            xpsim::advanceClock();
            ExtrapolationPass();
            EXPECT_GT(X(1), east) << tick << " " << pass;
            EXPECT_LT(X(2), west) << tick << " " << pass;
            EXPECT_DOUBLE_EQ(Z(1), 0.0);
            EXPECT_DOUBLE_EQ(Z(2), 3000.0);
        }
    }
    EXPECT_EQ(slots[1].record_index, 4);
    EXPECT_EQ(slots[2].record_index, 4);
}

}  // namespace
