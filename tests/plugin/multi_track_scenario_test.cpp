// The multi-track panel of the loaded module, driven with the mouse: paging, and row controls
// that select their slot, drive it and show it in the control panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows_scenario.h"

namespace {

using namespace windows_scenario;

// Works from outside the module: input goes in as mouse clicks, and results are read from widgets,
// datarefs and the log, not from the plugin's globals.
class MultiTrackScenario : public WindowsScenario {
protected:
    // Reads the aircraft's x from the simulator's multiplayer datarefs, so a change in it means
    // that the slot's aircraft was really moved.
    double PlaneX(int slot) const {
        return sim_->dataref("sim/multiplayer/position/plane" + std::to_string(slot) + "_x");
    }
    // The panel opens behind the control panel, which the button raises: a first click on the
    // panel's title bar brings it to the front, as it takes a user.
    void OpenPanel() {
        Click(kMultiTrackButton);
        const auto panel = MultiTrackPanel().at(0);
        ASSERT_TRUE(panel.visible);
        // Aims at the middle of the title bar, 8 below the window's top, clear of the row
        // controls.
        sim().click((panel.left + panel.right) / 2, panel.top - 8);
    }
};

TEST_F(MultiTrackScenario, NextAndPreviousPageWrapOverThePagesOfTheVersion) {
    struct Case {
        int xplane_version;
        std::vector<std::string> next_pages;
        std::string previous_from_first;
    } const cases[] = {
        {12100, {"2", "3", "4", "1"}, "4"},
        {850, {"2", "3", "4", "1"}, "4"},
        {849, {"2", "1"}, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xplane_version);
        // The previous case's simulator has to be gone before Start builds one for the next
        // version.
        sim_.reset();
        Start(c.xplane_version);
        ASSERT_TRUE(Pick("Run"));
        OpenPanel();
        EXPECT_EQ(PageNumber(), "1");
        for (const std::string &page : c.next_pages) {
            ClickOn(Paging(kNextPage));
            EXPECT_EQ(PageNumber(), page);
        }
        ClickOn(Paging(kPreviousPage));
        EXPECT_EQ(PageNumber(), c.previous_from_first);
        // The field counts pages from 1. Page "4" starts at slot 5 * 3 = 15 and ends with 19 in
        // row 4; page "2" covers 5 to 9.
        const int first_slot = 5 * (std::stoi(c.previous_from_first) - 1);
        EXPECT_EQ(RowWidgetInfo(0, kRowNumber).descriptor, std::to_string(first_slot));
        EXPECT_EQ(RowWidgetInfo(4, kRowNumber).descriptor, std::to_string(first_slot + 4));
    }
}

TEST_F(MultiTrackScenario, RowControlsSelectTheirSlotDriveItAndShowItInTheControlPanel) {
    // The two tracks sit in the same row of different pages, slots 2 and 7, so a control that
    // ignored the page would act on the wrong aircraft.
    WriteSet("traffic.vls", {{2, "first.vld", 400, 3}, {7, "second.vld", 400, 3}});
    Start(12100, "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n");
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    OpenPanel();
    ClickOn(Paging(kNextPage));  // slots 5 to 9; slot 7 in row 2
    EXPECT_EQ(RowWidgetInfo(2, kRowCaption).descriptor, "second.vld (Glider.acf)");

    ClickRow(2, kRowForward);
    EXPECT_EQ(Property(kSlotSelector, PopupSelection), 7);
    EXPECT_EQ(Text(kSlotLabel), "Aircraft 7");
    EXPECT_EQ(Text(kFileCaption), "second.vld (Glider.acf)");
    // Both positions are taken after the press and before time runs, so the comparison covers just
    // the two seconds of play.
    const double slot2_before = PlaneX(2);
    const double slot7_before = PlaneX(7);
    sim().runSeconds(2.0);
    EXPECT_NE(PlaneX(7), slot7_before) << "slot 7 plays";
    EXPECT_EQ(PlaneX(2), slot2_before) << "only the selected slot plays";

    ClickRow(2, kRowStop);
    // The frame where play stops depends on timing, so the text is read from the row and serves as
    // the expected value for the control panel and, further down, for the mark.
    const std::string stopped_at = RowWidgetInfo(2, kRowFrameField).descriptor;
    EXPECT_GT(std::stoi(stopped_at), 1);
    EXPECT_EQ(Text(kFrameField), stopped_at);
    const double slot7_stopped = PlaneX(7);
    sim().runSeconds(1.0);
    EXPECT_EQ(PlaneX(7), slot7_stopped);

    ClickRow(2, kRowMarkIn);
    EXPECT_EQ(RowWidgetInfo(2, kRowMarkInField).descriptor, stopped_at);
    EXPECT_EQ(Text(kMarkInField), stopped_at);

    ClickRow(2, kRowEnd);
    // Time runs on before the fields are read, so 399, the last position of a 400-record track,
    // must also hold and not just appear once.
    sim().runSeconds(0.5);
    EXPECT_EQ(RowWidgetInfo(2, kRowFrameField).descriptor, "399");
    EXPECT_EQ(Text(kFrameField), "399");
    EXPECT_EQ(XPGetWidgetProperty(RowWidgetInfo(2, kRowProgress).id, xpProperty_ProgressPosition, nullptr), 100);

    ClickRow(2, kRowBeginning);
    sim().runSeconds(0.5);
    EXPECT_EQ(Text(kFrameField), "1");

    // The loop box of row 2 ticks the control panel's, for slot 7.
    ClickRow(2, kRowLoopBox);
    EXPECT_EQ(Property(kLoopBox, xpProperty_ButtonState), 1);
    EXPECT_EQ(Property(kSlotSelector, PopupSelection), 7);

    // Row 0 of the first page stands for all slots.
    ClickOn(Paging(kPreviousPage));
    ClickRow(0, kRowForward);
    EXPECT_EQ(Property(kSlotSelector, PopupSelection), 0);
    EXPECT_EQ(Text(kSlotLabel), "All Aircraft");
    EXPECT_EQ(Text(kFileCaption), "traffic.vls");
    sim().runSeconds(1.0);
    // Slot 2 stood still while slot 7 was driven, so its first value still serves to show that it
    // now moves.
    EXPECT_NE(PlaneX(2), slot2_before);
    EXPECT_TRUE(Logged("Forward Play Button Clicked"));
    EXPECT_TRUE(Logged("End Of File Button Clicked"));
}

TEST_F(MultiTrackScenario, RowsOfEmptySlotsAreDisabledAfterATurnOfThePage) {
    // Slot 6 is row 1 of the second page, 5 * 1 + 1, so that row alone may be enabled there.
    WriteSet("traffic.vls", {{6, "only.vld", 100, 3}});
    Start();
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    OpenPanel();
    ClickOn(Paging(kNextPage));
    // Takes the forward button as the sign for the whole row. The widget is looked up at each
    // call, so the result follows a turn of the page.
    const auto enabled = [this](int row) {
        return XPGetWidgetProperty(RowWidgetInfo(row, kRowForward).id, xpProperty_Enabled, nullptr) != 0;
    };
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(enabled(1));
    EXPECT_FALSE(enabled(2));

    // A disabled row's button does nothing.
    ClickRow(2, kRowForward);
    // Row 2 of this page is slot 7, which the selector would show if the click had got through.
    EXPECT_NE(Property(kSlotSelector, PopupSelection), 7);

    ClickOn(Paging(kPreviousPage));
    EXPECT_TRUE(enabled(0)) << "row 0 of the first page is all slots";
    EXPECT_FALSE(enabled(1));
}

}  // namespace
