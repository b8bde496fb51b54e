// What the multi-track panel looks like with a page of playing tracks.
#include <gtest/gtest.h>

#include "windows_scenario.h"

namespace {

using namespace windows_scenario;

// The fixture brings the simulator, the windows and the screenshot helpers, so the test below is a
// plain walk through menus and clicks.
class MultiTrackScreenshot : public WindowsScenario {};

TEST_F(MultiTrackScreenshot, RowsOfThePageAreLegible) {
    // Slot 3 is left out of the set, which puts an empty row between filled ones for the last row
    // check.
    WriteSet("traffic.vls", {{1, "circuit.vld", 900, 3}, {2, "arrival.vld", 600, 3}, {4, "taxi.vld", 300, 3}});
    StartRendering();
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    Click(kMultiTrackButton);
    const auto panel = MultiTrackPanel().at(0);
    // Screen y grows upwards, so top - 8 lies just inside the panel's upper edge.
    sim().click((panel.left + panel.right) / 2, panel.top - 8);  // to the front
    ClickRow(0, kRowForward);
    sim().runSeconds(3.0);

    const auto image = Screenshot("multi_track_panel.png");
    for (int row : {1, 2, 4}) {
        EXPECT_GT(TextPixels(image, RowWidgetInfo(row, kRowCaption)), 20) << row;
        EXPECT_GT(TextPixels(image, RowWidgetInfo(row, kRowFrameField)), 5) << row;
        EXPECT_GT(XPGetWidgetProperty(RowWidgetInfo(row, kRowProgress).id, xpProperty_ProgressPosition, nullptr), 0);
    }
    EXPECT_EQ(TextPixels(image, RowWidgetInfo(3, kRowCaption)), 0) << "slot 3 holds no track";
    EXPECT_GT(TextPixels(image, Paging(kNextPage)), 10);
}

}  // namespace
