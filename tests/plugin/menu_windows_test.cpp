// The four windows through a run of the menu: "Run" shows the panel, the close box and "Quit"
// hide the windows, the toggles show them, the next build replaces a finished run's windows,
// and stopping the module leaves nothing of it on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_panel_scenario.h"
#include "host/menus.h"

namespace {

using namespace scenario;
using test_support::NumberedRecords;
using test_support::WriteTrackFile;

constexpr const char *kFlightDataTitle = "Volantra Data";

class MenuWindows : public PanelScenario {
protected:
    // The panel's close box, at the right end of its title bar.
    void ClickCloseBox() {
        const auto window = Widget(kPanelWindow);
        sim().click(window.right - 10, window.top - 9);
    }
    std::vector<std::string> VisibleTitles() const {
        std::vector<std::string> titles;
        for (const auto &root : VisibleRoots()) titles.push_back(root.descriptor);
        return titles;
    }
};

TEST_F(MenuWindows, RunBuildsTheFourWindowsInOrderAtTheirPlaces) {
    Start();
    ASSERT_TRUE(Pick("Run"));
    // Control panel, flight data window, multi-track panel, airport data window.
    const std::vector<std::vector<int>> expected = {
        {10, 600, 255, 160}, {260, 600, 490, 130}, {260, 550, 810, 270}, {500, 255, 900, 140}};
    std::vector<std::vector<int>> built;
    for (const auto &w : sim().widgetList())
        if (w.root) built.push_back({w.left, w.top, w.right, w.bottom});
    EXPECT_EQ(built, expected);
}

TEST_F(MenuWindows, CloseBoxHidesAllFourAndRunBringsBackOnlyThePanel) {
    Start();
    ASSERT_TRUE(Pick("Run"));
    Click(kFlightDataButton);
    Click(kMultiTrackButton);
    Click(kAirportDataButton);
    EXPECT_EQ(VisibleRoots().size(), 4u);
    // The panel stays in front of the windows it opens.
    EXPECT_EQ(sim().windows().back().left, 10);

    ClickCloseBox();
    EXPECT_TRUE(VisibleRoots().empty());

    ASSERT_TRUE(Pick("Run"));
    EXPECT_EQ(VisibleTitles(), std::vector<std::string>{kPanelTitle});
    EXPECT_EQ(RootsTitled(kFlightDataTitle), 1);  // shown again, not built again
    // The shown flags were cleared: one press shows the window again.
    Click(kFlightDataButton);
    EXPECT_EQ(VisibleRoots().size(), 2u);
}

TEST_F(MenuWindows, TogglesShowAndHideTheirWindows) {
    Start();
    ASSERT_TRUE(Pick("Run"));
    ASSERT_TRUE(Pick("Flight Data Display Toggle"));
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{kPanelTitle, kFlightDataTitle}));
    ASSERT_TRUE(Pick("Flight Data Display Toggle"));
    EXPECT_EQ(VisibleTitles(), std::vector<std::string>{kPanelTitle});
    ASSERT_TRUE(Pick("Multi Track Display Toggle"));
    ASSERT_TRUE(Pick("Airport Data Display Toggle"));
    EXPECT_EQ(VisibleRoots().size(), 3u);
}

TEST_F(MenuWindows, QuitAndRunCyclesReplaceTheWindowsOfTheFinishedRun) {
    Start();
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Pick("Run"));
        EXPECT_EQ(VisibleTitles(), std::vector<std::string>{kPanelTitle});
        EXPECT_EQ(RootsTitled(kFlightDataTitle), 1);
        EXPECT_EQ(RootsTitled(kPanelTitle), 2);  // the panel and the multi-track panel
        ASSERT_TRUE(Pick("Quit"));
        EXPECT_TRUE(VisibleRoots().empty());
        // Until the next build the toggles still show the finished run's windows.
        ASSERT_TRUE(Pick("Flight Data Display Toggle"));
        EXPECT_EQ(VisibleTitles(), std::vector<std::string>{kFlightDataTitle});
        ASSERT_TRUE(Pick("Flight Data Display Toggle"));
    }
}

TEST_F(MenuWindows, QuitClosesAnOpenFileDialogAndMessageBox) {
    WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(50));
    Start();
    ASSERT_TRUE(Pick("Run"));
    Click(kDownArrow);
    Click(kStopButton);  // no track read yet: the message box
    ASSERT_NE(sim().findWidget("No Data File Loaded"), nullptr);
    Click(kUpArrow);
    Click(kLoadFileButton);
    ASSERT_NE(sim().findWidget(" OK"), nullptr);

    ASSERT_TRUE(Pick("Quit"));
    EXPECT_TRUE(VisibleRoots().empty());
    EXPECT_EQ(sim().findWidget("No Data File Loaded"), nullptr);
    EXPECT_EQ(sim().findWidget(" OK"), nullptr);
    sim().runSeconds(2.0);
    EXPECT_EQ(sim().dataref("sim/multiplayer/position/plane1_x"), 0.0);  // nothing was loaded
}

TEST_F(MenuWindows, StopLeavesNoWindowOfTheModuleBehind) {
    struct Case {
        const char *name;
        bool quit_first;
    } const cases[] = {{"running", false}, {"after Quit", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(50));
        Start();
        ASSERT_TRUE(Pick("Run"));
        ASSERT_TRUE(Pick("Quit"));
        ASSERT_TRUE(Pick("Run"));  // the first run's windows are gone; these stay
        if (c.quit_first) {
            ASSERT_TRUE(Pick("Quit"));
        } else {
            Click(kLoadFileButton);
            Click(kSlotSelector);  // brings the panel back in front of the dialog
            Click(kSlotSelector);  // a popup menu open as well
            ASSERT_EQ(OpenMenus(), 1);
        }
        sim().stop();
        EXPECT_TRUE(sim().widgetList().empty());
        EXPECT_TRUE(sim().windows().empty());
        sim_.reset();
    }
}

}  // namespace
