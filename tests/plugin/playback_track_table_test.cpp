/*
 * Checks the slot table's operations by calling them directly on the global tables, without
 * starting the plug-in or running frames. A test sets slots, set entries or counts by hand, makes
 * the call and reads the globals back. The rules pinned are which slots an all-slots call reaches,
 * how additions saturate, and how the longest slot and the progress percentage are worked out. The
 * tables outlive a test, so the fixture empties them before and after.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "config/plugin_state.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "sets/set_file.h"

namespace {

using test_support::ClearTrackTable;

class TrackTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTrackTable();
        // ClearTrackTable leaves slot_count as it was, so a test that lowered it to 10 would
        // otherwise narrow the next one's coverage.
        slot_count = 20;
    }
    void TearDown() override { ClearTrackTable(); }
};

// Pairs a call with the one field it should change, as a member pointer, so a single loop can
// check setters (3 becomes 7) and adders (3 + 7 = 10) alike.
struct AllSlotsOperation {
    const char *name;
    std::function<void()> apply;  // applied to slot 0 with the value 7
    int32_t TrackSlot::*field;
    int32_t expected;  // in a covered slot that held 3
};

// One row passes -1 instead of 0: both must address all slots.
TEST_F(TrackTableTest, AllSlotsOperationsCoverSlotsBelowTheAircraftCountWithinTheSlotCount) {
    const AllSlotsOperation operations[] = {
        {"SetFramePosition", [] { SetFramePosition(0, 7); }, &TrackSlot::frame_position, 7},
        {"AddFramePosition", [] { AddFramePosition(-1, 7); }, &TrackSlot::frame_position, 10},
        {"SetRecordIndex", [] { SetRecordIndex(0, 7); }, &TrackSlot::record_index, 7},
        {"AddRecordIndex", [] { AddRecordIndex(0, 7); }, &TrackSlot::record_index, 10},
        {"SetMarkIn", [] { SetMarkIn(0, 7); }, &TrackSlot::mark_in, 7},
        {"SetMarkOut", [] { SetMarkOut(0, 7); }, &TrackSlot::mark_out, 7},
    };
    // first_untouched is the smaller of the two counts but at least 1, since slot 0 is never
    // covered.
    struct Coverage {
        int32_t slots, aircraft, first_untouched;
    } const coverages[] = {
        {20, 5, 5},    // slots 1 to 4
        {20, 1, 1},    // only the user's aircraft: none
        {20, 0, 1},    // nothing loaded since start: none
        {20, 45, 20},  // a count beyond the arrays stops at the last slot
        {10, 20, 10},  // and at the slot count of an older simulator
    };
    for (const AllSlotsOperation &op : operations) {
        for (const Coverage &c : coverages) {
            SCOPED_TRACE(std::string(op.name) + " aircraft_count " + std::to_string(c.aircraft) +
                         " slot_count " + std::to_string(c.slots));
            slot_count = c.slots;
            aircraft_count = c.aircraft;
            // Refilled for each case, because an adder run on the last case's result would give 17
            // instead of 10.
            for (TrackSlot &slot : slots) slot.*op.field = 3;
            op.apply();
            EXPECT_EQ(slots[0].*op.field, 3);
            // Runs to the end of the array, not to slot_count, so a write past the covered range
            // shows.
            for (int s = 1; s < kSlotArraySize; ++s)
                EXPECT_EQ(slots[s].*op.field, s < c.first_untouched ? op.expected : 3) << s;
        }
    }
}

TEST_F(TrackTableTest, OneSlotOperationsChangeOnlyThatSlot) {
    // With this count an all-slots call covers nothing; a call naming slot 6 must work all the
    // same.
    aircraft_count = 0;
    SetFramePosition(6, 40);
    AddRecordIndex(6, -2);
    SetMarkOut(6, 90);
    EXPECT_EQ(slots[6].frame_position, 40);
    EXPECT_EQ(slots[6].record_index, -2);
    EXPECT_EQ(slots[6].mark_out, 90);
    EXPECT_EQ(slots[5].frame_position, 0);
    EXPECT_EQ(slots[7].frame_position, 0);
}

TEST_F(TrackTableTest, AddingPastTheIntegerRangeSaturates) {
    slots[2].frame_position = INT_MAX - 1;
    slots[2].record_index = INT_MIN + 1;
    AddFramePosition(2, 5);
    AddRecordIndex(2, -5);
    EXPECT_EQ(slots[2].frame_position, INT_MAX);
    EXPECT_EQ(slots[2].record_index, INT_MIN);
}

TEST_F(TrackTableTest, LastFrameOfAllSlotsIsTheLongestCovered) {
    aircraft_count = 5;
    slots[1].last_frame = 40;
    slots[2].last_frame = 900;
    slots[3].last_frame = 10;
    slots[4].last_frame = 20;
    slots[5].last_frame = 5000;  // not covered
    EXPECT_EQ(GetLastFrame(0), 900);
    EXPECT_EQ(GetLastFrame(5), 5000);
    // Only the user's aircraft is left, so no slot is covered and the maximum falls back to 0.
    aircraft_count = 1;
    EXPECT_EQ(GetLastFrame(0), 0);
}

TEST_F(TrackTableTest, UsedAndLongestSlotsFollowTheSetEntries) {
    auto use = [](int slot, const char *name) {
        set_table[slot].in_use = 1;
        std::snprintf(set_table[slot].track_name, kTrackNameSize, "%s", name);
    };
    EXPECT_EQ(LongestLoadedSlot(), 0);
    use(2, "a.vld");
    use(5, "b.vld");
    use(7, "");  // an entry without a name plays nothing
    slots[2].last_frame = 300;
    slots[5].last_frame = 300;
    slots[7].last_frame = 900;
    slots[9].last_frame = 1000;  // loaded but not in the set
    slots[5].loaded = 0;         // unticked, still in use
    EXPECT_EQ(CountUsedSlots(), 2);
    // Slots 2 and 5 tie at 300 and the lower number wins; one frame more moves the answer to 5.
    EXPECT_EQ(LongestLoadedSlot(), 2);
    slots[5].last_frame = 301;
    EXPECT_EQ(LongestLoadedSlot(), 5);
}

// A track of one record has last_frame 0, so the division must be avoided even at position 1. Two
// of three gives 66, not a rounded 67.
TEST_F(TrackTableTest, ProgressPercentageIsTruncatedAndZeroForATrackOfOneRecord) {
    struct Case {
        int32_t position, last, percent;
    } const cases[] = {{0, 0, 0},   {1, 0, 0},     {50, 100, 50}, {1, 3, 33},
                       {2, 3, 66},  {29, 100, 28}, {100, 100, 100}, {0, 7, 0}};  // 0.29f * 100.0 < 29
    for (const Case &c : cases) {
        slots[3].frame_position = c.position;
        slots[3].last_frame = c.last;
        EXPECT_EQ(ProgressPercentage(3), c.percent) << c.position << "/" << c.last;
    }
}

TEST_F(TrackTableTest, AircraftCountIsBoundedBySlotCount) {
    const test_support::SimulatorRoot root;
    struct Case {
        int32_t total, slots, expected;
    } const cases[] = {{20, 20, 20}, {20, 10, 10}, {5, 20, 5}, {1, 20, 1}};
    for (const Case &c : cases) {
        // Replaces the whole host configuration, so the aircraft total has to be set after it or
        // it would be lost.
        test_support::ResetSimulator(root, 1200);
        xpsim::config().totalAircraft = c.total;
        slot_count = c.slots;
        RefreshAircraftCount();
        EXPECT_EQ(aircraft_count, c.expected) << c.total << " aircraft, " << c.slots << " slots";
    }
}

}  // namespace
