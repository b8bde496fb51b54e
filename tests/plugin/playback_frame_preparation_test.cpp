#include <gtest/gtest.h>

#include <XPLMGraphics.h>

#include <cmath>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/frame.h"
#include "playback/interpolation.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "run_windows_fixture.h"
#include "ui/multi_track_panel_widgets.h"

namespace {

using namespace test_support;

// Works on the globals without starting the plug-in, so the values a start would set have to be
// given by hand.
class FramePreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 1200);
        ClearTrackTable();
        slot_count = 20;
        // Without this the neighbour and the deltas are not computed, and the tests for them would
        // read leftovers.
        settings.Extrapolation = 1;
    }
    void TearDown() override {
        ClearTrackTable();
        // The settings are shared by the whole process, so the switch goes back for the tests that
        // follow.
        settings.Extrapolation = 0;
    }

    // Position and index are separate fields that may differ: at the beginning a slot has position
    // 1 and index 0, and both show record 0.
    void Stand(int32_t slot, int32_t position, int32_t index) {
        slots[slot].frame_position = position;
        slots[slot].record_index = index;
    }

    // Kept as a member so that it lasts for the whole test.
    SimulatorRoot root_;
};

// The lowest position is 1 and the highest is the last record's index, 9 for ten records. The
// index is limited as well, from 0 to 9, and the frame shown is the record at the limited index.
TEST_F(FramePreparationTest, PositionIsClampedIntoTheTrack) {
    struct Case {
        int32_t position, index;
        int32_t expected_position, expected_index, record;
    } const cases[] = {
        {0, 0, 1, 0, 0},       // the beginning: position 1 shows record 0
        {-40, -41, 1, 0, 0},
        {5, 4, 5, 4, 4},       // inside: untouched
        {9, 9, 9, 9, 9},       // the last record
        {25, 25, 9, 9, 9},     // beyond the end
        {10, 9, 9, 9, 9},
    };
    PutTrack(2, 2, NumberedRecords(10));
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "position " << c.position << " index " << c.index);
        // Both numbers are set anew for each case, since PrepareFrame writes the limited values
        // back into the slot.
        Stand(2, c.position, c.index);
        PrepareFrame(2);
        EXPECT_EQ(slots[2].frame_position, c.expected_position);
        EXPECT_EQ(slots[2].record_index, c.expected_index);
        EXPECT_DOUBLE_EQ(slots[2].current_frame.local_x, NumberedRecord(c.record).local_x);
        EXPECT_FLOAT_EQ(slots[2].current_frame.flaps, NumberedRecord(c.record).flaps);
    }
}

// Record 27 is well inside the 40 records, so no limit changes the index and each field can be
// compared with that one record.
TEST_F(FramePreparationTest, CopiesEveryFieldOfTheRecord) {
    PutTrack(4, 2, NumberedRecords(40));
    Stand(4, 27, 27);
    PrepareFrame(4);
    const FrameRecord r = NumberedRecord(27);
    EXPECT_DOUBLE_EQ(slots[4].current_frame.local_y, r.local_y);
    EXPECT_DOUBLE_EQ(slots[4].current_frame.local_z, r.local_z);
    EXPECT_FLOAT_EQ(slots[4].current_frame.pitch, r.pitch);
    EXPECT_FLOAT_EQ(slots[4].current_frame.roll, r.roll);
    EXPECT_FLOAT_EQ(slots[4].current_frame.heading, r.heading);
    for (int g = 0; g < 10; ++g) EXPECT_FLOAT_EQ(slots[4].current_frame.landing_gear[g], r.landing_gear[g]);
    EXPECT_FLOAT_EQ(slots[4].current_frame.speedbrake, r.speedbrake);
    EXPECT_FLOAT_EQ(slots[4].current_frame.elevator, r.elevator);
    EXPECT_FLOAT_EQ(slots[4].current_frame.aileron, r.aileron);
    EXPECT_FLOAT_EQ(slots[4].current_frame.rudder, r.rudder);
    EXPECT_EQ(slots[4].current_frame.taxi_lights, r.taxi_lights);
    EXPECT_EQ(slots[4].current_frame.landing_lights, r.landing_lights);
    EXPECT_EQ(slots[4].current_frame.beacon_lights, r.beacon_lights);
    EXPECT_EQ(slots[4].current_frame.nav_lights, r.nav_lights);
    EXPECT_EQ(slots[4].current_frame.strobe_lights, r.strobe_lights);
    EXPECT_FLOAT_EQ(slots[4].current_frame.elapsed_time, r.elapsed_time);
}

// The local fields belong to the scenery origin at recording time, while a world position can be
// converted to the present one. Putting 9999 into local_x tells the two sources apart.
TEST_F(FramePreparationTest, OlderTracksPlayFromLocalFieldsVersion3FromTheWorldPosition) {
    FrameRecord r = NumberedRecord(0);
    // At the local origin, 328 feet up: 100 metres above it.
    r.latitude = xpsim::config().referenceLatitude;
    r.longitude = xpsim::config().referenceLongitude;
    // Altitude is recorded in feet and converted by 3.28, so 328 becomes 100 metres of local_y.
    r.altitude = 328.0;
    r.local_x = 9999.0;
    for (int32_t version : {1, 2}) {
        PutTrack(1, version, {r, r});
        Stand(1, 1, 0);
        PrepareFrame(1);
        EXPECT_DOUBLE_EQ(slots[1].current_frame.local_x, 9999.0) << version;
        // For these versions the world fields of the frame stay at 0 although the record has them
        // filled.
        EXPECT_EQ(slots[1].current_frame.latitude, 0.0) << version;
        EXPECT_EQ(slots[1].current_frame.altitude, 0.0) << version;
    }
    PutTrack(1, 3, {r, r});
    Stand(1, 1, 0);
    PrepareFrame(1);
    EXPECT_NEAR(slots[1].current_frame.local_x, 0.0, 1e-6);
    EXPECT_NEAR(slots[1].current_frame.local_y, 100.0, 1e-6);
    EXPECT_NEAR(slots[1].current_frame.local_z, 0.0, 1e-6);
    // The frame keeps the altitude in feet; the conversion to metres goes into local_y alone.
    EXPECT_DOUBLE_EQ(slots[1].current_frame.altitude, 328.0);

    // Away from the origin the stand-in's transform decides, whatever the local fields say.
    r.latitude += 0.01;
    r.longitude -= 0.02;
    PutTrack(1, 3, {r});
    PrepareFrame(1);
    double x, y, z;
    // The altitude argument is in metres, the 328 feet of the record divided by 3.28.
    XPLMWorldToLocal(r.latitude, r.longitude, 100.0, &x, &y, &z);
    EXPECT_DOUBLE_EQ(slots[1].current_frame.local_x, x);
    EXPECT_DOUBLE_EQ(slots[1].current_frame.local_z, z);
    // Local z grows towards the south, so a move north is negative: 0.01 degrees is about 1110
    // metres.
    EXPECT_LT(slots[1].current_frame.local_z, -1000.0);  // a hundredth of a degree north is over a kilometre
}

// Stored local fields of a version 3 track are in the frame it was recorded in: the
// neighbour, like the current frame, comes from its world position, else the deltas carry the
// difference between the two frames.
TEST_F(FramePreparationTest, Version3NeighbourComesFromItsWorldPositionNotItsLocalFields) {
    std::vector<FrameRecord> records = NumberedRecords(3);
    for (int k = 0; k < 3; ++k) {
        FrameRecord &r = records[static_cast<size_t>(k)];
        r.latitude = xpsim::config().referenceLatitude + 0.001 * k;
        r.longitude = xpsim::config().referenceLongitude;
        r.altitude = 328.0;
        r.local_x = 50000.0 + 7000.0 * k;
    }
    PutTrack(2, 3, records);
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "forward" : "reverse");
        forward = ahead ? 1 : 0;
        Stand(2, 2, 1);
        PrepareFrame(2);
        LocalPoint neighbour;
        XPLMWorldToLocal(records[ahead ? 2 : 0].latitude, records[1].longitude, 100.0, &neighbour.x, &neighbour.y,
                         &neighbour.z);
        EXPECT_NEAR(slots[2].neighbour_frame.local_x, neighbour.x, 1e-6);
        EXPECT_NEAR(slots[2].neighbour_frame.local_z, neighbour.z, 1e-6);
        // A thousandth of a degree of latitude is about 111 metres along z, nothing along x.
        EXPECT_NEAR(slots[2].frame_delta.delta_x, 0.0, 0.01);
        EXPECT_NEAR(std::abs(slots[2].frame_delta.delta_z), 111.0, 1.0);
    }
    forward = 1;
}

// The neighbour is index + 1 in forward play and index - 1 in reverse. At the last record in
// forward play, and on a single record, it is the record itself, which makes the deltas 0.
TEST_F(FramePreparationTest, NeighbourIsTheNextOrPreviousRecordAndNeverOutsideTheTrack) {
    struct Case {
        const char *what;
        int records;
        bool forward;
        int32_t index;
        // Position and attitude have separate columns because they can come from different
        // records: in the reverse case at index 0 the position is record 0's and the attitude
        // record 1's.
        int32_t expected_index, position, attitude, neighbour;  // records
    } const cases[] = {
        {"forward inside", 10, true, 4, 4, 4, 4, 5},
        {"forward at the last record", 10, true, 9, 9, 9, 9, 9},
        {"reverse inside", 10, false, 4, 4, 4, 4, 3},
        {"reverse at the first record raises the index", 10, false, 0, 1, 0, 1, 0},
        {"reverse on a single record", 1, false, 0, 0, 0, 0, 0},
        {"forward on a single record", 1, true, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PutTrack(3, 2, NumberedRecords(c.records));
        forward = c.forward ? 1 : 0;
        // The position is given one ahead of the index. At index 9 this makes 10, which is beyond
        // the track and is brought back to 9.
        Stand(3, c.index + 1, c.index);
        PrepareFrame(3);
        EXPECT_EQ(slots[3].record_index, c.expected_index);
        const FrameRecord position = NumberedRecord(c.position);
        const FrameRecord attitude = NumberedRecord(c.attitude);
        const FrameRecord neighbour = NumberedRecord(c.neighbour);
        EXPECT_DOUBLE_EQ(slots[3].neighbour_frame.local_x, neighbour.local_x);
        EXPECT_DOUBLE_EQ(slots[3].current_frame.local_x, position.local_x);
        EXPECT_FLOAT_EQ(slots[3].current_frame.pitch, attitude.pitch);
        EXPECT_FLOAT_EQ(slots[3].current_frame.flaps, attitude.flaps);
        // In the raised reverse case both positions are record 0's, so delta_x is 0, while the
        // pitch delta runs from record 1 to record 0.
        EXPECT_DOUBLE_EQ(slots[3].frame_delta.delta_x, neighbour.local_x - position.local_x);
        EXPECT_FLOAT_EQ(slots[3].frame_delta.delta_pitch, neighbour.pitch - attitude.pitch);
    }
}

// In reverse play index 0 has no record before it, so the index is raised to 1 and record 0
// becomes the neighbour. The position was read before the raise and the other fields after it, so
// one frame mixes two records.
TEST_F(FramePreparationTest, ReverseRaiseTakesPositionFromRecordZeroAndTheRestFromRecordOne) {
    PutTrack(5, 2, NumberedRecords(6));
    forward = 0;
    Stand(5, 0, 0);
    PrepareFrame(5);
    EXPECT_DOUBLE_EQ(slots[5].current_frame.local_x, NumberedRecord(0).local_x);
    EXPECT_FLOAT_EQ(slots[5].current_frame.heading, NumberedRecord(1).heading);
    EXPECT_FLOAT_EQ(slots[5].current_frame.landing_gear[0], NumberedRecord(1).landing_gear[0]);
    EXPECT_EQ(slots[5].current_frame.landing_lights, NumberedRecord(1).landing_lights);
    EXPECT_DOUBLE_EQ(slots[5].neighbour_frame.local_x, NumberedRecord(0).local_x);
}

// A difference beyond half a turn is brought back by a full one: from 10 to 350 it is 340, which
// becomes -20. Exactly 180 or -180 is left as it is, so the sign follows the plain subtraction.
TEST_F(FramePreparationTest, RollAndHeadingDeltasTakeTheShortWayRound) {
    struct Case {
        float current, neighbour, delta;
    } const cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {180, 0, -180}, {90, -90, -180},
                       {-170, 170, -20}, {30, 40, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " to " << c.neighbour);
        FrameRecord a = NumberedRecord(0), b = NumberedRecord(1);
        // Roll and heading get the same values, so each case covers both.
        a.heading = a.roll = c.current;
        b.heading = b.roll = c.neighbour;
        a.pitch = 10;
        // The plain difference 350 - 10 = 340 must survive, which would be -20 if pitch went
        // through the same correction.
        b.pitch = 350;  // pitch is not wrapped
        PutTrack(1, 2, {a, b});
        forward = 1;
        Stand(1, 1, 0);
        PrepareFrame(1);
        EXPECT_FLOAT_EQ(slots[1].frame_delta.delta_heading, c.delta);
        EXPECT_FLOAT_EQ(slots[1].frame_delta.delta_roll, c.delta);
        EXPECT_FLOAT_EQ(slots[1].frame_delta.delta_pitch, 340);
    }
}

TEST_F(FramePreparationTest, WithoutExtrapolationNeighbourAndDeltasStay) {
    settings.Extrapolation = 0;
    // Six different values mark the deltas, so a write or a reset to 0 would be noticed.
    slots[1].frame_delta = FrameDelta{1, 2, 3, 4, 5, 6};
    PutTrack(1, 2, NumberedRecords(5));
    Stand(1, 2, 2);
    PrepareFrame(1);
    EXPECT_EQ(slots[1].frame_delta.delta_x, 1);
    EXPECT_EQ(slots[1].frame_delta.delta_heading, 6);
    // The frame itself is still filled: only the part for the neighbour depends on the setting.
    EXPECT_DOUBLE_EQ(slots[1].current_frame.local_x, NumberedRecord(2).local_x);
}

TEST_F(FramePreparationTest, SlotsWithoutRecordsOrUnloadedAreLeftAlone) {
    // The value 123 marks the frame as untouched. A prepared slot would also have its position
    // raised from 0 to 1, so both are checked.
    slots[6].current_frame.local_x = 123.0;
    Stand(6, 0, 0);
    PrepareFrame(6);
    EXPECT_EQ(slots[6].frame_position, 0);
    EXPECT_EQ(slots[6].current_frame.local_x, 123.0);

    PutTrack(3, 2, NumberedRecords(5));
    slots[3].current_frame.local_x = 123.0;
    // The slot has records here, so the cleared flag is the one thing that keeps PrepareFrames
    // away from it.
    slots[3].loaded = 0;
    PrepareFrames(3);
    EXPECT_EQ(slots[3].frame_position, 0);
    EXPECT_EQ(slots[3].current_frame.local_x, 123.0);
}

TEST_F(FramePreparationTest, AllSlotsPrepareCoveredLoadedSlotsInOrder) {
    // A count of 4 covers slots 1 to 3; slot 4 has a track but is left out.
    aircraft_count = 4;
    PutTrack(1, 2, NumberedRecords(5));
    PutTrack(2, 2, NumberedRecords(8));
    PutTrack(3, 2, NumberedRecords(9));
    PutTrack(4, 2, NumberedRecords(12));  // beyond the aircraft count
    slots[3].loaded = 0;
    PrepareFrames(0);
    // Position 1 is the trace of preparation: the slots start at 0, and the lower limit raises
    // those that were visited.
    EXPECT_EQ(slots[1].frame_position, 1);
    EXPECT_EQ(slots[2].frame_position, 1);
    EXPECT_EQ(slots[3].frame_position, 0);
    EXPECT_EQ(slots[4].frame_position, 0);
    EXPECT_DOUBLE_EQ(slots[2].current_frame.local_x, NumberedRecord(0).local_x);
}

// Here the plug-in and its windows do run, as the prepared frame has to arrive in widgets.
class FrameDisplayTest : public run_windows::RunWindowsTest {};

// Slot 7 is row 2 of the second page.
TEST_F(FrameDisplayTest, PreparationShowsTheFrameOnThePanelAndOnTheSlotsRow) {
    using run_windows::Descriptor;
    using run_windows::Property;
    Start();
    ShowByMenu("Multi Track Display Toggle");
    // With 41 records the last index is 40, which gives round percentages: position 10 is 25 and
    // position 30 is 75.
    Load(7, 41);
    const MultiTrackRow &row = multi_track_rows[2];
    struct Case {
        const char *what;
        int32_t selection, position;
        std::string panel_frame;
        intptr_t panel_progress, row_progress;
    } const cases[] = {
        {"the slot selected", 7, 10, "10", 25, 25},
        {"all slots selected", 0, 30, "0", 0, 75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The panel at the top follows the selection and shows 0 for all slots, whereas the row
        // shows its own slot in both cases.
        Choose(kSlotSelector, c.selection);
        multi_track_page = 1;  // choosing a slot turns to its page; "All" to the first
        slots[7].frame_position = slots[7].record_index = c.position;
        PrepareFrame(7);
        // The widgets are read after a refresh, the step that brings the prepared values to the
        // windows.
        RefreshWindows();
        EXPECT_EQ(Descriptor(control_panel[kFrameField]), c.panel_frame);
        EXPECT_EQ(Property(control_panel[kProgressBar], xpProperty_ProgressPosition), c.panel_progress);
        EXPECT_EQ(Descriptor(row.frame_field), std::to_string(c.position));
        EXPECT_EQ(Property(row.progress_bar, xpProperty_ProgressPosition), c.row_progress);
    }

    // Off the page shown, the rows keep what they show.
    multi_track_page = 0;
    // The slot moves to 20 while the first page is shown. The row still reads 30, left by the last
    // case above, so the order of the cases matters.
    slots[7].frame_position = slots[7].record_index = 20;
    PrepareFrame(7);
    RefreshWindows();
    EXPECT_EQ(Descriptor(row.frame_field), "30");
}

}  // namespace
