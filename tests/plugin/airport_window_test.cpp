// The airport data window: its three lines, and what they show of the last set and the search.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "host/menus.h"
#include "run_windows_fixture.h"
#include "sets/airports.h"
#include "ui/airport_window.h"

namespace {

using namespace run_windows;

// Each test starts the plug-in through the base fixture, changes a setting or reads a set, then
// calls ShowAirportData to refill the window before its text is read back.
class AirportWindowTest : public RunWindowsTest {
protected:
    // The settings are global and outlive a test, so automatic loading is switched off here even
    // when an assertion ended the test early.
    void TearDown() override {
        settings.AutoLoadSet = 0;
        RunWindowsTest::TearDown();
    }
    // Labels sit at the even indexes from 2 and their values right after them, hence 3, 5 and 7;
    // at() throws if the window has fewer widgets.
    static std::vector<std::string> Lines() {
        const auto widgets = WindowWidgets(airport_data_window);
        return {widgets.at(3).descriptor, widgets.at(5).descriptor, widgets.at(7).descriptor};
    }
    // Writes a full table of kSetEntryCount value-initialised entries, enough for LoadSetFile to
    // return 1 without any track file.
    void WriteSet(const std::string &name) const {
        std::vector<SetEntry> entries(kSetEntryCount);
        std::ofstream(root_.pluginFolder() / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(entries.data()), sizeof(SetEntry) * entries.size());
    }
};

TEST_F(AirportWindowTest, RunBuildsTheThreeLinesHidden) {
    Start();
    const auto widgets = WindowWidgets(airport_data_window);
    // Stops the test here on a wrong count, since the loop below indexes up to widgets[7].
    ASSERT_EQ(widgets.size(), 8u);
    EXPECT_EQ(widgets[0].descriptor, "Volantra Airport Data");
    EXPECT_EQ(std::vector<int>({widgets[0].left, widgets[0].top, widgets[0].right, widgets[0].bottom}),
              std::vector<int>({500, 255, 900, 140}));
    EXPECT_FALSE(widgets[0].visible);
    const char *labels[] = {"Last Loaded Set", "Nearest Valid Airport ID", "Nearest Valid Airport Name"};
    // Rows step down by 15 but are 22 high, so neighbours overlap: the tops are 215, 200 and 185,
    // the bottoms 193, 178 and 163.
    for (int i = 0; i < 3; ++i) {
        const auto &label = widgets[2 + 2 * i];
        const auto &value = widgets[3 + 2 * i];
        EXPECT_EQ(label.descriptor, labels[i]);
        EXPECT_EQ(std::vector<int>({label.left, label.top, label.right, label.bottom}),
                  std::vector<int>({520, 215 - 15 * i, 670, 193 - 15 * i}));
        EXPECT_EQ(value.widgetClass, xpWidgetClass_TextField);
        EXPECT_EQ(std::vector<int>({value.left, value.top, value.right, value.bottom}),
                  std::vector<int>({680, 215 - 15 * i, 880, 193 - 15 * i}));
    }
    EXPECT_TRUE(xpsim::menus::items({"Plugins", "Volantra"}).at(3).enabled);
}

TEST_F(AirportWindowTest, AirportLinesFollowTheSearchOnlyWhileAutoLoadIsOn) {
    Start();
    ShowAirportData();
    EXPECT_EQ(Lines(), std::vector<std::string>({"", "N/A", "N/A"}));  // no set read yet

    settings.AutoLoadSet = 1;
    FindNearestAirport();  // no airport has a set
    ShowAirportData();
    EXPECT_EQ(Lines(), std::vector<std::string>({"", "Not Found", "Out Of Range"}));

    // No new search runs here: the setting alone turns both airport lines back to N/A.
    settings.AutoLoadSet = 0;
    ShowAirportData();
    EXPECT_EQ(Lines(), std::vector<std::string>({"", "N/A", "N/A"}));
}

TEST_F(AirportWindowTest, FirstLineShowsTheSetLastReadCutToTheField) {
    Start();
    WriteSet("KSFO.vls");
    ASSERT_EQ(LoadSetFile((root_.pluginFolder() / "KSFO.vls").c_str()), 1);
    ShowAirportData();
    EXPECT_EQ(Lines()[0], "KSFO.vls");

    // 94 characters in all, so the 79 expected below are all 'n' and the extension is cut off.
    const std::string long_name = std::string(90, 'n') + ".vls";
    WriteSet(long_name);
    ASSERT_EQ(LoadSetFile((root_.pluginFolder() / long_name).c_str()), 1);
    ShowAirportData();
    EXPECT_EQ(Lines()[0], long_name.substr(0, 79));
}

}  // namespace
