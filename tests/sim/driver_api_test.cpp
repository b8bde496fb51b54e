// The driver API acting as a user on the test module: menus, clicks, typing, windows, frames.
#include <XPStandardWidgets.h>
#include <gtest/gtest.h>

#include "driver/simulator.h"
#include "driver_test_root.h"

namespace xpsim {
namespace {

using testing::TestRoot;

// Plays a user against a simulator running inside the test process with the fixture module loaded.
// An action goes in through the simulator, the module reacts, and the test reads the outcome back
// from widget captions, window geometry, datarefs or the module's log. The fixture builds a fresh
// simulator for each test, so the frame number and the press count start from zero.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The module has to be in the plug-in folder before the simulator is built: the plug-in
        // count is checked straight after construction, with no loading step in between.
        root_.install("Test", "Test");
        HostConfig config;
        config.root = root_.root();
        simulator_ = std::make_unique<Simulator>(config, false);
        ASSERT_EQ(simulator_->plugins().size(), 1u);
    }

    // The answer points into widgets_, which the next call replaces, so use it before calling
    // again. When several widgets share the class the first in the list wins, and null means there
    // is none.
    const widgets::WidgetInfo *widgetOfClass(int widgetClass) {
        widgets_ = simulator_->widgetList();
        for (const widgets::WidgetInfo &widget : widgets_)
            if (widget.widgetClass == widgetClass) return &widget;
        return nullptr;
    }

    // Declared before the simulator and so destroyed after it: the folder with the module and the
    // log outlives the simulator using it.
    TestRoot root_;
    std::unique_ptr<Simulator> simulator_;
    std::vector<widgets::WidgetInfo> widgets_;
};

TEST_F(DriverTest, RunsWholeFramesOfTheFixedStep) {
    simulator_->runFrames(3);
    EXPECT_EQ(frameNumber(), 3);
    // One second at 60 frames a second adds 60 frames to the 3 already run.
    simulator_->runSeconds(1.0);
    EXPECT_EQ(frameNumber(), 63);
    simulator_->runSeconds(0.01);  // less than a frame still reaches past the time asked
    EXPECT_EQ(frameNumber(), 64);
}

TEST_F(DriverTest, ClickingACaptionPressesTheButtonUnderIt) {
    EXPECT_TRUE(simulator_->clickCaption(" Press Me"));
    EXPECT_TRUE(simulator_->findWidget("Presses: 1"));
    EXPECT_TRUE(simulator_->clickCaption(" Press Me"));
    EXPECT_TRUE(simulator_->findWidget("Presses: 2"));
    EXPECT_FALSE(simulator_->clickCaption(" Nowhere"));
    EXPECT_NE(root_.log().find("Test Module: button pressed 2\n"), std::string::npos);
}

TEST_F(DriverTest, APressReleasedOutsideTheButtonPressesNothing) {
    int x, y;
    ASSERT_TRUE(simulator_->captionCentre(" Press Me", x, y));
    EXPECT_EQ(x, 170);
    EXPECT_EQ(y, 549);
    simulator_->mouseDown(x, y);
    simulator_->runFrames(2);
    // The drag ends at x = 320, off the button but still within the window, which spans 100 to
    // 400. Being over the same window must not be enough to count as a press.
    simulator_->mouseDrag(x + 150, y);
    simulator_->mouseUp(x + 150, y);
    simulator_->runFrames(1);
    EXPECT_TRUE(simulator_->findWidget("Presses: 0"));
}

TEST_F(DriverTest, MenuItemsHideAndShowTheWindow) {
    EXPECT_TRUE(simulator_->pickMenu({"Plugins", "Test Module", "Hide Window"}));
    // The lookup by caption passes over hidden widgets, so a failed find shows that the window is
    // hidden.
    EXPECT_FALSE(simulator_->findWidget(" Press Me"));
    EXPECT_FALSE(simulator_->clickCaption(" Press Me"));
    EXPECT_TRUE(simulator_->pickMenu({"Plugins", "Test Module", "Show Window"}));
    EXPECT_TRUE(simulator_->findWidget(" Press Me"));
    EXPECT_FALSE(simulator_->pickMenu({"Plugins", "Test Module", "No Such Item"}));
    EXPECT_FALSE(simulator_->pickMenu({"Plugins", "Test Module"}));  // a submenu
}

TEST_F(DriverTest, ListsTheWindowAndItsWidgets) {
    const std::vector<display::WindowInfo> windows = simulator_->windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].left, 100);
    EXPECT_EQ(windows[0].top, 600);
    EXPECT_EQ(windows[0].right, 400);
    EXPECT_EQ(windows[0].bottom, 400);
    EXPECT_TRUE(windows[0].visible);
    const std::vector<widgets::WidgetInfo> widgets = simulator_->widgetList();
    ASSERT_EQ(widgets.size(), 4u);
    EXPECT_EQ(widgets[0].widgetClass, xpWidgetClass_MainWindow);
    EXPECT_TRUE(widgets[0].root);
    EXPECT_EQ(widgets[1].descriptor, " Press Me");
    EXPECT_EQ(widgets[1].parent, widgets[0].id);
}

TEST_F(DriverTest, TypedTextReachesTheFocusedTextField) {
    const widgets::WidgetInfo *field = widgetOfClass(xpWidgetClass_TextField);
    ASSERT_TRUE(field);
    // The click in the middle gives the field the keyboard focus, which the typed characters need
    // to reach it.
    simulator_->click((field->left + field->right) / 2, (field->top + field->bottom) / 2);
    simulator_->typeText("Ab 1.x");
    EXPECT_EQ(widgetOfClass(xpWidgetClass_TextField)->descriptor, "Ab 1.x");
    simulator_->pressKey(XPLM_KEY_DELETE, static_cast<char>(XPLM_VK_BACK));
    EXPECT_EQ(widgetOfClass(xpWidgetClass_TextField)->descriptor, "Ab 1.");
    EXPECT_NE(root_.log().find("Test Module: text \"Ab 1.\"\n"), std::string::npos) << root_.log();
}

TEST_F(DriverTest, SetsAndReadsDatarefs) {
    simulator_->setDataref("sim/multiplayer/position/plane3_gear_deploy", 0.25, 2);
    EXPECT_FLOAT_EQ(simulator_->dataref("sim/multiplayer/position/plane3_gear_deploy", 2), 0.25);
    // An unknown dataref reads as 0.0 and raises no error, so a zero answer does not prove that
    // the name exists.
    EXPECT_EQ(simulator_->dataref("sim/no/such/dataref"), 0.0);
}

}  // namespace
}  // namespace xpsim
