// Faults inside the plug-in stay inside it: a fault in the clock and a track too large for
// memory leave the simulator running and the plug-in usable.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/menus.h"
#include "playback/playback_clock.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "test_allocator.h"
#include "widgets/widget_tree.h"

namespace {

using namespace test_support;

class FaultsTest : public ::testing::Test {
protected:
    // The settings are written before StartPlugin, which reads them. Run is picked last because it
    // needs the menu the start has built.
    void SetUp() override {
        ResetSimulator(root_, 12100);
        root_.writeSettings("[CONFIG]\nFrameRate = 10\n[DEBUG]\nLogFile = 1\n");
        StartPlugin();
        ClearTrackTable();
        ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Run"}));
    }
    // The hook and the memory limit are globals. They are lifted before StopPlugin, so that
    // neither the shut-down nor the next test runs into a forced fault.
    void TearDown() override {
        clock_test_hook = nullptr;
        test_allocator::limit = test_allocator::kNoLimit;
        StopPlugin();
        ClearTrackTable();
    }
    void Write(const char *name, int records) const {
        WriteTrackFile(root_.pluginFolder() / name, 2, NumberedRecords(records));
    }
    static int32_t Load(const char *name, int32_t slot) {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        return LoadTrackIntoSlot(name, slot);
    }
    int Count(const std::string &line) const {
        const std::string log = root_.log();
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    SimulatorRoot root_;
};

// The hook throws whenever the clock calls it, yet 1.5 seconds leave a single log line and playing
// at 0. record_index is still 0, so the fault struck before the slot moved.
TEST_F(FaultsTest, AFaultInTheClockStopsPlaybackAndTheClockRunsOn) {
    Write("flight.vld", 100);
    ASSERT_EQ(Load("flight.vld", 1), 1);
    selected_slot = 1;
    playing = 1;
    clock_test_hook = [] { throw std::runtime_error("forced fault"); };
    RunSeconds(1.5);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(Count("Volantra fault in PlaybackClock: forced fault; playback stopped\n"), 1) << root_.log();
    EXPECT_EQ(slots[1].record_index, 0);

    clock_test_hook = nullptr;
    playing = 1;  // the user presses " >" again
    RunSeconds(2.0);
    // A loose bound, so the test does not depend on the exact moment of each tick.
    EXPECT_GT(slots[1].record_index, 5) << "the clock still ticks";
    EXPECT_GT(Multiplayer(1, "x"), 0.0);
    EXPECT_EQ(Count("Volantra fault in"), 1);
}

TEST_F(FaultsTest, ATrackTooLargeForMemoryIsRefusedAndTheSlotKeepsItsTrack) {
    Write("small.vld", 20);
    Write("huge.vld", 10000);
    ASSERT_EQ(Load("small.vld", 2), 1);
    // 10000 records of 144 bytes take 1,440,000 bytes against a limit of 1,048,576. The limit
    // covers this one load and is lifted before the checks, which allocate memory too.
    test_allocator::limit = 1 << 20;  // the 10000 records of 144 bytes do not fit
    EXPECT_EQ(Load("huge.vld", 2), 0);
    test_allocator::limit = test_allocator::kNoLimit;
    EXPECT_NE(xpsim::widgets::findByDescriptor("Unable to Load Data File"), nullptr);
    EXPECT_NE(xpsim::widgets::findByDescriptor("Not enough memory for this track"), nullptr);
    EXPECT_EQ(slots[2].track_records.size(), 20u);
    EXPECT_EQ(slots[2].loaded, 1);
    // The same file loads into another slot, which shows that the refusal came from the memory and
    // not from the file.
    EXPECT_EQ(Load("huge.vld", 3), 1) << "with the memory there, it loads";
    EXPECT_EQ(slots[3].track_records.size(), 10000u);
}

}  // namespace
