// The popup button on the stand-in's widget library, driven with the mouse.
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <string>

#include "widgets/widget_tree.h"
#include "widgets/popup_button.h"
#include "widgets_fixture.h"

namespace {

// Ten items where each digit is its own index. Digit n starts at character 2n + 2, after "All;"
// and two characters for each digit before it, and the whole text is 22 characters long.
const char *const kSlotList = "All;1;2;3;4;5;6;7;8;9;";

// The button's top-left corner, where the current item's corner lands in the menu.
constexpr int kLeft = 300, kTop = 400;

class PopupButtonTest : public WidgetHost {
protected:
    // The selection is set through the property after creation, the same way a running program
    // would change it.
    XPWidgetID MakeButton(const char *items, int selection) {
        XPWidgetID button = CreatePopupButton(kLeft, kTop, kLeft + 50, kTop - 22, 1, items, window);
        XPSetWidgetProperty(button, PopupSelection, selection);
        return button;
    }
    // Presses and releases at the middle of the 50 by 22 button.
    static void OpenMenu() { Click(kLeft + 25, kTop - 11); }
    // Centre of item i of a menu of 12-pixel items opened on selection s.
    static int ItemY(int i, int s) { return kTop + 12 * s - 12 * i - 6; }
    // Cuts the shown item out of the descriptor by the button's own offset and length. An offset
    // equal to the text's length is still valid for substr and gives an empty string.
    static std::string ShownText(XPWidgetID button) {
        char text[4096] = {};
        XPGetWidgetDescriptor(button, text, sizeof text - 1);
        const auto offset = XPGetWidgetProperty(button, PopupItemOffset, nullptr);
        const auto length = XPGetWidgetProperty(button, PopupItemLength, nullptr);
        return std::string(text).substr(offset, length);
    }
};

TEST_F(PopupButtonTest, LocatesTheCurrentItemInTheDescriptor) {
    XPWidgetID button = MakeButton(kSlotList, 0);
    struct Case {
        int selection;
        int offset, length;
    };
    // Item 3 starts at 2 * 3 + 2 = 8. A selection past the end gives the text's end, 22, with
    // length 0, and a negative one gives the first item.
    const Case cases[] = {{0, 0, 3}, {3, 8, 1}, {9, 20, 1}, {10, 22, 0}, {15, 22, 0}, {-1, 0, 3}};
    for (const Case &c : cases) {
        XPSetWidgetProperty(button, PopupSelection, c.selection);
        EXPECT_EQ(XPGetWidgetProperty(button, PopupItemOffset, nullptr), c.offset) << c.selection;
        EXPECT_EQ(XPGetWidgetProperty(button, PopupItemLength, nullptr), c.length) << c.selection;
    }
    XPSetWidgetProperty(button, PopupSelection, 2);
    // A new text must be measured again without the selection being set. Item 2 is now "On", which
    // ends with the text rather than at a semicolon.
    XPSetWidgetDescriptor(button, "None;(Off;On");
    EXPECT_EQ(ShownText(button), "On");
}

TEST_F(PopupButtonTest, ReleaseOverAnItemChoosesItAndClosesTheMenu) {
    XPWidgetID button = MakeButton(kSlotList, 3);
    EXPECT_EQ(ShownText(button), "3");
    OpenMenu();
    ASSERT_EQ(OpenMenuWindows(), 1);
    // The opening click ends at y 389, within item 3's span of 400 to 388, yet it must not count
    // as a choice.
    EXPECT_TRUE(messages().empty());

    // Item 5 of a menu opened on item 3 has its middle at 400 + 36 - 60 - 6 = 370.
    Click(kLeft + 10, ItemY(5, 3));
    EXPECT_EQ(XPGetWidgetProperty(button, PopupSelection, nullptr), 5);
    EXPECT_EQ(ShownText(button), "5");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].message, PopupItemChosen);
    EXPECT_EQ(messages()[0].param1, reinterpret_cast<intptr_t>(button));
    EXPECT_EQ(messages()[0].param2, 5);
    EXPECT_EQ(OpenMenuWindows(), 0);

    // The item already current is chosen again, and told again.
    OpenMenu();
    // The menu now opens on item 5, so that item lies over the button and its middle is at y 394.
    Click(kLeft + 10, ItemY(5, 5));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].param2, 5);
}

TEST_F(PopupButtonTest, ReleaseElsewhereClosesTheMenuWithoutAChoice) {
    // Items: "On" at 0 to -12, "-" to -14, "(Off" to -26, "Auto" to -38.
    struct Case {
        const char *name;
        int x, y;
    };
    // Selection 0 leaves the menu's top at the button's top, so the offsets apply directly. The
    // separator is just 2 pixels high, and -13 is its middle.
    const Case cases[] = {
        {"separator", kLeft + 10, kTop - 13},
        {"disabled item", kLeft + 10, kTop - 20},
        {"below the items", kLeft + 10, kTop - 50},
        {"right of the items", kLeft + 200, kTop - 5},
    };
    for (const Case &c : cases) {
        messages().clear();
        XPWidgetID button = MakeButton("On;-;(Off;Auto;", 0);
        OpenMenu();
        ASSERT_EQ(OpenMenuWindows(), 1) << c.name;
        Click(c.x, c.y);
        EXPECT_EQ(OpenMenuWindows(), 0) << c.name;
        EXPECT_TRUE(messages().empty()) << c.name;
        EXPECT_EQ(XPGetWidgetProperty(button, PopupSelection, nullptr), 0) << c.name;
        // Each case puts a button in the same place, so the old one must not be left to take the
        // next click.
        XPDestroyWidget(button, 1);
    }
}

TEST_F(PopupButtonTest, DisabledButtonOpensNoMenuUntilTheSelectionChanges) {
    XPWidgetID button = MakeButton(kSlotList, 3);
    XPSetWidgetProperty(button, xpProperty_Enabled, 0);
    OpenMenu();
    EXPECT_EQ(OpenMenuWindows(), 0);
    // Setting the selection enables the button again as a side effect, so code that wants it
    // disabled must clear the property afterwards.
    XPSetWidgetProperty(button, PopupSelection, 4);
    EXPECT_EQ(XPGetWidgetProperty(button, xpProperty_Enabled, nullptr), 1);
    OpenMenu();
    EXPECT_EQ(OpenMenuWindows(), 1);
}

TEST_F(PopupButtonTest, FirstPressInABackgroundWindowOnlyBringsItToTheFront) {
    XPWidgetID button = MakeButton(kSlotList, 3);
    // The other window takes the front without covering the button, so the click still reaches it.
    XPCreateWidget(600, 300, 800, 100, 1, "Other", 1, nullptr, xpWidgetClass_MainWindow);
    ASSERT_FALSE(XPIsWidgetInFront(button));
    OpenMenu();
    EXPECT_EQ(OpenMenuWindows(), 0);
    EXPECT_TRUE(XPIsWidgetInFront(button));
    OpenMenu();
    EXPECT_EQ(OpenMenuWindows(), 1);
}

TEST_F(PopupButtonTest, DestroyingTheButtonOrItsWindowClosesAnOpenMenu) {
    // The button goes first, because the second round needs the window still there to hold a new
    // button.
    for (bool whole_window : {false, true}) {
        XPWidgetID button = MakeButton(kSlotList, 3);
        OpenMenu();
        ASSERT_EQ(OpenMenuWindows(), 1);
        // The second argument destroys the children too, so the button goes with its window.
        XPDestroyWidget(whole_window ? window : button, 1);
        EXPECT_EQ(OpenMenuWindows(), 0) << whole_window;
        // Where the menu was, a click reaches nothing of the button.
        Click(kLeft + 10, ItemY(5, 3));
        EXPECT_TRUE(messages().empty()) << whole_window;
    }
}

TEST_F(PopupButtonTest, AChoiceMayDestroyTheButtonsWindow) {
    MakeButton(kSlotList, 3);
    // Static, because a lambda passed as a plain function pointer can't capture a local variable.
    static XPWidgetID doomed;
    doomed = window;
    XPAddWidgetCallback(window, [](XPWidgetMessage message, XPWidgetID, intptr_t, intptr_t) {
        // The window and its button disappear while the button's message is still being delivered,
        // so the code that sent it must not touch the button afterwards.
        if (message == PopupItemChosen) XPDestroyWidget(doomed, 1);
        return 0;
    });
    OpenMenu();
    Click(kLeft + 10, ItemY(5, 3));
    EXPECT_EQ(OpenMenuWindows(), 0);
    // No widget is left: the button was destroyed along with the window.
    EXPECT_TRUE(xpsim::widgets::all().empty());
}

}  // namespace
