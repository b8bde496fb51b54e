// The flight data window: its rows, which slot it shows, the values and their formats, and the
// output slot prepared again after another slot was shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "host/menus.h"
#include "playback/frame.h"
#include "run_windows_fixture.h"
#include "ui/control_panel_actions.h"
#include "ui/flight_data_rows.h"
#include "ui/flight_data_window.h"
#include "ui/widget_values.h"
#include "ui/window_refresh.h"

namespace {

using namespace run_windows;

constexpr int kRows = kFlightDataRowCount;

// The helpers read the window through its live widgets, not through the module's own variables, so
// the tests see the text a user would see. Widgets 0 and 1 come before the rows, then each row
// adds a label and its value field.
class FlightDataWindowTest : public RunWindowsTest {
protected:
    // The value field of a row, 0 to 26, and the caption naming it.
    static XPWidgetID ValueField(int row) { return WindowWidgets(flight_data_window).at(3 + 2 * row).id; }
    static std::string Label(int row) { return WindowWidgets(flight_data_window).at(2 + 2 * row).descriptor; }
    static std::string Value(int row) { return Descriptor(ValueField(row)); }
    // Finds the row by its label, so a test does not depend on the row order. An unknown label
    // fails the test at once through ADD_FAILURE; the empty string returned then cannot make a
    // check for an empty field pass unnoticed.
    static std::string Value(const std::string &label) {
        for (int row = 0; row < kRows; ++row)
            if (Label(row) == label) return Value(row);
        ADD_FAILURE() << "no row " << label;
        return "";
    }
    static bool AllEmpty() {
        for (int row = 0; row < kRows; ++row)
            if (!Value(row).empty()) return false;
        return true;
    }
    static std::string Fixed(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", value);
        return text;
    }
    // Sets the selector's property directly, without a click. 0 stands for all slots, which hands
    // the choice of the shown track over to monitored_track.
    static void SelectInPanel(int32_t slot) { SetWidgetValue(control_panel[kSlotSelector], PopupSelection, slot); }
    // One output step for a single slot, without running the simulator. The frame is prepared
    // before it is output, and the windows are refreshed last so that they show this step. The
    // playback position is not set here; a test that wants another frame sets frame_position and
    // record_index first.
    static void Output(int32_t slot) {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        PrepareFrame(slot);
        OutputFrame(slot);
        RefreshWindows();
    }
};

TEST_F(FlightDataWindowTest, RunBuildsTheRowsHiddenAndEnablesTheToggle) {
    Start();
    const auto widgets = WindowWidgets(flight_data_window);
    // A fatal check, because the loop below indexes the list directly: 27 rows give 2 + 54 = 56
    // widgets.
    ASSERT_EQ(widgets.size(), 2u + 2 * kRows);
    const auto &root = widgets[0];
    EXPECT_EQ(root.descriptor, "Volantra Data");
    EXPECT_EQ(std::vector<int>({root.left, root.top, root.right, root.bottom}), std::vector<int>({260, 600, 490, 130}));
    EXPECT_FALSE(root.visible);
    const char *labels[kRows] = {"Track Number", "Used Tracks", "Latitude", "Longitude", "Altitude", "Local x",
                                 "Local y", "Local z", "Pitch", "Roll", "Heading", "Landing Gear", "Flaps",
                                 "Speedbrake", "Elevator", "Aileron", "Rudder", "Taxi Lights", "Landing Lights",
                                 "Beacon Lights", "Nav Lights", "Strobe Lights", "Elapsed Time", "File Version",
                                 "File Type", "Frame Offset", "Recorded FPS"};
    for (int row = 0; row < kRows; ++row) {
        const auto &label = widgets[2 + 2 * row];
        const auto &value = widgets[3 + 2 * row];
        EXPECT_EQ(label.descriptor, labels[row]);
        EXPECT_EQ(label.widgetClass, xpWidgetClass_Caption);
        EXPECT_EQ(value.widgetClass, xpWidgetClass_TextField);
        EXPECT_EQ(value.descriptor, "");
        // Rows are 15 apart: the first has its top at 560 and the last, row 26, at 560 - 390 =
        // 170. With a bottom 22 below the top, the last field ends at 148, still above the
        // window's lower edge at 130.
        EXPECT_EQ(label.top, 560 - 15 * row);
        EXPECT_EQ(value.top, label.top);
        EXPECT_EQ(std::vector<int>({label.left, label.right, value.left, value.right, value.bottom}),
                  std::vector<int>({280, 380, 390, 470, label.top - 22}));
    }
    const auto items = xpsim::menus::items({"Plugins", "Volantra"});
    EXPECT_TRUE(items.at(2).enabled);
}

TEST_F(FlightDataWindowTest, ShowsTheSelectedSlotOrTheMonitoredTrack) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    // Slot 5 becomes the longest of the tracks that count as used.
    Load(2, 300);
    Load(5, 900);
    Load(7, 400);
    set_table[7].in_use = 0;  // loaded, but its entry was never marked in use
    Load(8, 200);
    set_table[8].track_name[0] = '\0';  // in use, but naming no track
    struct Case {
        const char *name;
        int32_t selector, monitor, output;
        const char *shown;  // "" for empty fields
    } const cases[] = {
        {"slot selected", 2, 5, 2, "2"},
        {"slot selected, entry not in use", 7, 0, 7, ""},
        {"slot selected, entry in use without a name", 8, 0, 8, ""},
        {"all, monitor none", 0, 0, 5, ""},
        {"all, monitor largest", 0, kMonitorLargest, 2, "5"},
        {"all, monitor a slot", 0, 2, 5, "2"},
        {"all, monitor a slot without a track", 0, 9, 2, ""},
    };
    // The cases run on one window without clearing it in between, so their order matters: the
    // second case expects empty fields right after the first has filled them, which shows that old
    // values are removed and not just left unwritten.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A selected slot wins over the monitored one: the first case selects 2 while 5 is
        // monitored and expects 2. Both choices are set before the output, whose refresh reads
        // them.
        SelectInPanel(c.selector);
        monitored_track = c.monitor;
        Output(c.output);
        EXPECT_EQ(Value("Track Number"), c.shown);
        // Four slots hold a loaded track, but slot 7 is not in use and slot 8 has no name, so only
        // slots 2 and 5 are counted.
        EXPECT_EQ(Value("Used Tracks"), *c.shown ? "2" : "");
        if (!*c.shown) {
            EXPECT_TRUE(AllEmpty());
        }
    }
}

TEST_F(FlightDataWindowTest, LargestWithNoSlotInUseShowsNothing) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    Load(3, 50);
    // The 50 frames stay loaded; clearing the flag alone must take the slot out of the search for
    // the largest.
    set_table[3].in_use = 0;
    SelectInPanel(0);
    monitored_track = kMonitorLargest;
    Output(3);
    EXPECT_TRUE(AllEmpty());
}

TEST_F(FlightDataWindowTest, ValuesOfTheFrameAndTheHeader) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    std::vector<FrameRecord> records = NumberedRecords(4);
    // Record 1 and not record 0, so that a window stuck on the first frame is noticed.
    FrameRecord &r = records[1];
    r.taxi_lights = 1;
    // The two gear values differ so that the single Landing Gear row, expected as 1.000000, is
    // seen to show the first gear.
    r.landing_gear[0] = 1.0f;
    r.landing_gear[1] = 0.25f;
    WriteTrackFile(root_.pluginFolder() / "old.vld", 2, records);
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("old.vld", 4), 1);
    }
    // Loading straight into a slot is not enough for the window: an entry that is not in use
    // leaves its fields empty, so the flag is set by hand.
    set_table[4].in_use = 1;
    SelectInPanel(4);
    // Both the playback position and the record index move to 1, so that the step outputs the
    // record changed above.
    slots[4].frame_position = 1;
    slots[4].record_index = 1;
    Output(4);

    // A version 2 track has no world position: only its recorded local coordinates.
    const struct {
        const char *label;
        std::string text;
    } expected[] = {
        {"Track Number", "4"},
        {"Used Tracks", "1"},
        {"Latitude", "0.000000"},
        {"Longitude", "0.000000"},
        {"Altitude", "0.000000"},
        {"Local x", Fixed(r.local_x)},
        {"Local z", Fixed(r.local_z)},
        {"Pitch", Fixed(r.pitch)},
        {"Heading", Fixed(r.heading)},
        {"Landing Gear", "1.000000"},
        {"Rudder", Fixed(r.rudder)},
        {"Taxi Lights", "1"},
        {"Nav Lights", std::to_string(r.nav_lights)},
        {"Elapsed Time", Fixed(r.elapsed_time)},
        {"File Version", "2"},
        {"File Type", "1"},
        {"Frame Offset", "0"},
        {"Recorded FPS", "25.000000"},
    };
    for (const auto &e : expected) EXPECT_EQ(Value(e.label), e.text) << e.label;
}

TEST_F(FlightDataWindowTest, AnAbsurdValueOfADamagedFileIsCutToTheText) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    std::vector<FrameRecord> records = NumberedRecords(2);
    for (FrameRecord &r : records) r.local_x = 1e300;  // "%f" gives 301 digits
    WriteTrackFile(root_.pluginFolder() / "damaged.vld", 2, records);
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("damaged.vld", 4), 1);
    }
    set_table[4].in_use = 1;
    SelectInPanel(4);
    Output(4);
    // The full text has 301 digits, a point and six decimals, 308 characters in all. That is too
    // long for the 64 bytes of Fixed, hence the larger buffer here.
    char full[400];
    std::snprintf(full, sizeof full, "%f", 1e300);
    // The first 79 characters are all digits; the cut comes long before the decimal point.
    EXPECT_EQ(Value("Local x"), std::string(full).substr(0, 79));
    // The field two rows further down must still be whole, so the long text has not spilled into
    // other values.
    EXPECT_EQ(Value("Local z"), Fixed(records[0].local_z));
}

// NaN and infinity never reach the simulator: the aircraft keeps its last finite value of the
// field (0 before any), while the window shows what the file holds.
TEST_F(FlightDataWindowTest, NonFiniteValuesAreShownButNeverOutput) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    std::vector<FrameRecord> records = NumberedRecords(3);
    // Record 0 lacks only a finite local_y. Its other fields are finite and become the values that
    // must be kept when record 1 is output.
    records[0].local_y = std::numeric_limits<double>::quiet_NaN();
    FrameRecord &r = records[1];
    r.local_x = std::numeric_limits<double>::infinity();
    r.pitch = kNaN;
    r.heading = -kInfinity;
    r.flaps = kNaN;
    r.landing_gear[2] = kInfinity;
    WriteTrackFile(root_.pluginFolder() / "damaged.vld", 2, records);
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("damaged.vld", 6), 1);
    }
    set_table[6].in_use = 1;
    SelectInPanel(6);
    // A marker that is neither 0 nor a value of the track: reading 0 afterwards proves that the
    // height was written, and not merely left as it was.
    xpsim::datarefs::set("sim/multiplayer/position/plane6_y", 55.0);
    Output(6);
    EXPECT_EQ(Value("Local y"), "nan");
    EXPECT_EQ(Multiplayer(6, "y"), 0.0) << "no finite value yet";

    // Moves on to record 1, whose bad fields now have a finite predecessor in record 0.
    slots[6].frame_position = slots[6].record_index = 1;
    Output(6);
    const FrameRecord &before = records[0];
    EXPECT_EQ(Value("Local x"), "inf");
    EXPECT_EQ(Value("Pitch"), "nan");
    EXPECT_EQ(Value("Heading"), "-inf");
    EXPECT_EQ(Value("Flaps"), "nan");
    EXPECT_DOUBLE_EQ(Multiplayer(6, "x"), before.local_x);
    EXPECT_FLOAT_EQ(Multiplayer(6, "the"), before.pitch);
    EXPECT_FLOAT_EQ(Multiplayer(6, "psi"), before.heading);
    EXPECT_FLOAT_EQ(Multiplayer(6, "flap_ratio"), before.flaps);
    // Gear values are held one by one: element 2 is infinite and keeps the value of record 0,
    // while element 3 of the same record is finite and goes out.
    EXPECT_FLOAT_EQ(Multiplayer(6, "gear_deploy", 2), before.landing_gear[2]);
    EXPECT_FLOAT_EQ(Multiplayer(6, "gear_deploy", 3), r.landing_gear[3]);
    EXPECT_FLOAT_EQ(Multiplayer(6, "phi"), r.roll) << "finite fields of the same record are written";
    EXPECT_DOUBLE_EQ(Multiplayer(6, "z"), r.local_z);
}

TEST_F(FlightDataWindowTest, TheOutputSlotKeepsItsOwnValuesWhileAnotherIsShown) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    Load(4, 40, 2);
    Load(9, 40, 2);
    // Different positions, 30 and 10, make the two slots' values distinguishable, so a mix-up
    // between the shown and the output slot shows in the numbers.
    slots[4].frame_position = slots[4].record_index = 30;
    slots[9].frame_position = slots[9].record_index = 10;
    SelectInPanel(0);
    monitored_track = 4;
    {
        // Each slot is prepared on its own frame, as every tick of all slots does.
        xpsim::plugins::CallingPlugin calling(kPluginId);
        PrepareFrame(4);
    }
    // Slot 9 is output while the window shows slot 4. Showing slot 4 may use what the output step
    // also uses, so the checks below look at both sides: the window has record 30, while the frame
    // and the aircraft of slot 9 still have record 10.
    Output(9);
    EXPECT_EQ(Value("Track Number"), "4");
    EXPECT_EQ(Value("Local x"), Fixed(NumberedRecord(30).local_x));
    EXPECT_DOUBLE_EQ(slots[9].current_frame.local_x, NumberedRecord(10).local_x);
    EXPECT_DOUBLE_EQ(Multiplayer(9, "x"), NumberedRecord(10).local_x);
    EXPECT_DOUBLE_EQ(Multiplayer(9, "z"), NumberedRecord(10).local_z);
}

TEST_F(FlightDataWindowTest, AValueTypedOverIsShownAgainAtTheNextOutput) {
    Start();
    ShowByMenu("Flight Data Display Toggle");
    Load(4, 40, 2);
    SelectInPanel(4);
    Output(4);
    const std::string shown = Value("Local x");
    // Row 5 is Local x, counted from 0; the check below confirms it.
    const XPWidgetID field = ValueField(5);
    ASSERT_EQ(Descriptor(field), shown);
    // As the field announces a key the user typed.
    XPSetWidgetDescriptor(field, "typed");
    XPSendMessageToWidget(field, xpMsg_TextFieldChanged, xpMode_UpChain, reinterpret_cast<intptr_t>(field), 0);
    // The same frame is output again, so the new text equals the one shown before. A refresh that
    // skipped it as unchanged would leave "typed" in the field.
    Output(4);
    EXPECT_EQ(Value("Local x"), shown);
}

TEST_F(FlightDataWindowTest, AHiddenWindowIsLeftAloneAndCatchesUpWhenShown) {
    Start();
    Load(4, 40, 2);
    SelectInPanel(4);
    Output(4);
    EXPECT_TRUE(AllEmpty()) << "hidden: not written";
    ShowByMenu("Flight Data Display Toggle");
    // No output lies between showing the window and this check, so the showing itself must fill
    // the fields.
    EXPECT_EQ(Value("Track Number"), "4");
    EXPECT_EQ(Value("Local x"), Fixed(NumberedRecord(0).local_x));
}

TEST_F(FlightDataWindowTest, ShownAfterASlotWasChosenWhileHiddenItShowsThatSlot) {
    Start();
    Load(2, 40, 2);
    Load(3, 40, 2);
    SelectInPanel(0);
    monitored_track = 2;
    // The monitored slot 2 is the last one output, so a window filled from that step would show 2
    // when it opens.
    Output(2);  // hidden: missed
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        // Choosing slot 3 must win over the monitored slot 2, although slot 3 has not been output
        // at all.
        SelectSlot(3);
    }
    ShowByMenu("Flight Data Display Toggle");
    EXPECT_EQ(Value("Track Number"), "3");
}

}  // namespace
