// The multi-track panel: its rows and paging, and every row control acting on its own slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "run_windows_fixture.h"
#include "ui/control_panel_actions.h"
#include "ui/message_box.h"
#include "ui/multi_track_panel_widgets.h"

namespace {

using namespace run_windows;

class MultiTrackPanelTest : public RunWindowsTest {
protected:
    // Plants an answer so that a box raised by a test is closed while the run's windows still
    // exist, before the base fixture takes them down.
    void TearDown() override {
        message_box_answer = 1;
        CloseAnsweredMessageBox();
        RunWindowsTest::TearDown();
    }
    static const MultiTrackRow &Row(int r) { return multi_track_rows[r]; }
    static std::string PageNumber() { return Descriptor(page_number_field); }
    // True only if all transport buttons of the row are enabled. RowDisabled is not its opposite:
    // in a row with mixed buttons both return false, so either check also catches a row that was
    // only partly updated.
    static bool RowEnabled(int r) {
        for (XPWidgetID button : Row(r).transport)
            if (Property(button, xpProperty_Enabled) == 0) return false;
        return true;
    }
    static bool RowDisabled(int r) {
        for (XPWidgetID button : Row(r).transport)
            if (Property(button, xpProperty_Enabled) != 0) return false;
        return true;
    }
    static std::string PanelText(ControlPanelWidget widget) { return Descriptor(control_panel[widget]); }
    static intptr_t PanelState(ControlPanelWidget widget) { return Property(control_panel[widget], xpProperty_ButtonState); }
    static void PressRow(int r, RowTransport button) { Press(Row(r).transport[button]); }
    // Relies on the wrap from the last page to the first to reach an earlier page. The page counts
    // from 0 and must be one the panel has, or the loop never ends.
    static void TurnTo(int32_t page) {
        while (multi_track_page != page) Press(next_page_button);
    }
};

TEST_F(MultiTrackPanelTest, RowsAreLaidOutFromThePanelsTopLeft) {
    Start();
    const auto widgets = WindowWidgets(multi_track_window);
    // Two widgets come first, the window itself among them, then 17 for each of the five rows and
    // three for paging, 90 in all. The indexes below depend on this creation order: widget w of
    // row r is at 2 + 17 * r + w.
    ASSERT_EQ(widgets.size(), 2u + 5 * 17 + 3);
    EXPECT_EQ(widgets[0].descriptor, std::string("Volantra ") + kProductVersion + " " + kCreditText);
    EXPECT_FALSE(widgets[0].visible);
    const std::vector<std::string> row_captions = {" |<", " <<", " <", " Stop", " >", " >>", " >|", "", "", "",
                                                   "0", "", " [", "0", "0", "0", " ]"};
    for (int r = 0; r < 5; ++r) {
        // Rows start 40 below the window's top at 550 and are 40 apart: row 0 is at 510, row 4 at
        // 350.
        const int y = 550 - 40 - 40 * r;
        for (size_t w = 0; w < row_captions.size(); ++w) {
            // Widget 10 of a row is its slot number, the one caption that differs between rows; on
            // the first page it equals the row index.
            EXPECT_EQ(widgets[2 + 17 * r + w].descriptor, r == 0 || w != 10 ? row_captions[w] : std::to_string(r))
                << "row " << r << " widget " << w;
        }
        const auto &begin = widgets[2 + 17 * r];
        const auto &mark_out_button = widgets[2 + 17 * r + 16];
        EXPECT_EQ(std::vector<int>({begin.left, begin.top, begin.right, begin.bottom}),
                  std::vector<int>({280, y, 305, y - 22}));
        // The row's last widget sits on a second line, 20 below the transport buttons.
        EXPECT_EQ(std::vector<int>({mark_out_button.left, mark_out_button.top, mark_out_button.right}),
                  std::vector<int>({760, y - 20, 785}));
    }
    const auto &next = widgets.back();
    EXPECT_EQ(next.descriptor, " Next Page");
    EXPECT_EQ(std::vector<int>({next.left, next.top, next.right, next.bottom}), std::vector<int>({395, 310, 485, 288}));
    EXPECT_EQ(PageNumber(), "1");
    EXPECT_TRUE(xpsim::menus::items({"Plugins", "Volantra"}).at(1).enabled);
}

TEST_F(MultiTrackPanelTest, PagingWrapsAtBothEnds) {
    // From version 850 on there are four pages, for slots 0 to 19; below it two, for slots 0 to 9.
    // The cases 850 and 849 stand on either side of that limit.
    struct Case {
        int xplane_version;
        std::vector<std::string> next_pages;  // the page numbers " Next Page" shows, in turn
        std::string previous_from_first;
    } const cases[] = {
        {12100, {"2", "3", "4", "1"}, "4"},
        {850, {"2", "3", "4", "1"}, "4"},
        {849, {"2", "1"}, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xplane_version);
        Start(c.xplane_version);
        for (const std::string &page : c.next_pages) {
            Press(next_page_button);
            EXPECT_EQ(PageNumber(), page);
        }
        Press(previous_page_button);
        EXPECT_EQ(PageNumber(), c.previous_from_first);
        // multi_track_page counts from 0 while the field shows it from 1. On page "4" it is 3, so
        // row 1 carries slot 5 * 3 + 1 = 16.
        EXPECT_EQ(Descriptor(Row(1).number_caption), std::to_string(5 * multi_track_page + 1));
        // Each case needs a fresh start under its own version, so the run is ended here and the
        // page global put back to the first page, from which the next case counts.
        StopPlugin();
        started_ = false;
        multi_track_page = 0;
    }
}

TEST_F(MultiTrackPanelTest, RowStopSelectsItsSlotAndShowsItInTheControlPanel) {
    Start();
    Load(7, 120);
    // Slot 7 is row 2 of the second page, 5 * 1 + 2. Its values are all different, so a field
    // filled from the wrong member or the wrong slot shows up below.
    slots[7].frame_position = slots[7].record_index = 40;
    slots[7].mark_in = 3;
    slots[7].mark_out = 90;
    playing = 1;
    Press(next_page_button);
    PressRow(2, kRowStop);
    EXPECT_EQ(selected_slot, 7);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(SlotSelection(), 7);
    EXPECT_EQ(PanelText(kSlotLabel), "Aircraft 7");
    EXPECT_EQ(PanelText(kFrameField), "40");
    EXPECT_EQ(PanelText(kMarkInField), "3");
    EXPECT_EQ(PanelText(kMarkOutField), "90");
    EXPECT_EQ(PanelText(kFileCaption), "track7.vld (Glider.acf)");
    EXPECT_EQ(Descriptor(Row(2).caption), "track7.vld (Glider.acf)");
    EXPECT_EQ(Descriptor(Row(2).mark_in_field), "3");
    // Frame 40 of 120 is 33.3 percent, shown as 33 in both progress bars.
    EXPECT_EQ(Property(control_panel[kProgressBar], xpProperty_ProgressPosition), 33);
    EXPECT_EQ(Property(Row(2).progress_bar, xpProperty_ProgressPosition), 33);
    EXPECT_EQ(PanelState(kLoadedBox), 1);
    EXPECT_TRUE(root_.log().find("Stop Button Clicked\n") != std::string::npos);
}

TEST_F(MultiTrackPanelTest, RowButtonsDriveTheirSlot) {
    Start();
    Load(3, 100, 2);
    Load(8, 100, 2);
    // The cases build on each other, so their order matters. Slot 3 goes to its end at 99 and back
    // by 25 to 74; slot 8 goes to 1 and on by 25 to 26. The two play cases come last and expect
    // those positions unchanged, because no simulated time passes after the press.
    struct Case {
        const char *name;
        int page, row;
        RowTransport button;
        // The position and the record placed can differ by one: the beginning button leaves
        // position 1 but places record 0, and the skip forward from there gives position 26 with
        // record 25.
        int32_t position;  // of the row's slot afterwards
        int32_t playing, stop_requested, forward;
        int record;  // on which a positioning button placed the slot's aircraft; -1 for none
    } const cases[] = {
        {"end", 0, 3, kRowEnd, 99, 0, 1, 1, 99},
        {"skip back", 0, 3, kRowSkipBack, 74, 0, 1, 0, 74},
        {"beginning", 1, 3, kRowBeginning, 1, 0, 1, 0, 0},
        {"skip forward", 1, 3, kRowSkipForward, 26, 0, 1, 1, 25},
        {"reverse play", 1, 3, kRowReverse, 26, 1, 0, 0, -1},
        {"forward play", 0, 3, kRowForward, 74, 1, 0, 1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TurnTo(c.page);
        // Page 1, row 3 is slot 5 * 1 + 3 = 8.
        const int32_t slot = 5 * c.page + c.row;
        PressRow(c.row, c.button);
        EXPECT_EQ(selected_slot, slot);
        EXPECT_EQ(SlotSelection(), slot);
        EXPECT_EQ(slots[slot].frame_position, c.position);
        EXPECT_EQ(PanelText(kFrameField), std::to_string(c.position));
        EXPECT_EQ(playing, c.playing);
        EXPECT_EQ(stop_requested, c.stop_requested);
        EXPECT_EQ(forward, c.forward);
        if (c.record >= 0) {
            EXPECT_DOUBLE_EQ(Multiplayer(slot, "x"), NumberedRecord(c.record).local_x);
        }
    }
}

TEST_F(MultiTrackPanelTest, ForwardPlayOfRowZeroOnTheFirstPagePlaysEverySlot) {
    Start();
    // The two tracks lie on different pages, so both moving shows that row 0 plays more than the
    // slots in view.
    Load(2, 200);
    Load(6, 200);
    PressRow(0, kRowForward);
    EXPECT_EQ(selected_slot, 0);
    EXPECT_EQ(SlotSelection(), 0);
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(RowEnabled(0));
    RunSeconds(1.5);
    EXPECT_GT(slots[2].frame_position, 1);
    EXPECT_GT(slots[6].frame_position, 1);
}

TEST_F(MultiTrackPanelTest, PositioningButtonsOfRowZeroPlaceEachAircraftOnItsOwnFrame) {
    Start();
    Load(2, 200, 2);
    Load(6, 120, 2);
    struct Case {
        const char *name;
        RowTransport button;
        int32_t start2, start6;
    } const cases[] = {
        {"skip forward", kRowSkipForward, 10, 50},
        {"skip back", kRowSkipBack, 60, 90},
        {"end", kRowEnd, 10, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        slots[2].frame_position = slots[2].record_index = c.start2;
        slots[6].frame_position = slots[6].record_index = c.start6;
        PressRow(0, c.button);
        // If both slots stood on the same record, the checks below could not tell a shared frame
        // from separate ones. The differing start frames and track lengths keep them apart.
        ASSERT_NE(slots[2].record_index, slots[6].record_index);
        EXPECT_DOUBLE_EQ(Multiplayer(2, "x"), NumberedRecord(slots[2].record_index).local_x);
        EXPECT_DOUBLE_EQ(Multiplayer(6, "x"), NumberedRecord(slots[6].record_index).local_x);
    }
}

TEST_F(MultiTrackPanelTest, CheckBoxesSetTheirSlotsFlagsAndTheControlPanels) {
    Start();
    Load(4, 50);
    Tick(Row(4).loop_box, 1);
    EXPECT_EQ(slots[4].loop, 1);
    EXPECT_EQ(selected_slot, 4);
    EXPECT_EQ(PanelState(kLoopBox), 1);
    EXPECT_EQ(SlotSelection(), 4);

    // Slot 4 is still selected from the loop tick, so unloading it must also empty the control
    // panel's caption and disable its buttons, besides those of the row.
    Tick(Row(4).loaded_box, 0);
    EXPECT_EQ(slots[4].loaded, 0);
    EXPECT_EQ(PanelState(kLoadedBox), 0);
    EXPECT_TRUE(RowDisabled(4));
    EXPECT_EQ(Property(control_panel[kBeginningButton], xpProperty_Enabled), 0);
    EXPECT_EQ(PanelText(kFileCaption), "");
}

// With no track read, a row's Stop neither selects its slot nor ends playing; Beginning does both,
// yet it too leaves out its log line.
TEST_F(MultiTrackPanelTest, WithNoTrackReadOnlyTheBeginningButtonActs) {
    Start();
    settings.AutoStart = 1;  // the no-data message goes to the log
    playing = 1;
    PressRow(3, kRowStop);
    EXPECT_EQ(selected_slot, 1);
    EXPECT_EQ(playing, 1);
    PressRow(2, kRowBeginning);
    EXPECT_EQ(selected_slot, 2);
    EXPECT_EQ(playing, 0);
    const std::string log = root_.log();
    EXPECT_NE(log.find("No Data File Loaded"), std::string::npos);
    EXPECT_EQ(log.find("Beginning Of File Button Clicked"), std::string::npos);
    // The settings are global, so the mode is switched off again before teardown and later tests.
    settings.AutoStart = 0;
}

// Slot 6 is row 1 of the second page, the only row enabled there. Row 0 of the first page stands
// for all slots, so it stays enabled although no track is loaded in slot 0.
TEST_F(MultiTrackPanelTest, PageRefreshDisablesRowsOfUnloadedSlotsButNeverRowZeroOfTheFirst) {
    Start();
    Load(6, 80);
    Press(next_page_button);
    EXPECT_TRUE(RowDisabled(0));
    EXPECT_TRUE(RowEnabled(1));
    EXPECT_EQ(Descriptor(Row(1).caption), "track6.vld (Glider.acf)");
    EXPECT_EQ(Property(Row(1).loaded_box, xpProperty_ButtonState), 1);
    for (int r = 2; r < 5; ++r) EXPECT_TRUE(RowDisabled(r)) << r;
    Press(previous_page_button);
    EXPECT_TRUE(RowEnabled(0));
    for (int r = 1; r < 5; ++r) EXPECT_TRUE(RowDisabled(r)) << r;
}

TEST_F(MultiTrackPanelTest, DisplaysOfASlotOffThePageLeaveTheRowsAlone) {
    Start();
    // The panel has to be visible, as a hidden one is not written to and the test would then prove
    // nothing about the rows.
    ShowByMenu("Multi Track Display Toggle");
    Load(2, 80);
    Load(7, 80);
    // Slot 7 lives in row 2 of the second page: the first page's row 2 shows slot 2.
    ClearSlot(7);
    RefreshWindows();
    EXPECT_TRUE(RowEnabled(2));
    EXPECT_EQ(Descriptor(Row(2).caption), "track2.vld (Glider.acf)");
    EXPECT_EQ(Property(Row(2).loaded_box, xpProperty_ButtonState), 1);
}

TEST_F(MultiTrackPanelTest, AHiddenPanelIsLeftAloneAndCatchesUpWhenShown) {
    Start();
    Load(2, 80);
    slots[2].frame_position = slots[2].record_index = 40;
    // Prepares slot 2's frame while the panel is hidden; the values have to wait in the slot until
    // the panel is shown.
    PrepareFrame(2);
    RefreshWindows();
    EXPECT_EQ(Descriptor(Row(2).frame_field), "0") << "hidden: not written";
    EXPECT_EQ(Descriptor(Row(2).caption), "");
    ShowByMenu("Multi Track Display Toggle");
    EXPECT_EQ(Descriptor(Row(2).frame_field), "40");
    EXPECT_EQ(Descriptor(Row(2).caption), "track2.vld (Glider.acf)");
    // Frame 40 of 80 is 50 percent.
    EXPECT_EQ(Property(Row(2).progress_bar, xpProperty_ProgressPosition), 50);
}

}  // namespace
