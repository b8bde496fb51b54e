/*
 * Drives the plugin's message box through a simulated widget tree and checks its layout, its
 * answers and its switch to the log in the automatic modes. ShowMessageBox builds the box and
 * keeps its root in message_box_window. A press on a button only stores a number in
 * message_box_answer, and a later CloseAnsweredMessageBox destroys the box and resets both
 * globals. Settings and globals are shared with the plugin code, so the fixture sets the modes
 * before each test and removes a leftover box after it.
 */
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include "file_test_support.h"
#include "ui/message_box.h"
#include "widgets/widget_tree.h"

namespace {

using namespace file_test_support;

class MessageBoxTest : public PluginFilesTest {
protected:
    void SetUp() override {
        PluginFilesTest::SetUp();
        // Both automatic modes must be off, since with either one on ShowMessageBox builds no
        // widgets.
        settings.AutoStart = 0;
        settings.AutoLoadSet = 0;
    }
    void TearDown() override {
        // A box still waiting would survive the close step, so an answer is planted first; this
        // has to happen before the base fixture is torn down.
        message_box_answer = 1;
        CloseAnsweredMessageBox();
        PluginFilesTest::TearDown();
    }
    static std::vector<xpsim::widgets::WidgetInfo> Widgets() { return xpsim::widgets::all(); }
    // Finds the button by its exact caption, leading space included, and sends the press up the
    // parent chain, so a handler on the box's root window receives it with the button as first
    // parameter.
    static void Press(const char *caption) {
        const XPWidgetID button = xpsim::widgets::findByDescriptor(caption);
        ASSERT_NE(button, nullptr) << caption;
        XPSendMessageToWidget(button, xpMsg_PushButtonPressed, xpMode_UpChain, reinterpret_cast<intptr_t>(button), 0);
    }
};

TEST_F(MessageBoxTest, BoxIsBuiltAsLaidOut) {
    ShowMessageBox("Volantra Plugin Error", "No Data File Loaded", "");
    const auto widgets = Widgets();
    ASSERT_EQ(widgets.size(), 5u);
    const struct {
        int widget_class;
        const char *descriptor;
        int left, top, right, bottom;
    } expected[] = {
        {xpWidgetClass_MainWindow, "Volantra Plugin Error", 300, 550, 550, 450},
        {xpWidgetClass_Caption, "No Data File Loaded", 320, 530, 420, 508},
        {xpWidgetClass_Caption, "", 320, 510, 420, 488},
        {xpWidgetClass_Button, " OK", 320, 480, 360, 458},
        {xpWidgetClass_Button, " Cancel", 370, 480, 410, 458},
    };
    for (size_t i = 0; i < 5; ++i) {
        const auto &w = widgets[i];
        EXPECT_EQ(w.widgetClass, expected[i].widget_class) << i;
        EXPECT_EQ(w.descriptor, expected[i].descriptor) << i;
        EXPECT_EQ(w.left, expected[i].left) << i;
        EXPECT_EQ(w.top, expected[i].top) << i;
        EXPECT_EQ(w.right, expected[i].right) << i;
        EXPECT_EQ(w.bottom, expected[i].bottom) << i;
        EXPECT_TRUE(w.visible) << i;
        EXPECT_EQ(w.root, i == 0) << i;
        // Widget 0 is the root window; the other four must be its direct children.
        if (i > 0) {
            EXPECT_EQ(w.parent, widgets[0].id) << i;
        }
    }
    EXPECT_EQ(message_box_window, widgets[0].id);
    EXPECT_EQ(XPGetWidgetProperty(widgets[3].id, xpProperty_ButtonType, nullptr), xpPushButton);
    EXPECT_EQ(XPGetWidgetProperty(widgets[0].id, xpProperty_MainWindowHasCloseBoxes, nullptr), 0);
}

TEST_F(MessageBoxTest, ButtonsOnlyRecordTheAnswerAndTheCloseStepDestroysTheBox) {
    ShowMessageBox("Volantra Plugin Info", "one", "two");
    // The answer is still 0 here, so the close step must leave the box alone.
    CloseAnsweredMessageBox();
    EXPECT_EQ(Widgets().size(), 5u) << "a waiting box stays";

    Press(" OK");
    EXPECT_EQ(message_box_answer, 2);
    Press(" Cancel");
    EXPECT_EQ(message_box_answer, 1) << "the last press counts";
    EXPECT_EQ(Widgets().size(), 5u) << "not closed inside its own callback";

    CloseAnsweredMessageBox();
    EXPECT_TRUE(Widgets().empty());
    EXPECT_EQ(message_box_window, nullptr);
    EXPECT_EQ(message_box_answer, 0);
}

TEST_F(MessageBoxTest, NewMessageReplacesTheBoxOnScreen) {
    ShowMessageBox("Volantra Plugin Error", "first", "");
    Press(" OK");
    ShowMessageBox("Volantra Plugin Error", "second", "");
    const auto widgets = Widgets();
    ASSERT_EQ(widgets.size(), 5u);
    EXPECT_EQ(widgets[1].descriptor, "second");
    // The OK pressed on the first box had stored 2. Were it kept, the next close step would
    // destroy the second box unread.
    EXPECT_EQ(message_box_answer, 0);
    CloseAnsweredMessageBox();
    EXPECT_EQ(Widgets().size(), 5u);
}

TEST_F(MessageBoxTest, AutomaticModesWriteTheMessageToTheLogInstead) {
    // Either mode alone suppresses the box, but the text is logged only from level 2 up: levels 2
    // and 3 write it, 1 and 0 do not.
    const struct {
        int32_t auto_start, auto_load, logging_level;
        bool logged;
    } cases[] = {{1, 0, 2, true}, {0, 1, 3, true}, {1, 1, 1, false}, {1, 0, 0, false}};
    for (const auto &c : cases) {
        settings.AutoStart = c.auto_start;
        settings.AutoLoadSet = c.auto_load;
        settings.DebugLoggingLevel = c.logging_level;
        StartLog();
        ShowMessageBox("Volantra Plugin Error", "Aircraft Not Found", "Check Log file for details");
        EXPECT_TRUE(Widgets().empty());
        EXPECT_EQ(log() == Notification("Volantra Plugin Error", "Aircraft Not Found", "Check Log file for details") + "\n",
                  c.logged);
    }
}

}  // namespace
