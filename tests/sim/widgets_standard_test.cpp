// The standard classes as a user meets them: clicks, typing, dragging, close boxes.
#include <XPStandardWidgets.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include "font/font_metrics.h"
#include "widgets_fixture.h"

namespace xpsim::testing {
namespace {

// Arrays with static storage, because a string literal cannot be the argument of the recorder
// template.
constexpr char kWindow[] = "window", kField[] = "field";

class StandardWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        window = mainWindow();
        // The recorder returns 0, so the window's own class still handles each message after it
        // was logged. Messages that a child leaves unhandled and that climb to its parent show up
        // here too.
        XPAddWidgetCallback(window, recorder<kWindow>);
        // Drops what the set-up itself logged, so each test counts only its own messages.
        seen().clear();
    }
    // The box is in screen coordinates, not relative to the window.
    XPWidgetID child(int left, int top, int right, int bottom, const char *text, XPWidgetClass c) {
        return XPCreateWidget(left, top, right, bottom, 1, text, 0, window, c);
    }
    XPWidgetID window;
};

TEST_F(StandardWidgetTest, APushButtonClickTellsTheWindowWhichButtonWasPressed) {
    XPWidgetID button = child(150, 450, 250, 430, " OK", xpWidgetClass_Button);
    click(200, 440);
    const auto pressed = seenOf(xpMsg_PushButtonPressed);
    ASSERT_EQ(pressed.size(), 1u);
    // The message goes from the button up to its parent, so the window is the receiver and p1 is
    // what tells the buttons apart.
    EXPECT_EQ(pressed[0].widget, window);
    EXPECT_EQ(pressed[0].p1, reinterpret_cast<intptr_t>(button));
    EXPECT_EQ(XPGetWidgetProperty(button, xpProperty_Hilited, nullptr), 0);

    // A press that is released off the button does nothing.
    seen().clear();
    display::mouseEvent(200, 440, xplm_MouseDown);
    EXPECT_EQ(XPGetWidgetProperty(button, xpProperty_Hilited, nullptr), 1);
    // The point is outside the button's box (150 to 250 by 430 to 450), so the light goes out
    // while the mouse is still down.
    display::mouseEvent(300, 350, xplm_MouseDrag);
    EXPECT_EQ(XPGetWidgetProperty(button, xpProperty_Hilited, nullptr), 0);
    display::mouseEvent(300, 350, xplm_MouseUp);
    EXPECT_TRUE(seenOf(xpMsg_PushButtonPressed).empty());

    XPSetWidgetProperty(button, xpProperty_Enabled, 0);
    click(200, 440);
    EXPECT_TRUE(seenOf(xpMsg_PushButtonPressed).empty());
    EXPECT_TRUE(seenOf(xpMsg_MouseDown).empty());  // the disabled button still took the press
}

// What the button's Hilited property was when its press reached the window.
intptr_t hilitedAtPress = -1;
// Reads the property from inside the callback, as it is already back to 0 when click() returns. It
// returns 0 so that the message goes on.
int noteHiliteAtPress(XPWidgetMessage message, XPWidgetID, intptr_t p1, intptr_t) {
    if (message == xpMsg_PushButtonPressed)
        hilitedAtPress =
            XPGetWidgetProperty(reinterpret_cast<XPWidgetID>(p1), xpProperty_Hilited, nullptr);
    return 0;
}

TEST_F(StandardWidgetTest, APushButtonIsStillLitWhenItsPressIsAnnounced) {
    XPWidgetID button = child(150, 450, 250, 430, " OK", xpWidgetClass_Button);
    XPAddWidgetCallback(window, noteHiliteAtPress);
    // The value -1 is neither lit nor unlit, so it would show that no press message came at all.
    hilitedAtPress = -1;
    click(200, 440);
    EXPECT_EQ(hilitedAtPress, 1);
    EXPECT_EQ(XPGetWidgetProperty(button, xpProperty_Hilited, nullptr), 0);
}

TEST_F(StandardWidgetTest, ACheckBoxClickFlipsItsStateAndAnnouncesTheNewState) {
    XPWidgetID box = child(150, 450, 170, 430, "", xpWidgetClass_Button);
    // The type sets the look and the behavior sets what a click does; a check box shares its type
    // with the radio button and differs only in the behavior.
    XPSetWidgetProperty(box, xpProperty_ButtonType, xpRadioButton);
    XPSetWidgetProperty(box, xpProperty_ButtonBehavior, xpButtonBehaviorCheckBox);
    seen().clear();
    click(160, 440);
    EXPECT_EQ(XPGetWidgetProperty(box, xpProperty_ButtonState, nullptr), 1);
    click(160, 440);
    EXPECT_EQ(XPGetWidgetProperty(box, xpProperty_ButtonState, nullptr), 0);
    const auto changes = seenOf(xpMsg_ButtonStateChanged);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].p1, reinterpret_cast<intptr_t>(box));
    // p2 carries the state after the click: 1 for the first, 0 for the second.
    EXPECT_EQ(changes[0].p2, 1);
    EXPECT_EQ(changes[1].p2, 0);
    EXPECT_TRUE(seenOf(xpMsg_PushButtonPressed).empty());
}

TEST_F(StandardWidgetTest, ARadioButtonOnlyEverTurnsOn) {
    XPWidgetID radio = child(150, 450, 170, 430, "", xpWidgetClass_Button);
    XPSetWidgetProperty(radio, xpProperty_ButtonType, xpRadioButton);
    XPSetWidgetProperty(radio, xpProperty_ButtonBehavior, xpButtonBehaviorRadioButton);
    click(160, 440);
    click(160, 440);
    EXPECT_EQ(XPGetWidgetProperty(radio, xpProperty_ButtonState, nullptr), 1);
    // The second click finds the button already on, so it neither clears the state nor sends a
    // second message.
    EXPECT_EQ(seenOf(xpMsg_ButtonStateChanged).size(), 1u);
}

TEST_F(StandardWidgetTest, TheCloseBoxesAskTheOwnerToCloseAndTheWindowStays) {
    XPSetWidgetProperty(window, xpProperty_MainWindowHasCloseBoxes, 1);
    seen().clear();
    click(110, 491);  // left corner of the drag bar
    click(390, 491);  // right corner
    const auto pushed = seenOf(xpMessage_CloseButtonPushed);
    // Both corners send the same message with the window itself as p1, so the owner cannot tell
    // from it which box was used.
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].p1, reinterpret_cast<intptr_t>(window));
    // The class only sends the message; hiding or destroying the window is left to a callback that
    // handles it.
    EXPECT_TRUE(XPIsWidgetVisible(window));

    seen().clear();
    display::mouseEvent(110, 491, xplm_MouseDown);
    display::mouseEvent(200, 400, xplm_MouseUp);  // let go elsewhere
    EXPECT_TRUE(seenOf(xpMessage_CloseButtonPushed).empty());

    // With the property off, the same corner must no longer answer.
    XPSetWidgetProperty(window, xpProperty_MainWindowHasCloseBoxes, 0);
    click(110, 491);
    EXPECT_TRUE(seenOf(xpMessage_CloseButtonPushed).empty());
}

TEST_F(StandardWidgetTest, DraggingTheBarMovesTheWindowAndItsChildren) {
    XPWidgetID caption = child(150, 450, 250, 430, "Speed", xpWidgetClass_Caption);
    display::mouseEvent(200, 495, xplm_MouseDown);
    display::mouseEvent(230, 455, xplm_MouseDrag);
    // The release moves the window too. From the press at (200, 495) to (250, 445) is 50 right and
    // 50 down, so left 100 becomes 150 and top 500 becomes 450; the drag event alone would have
    // given 30 and 40.
    display::mouseEvent(250, 445, xplm_MouseUp);
    int l, t, r, b;
    XPGetWidgetGeometry(window, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{150, 450, 450, 250}));
    XPGetWidgetGeometry(caption, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{200, 400, 300, 380}));
    // The host's window under the widget has to follow, not only the widget geometry.
    EXPECT_EQ(display::windowsBackToFront().at(0).left, 150);
}

// Starts each test with an empty field that got the keyboard focus by a click, and with a log free
// of the messages this caused.
class TextFieldTest : public StandardWidgetTest {
protected:
    void SetUp() override {
        StandardWidgetTest::SetUp();
        field = child(150, 450, 350, 430, "", xpWidgetClass_TextField);
        click(200, 440);
        seen().clear();
    }
    XPWidgetID field;
};

TEST_F(TextFieldTest, TypingIntoTheFocusedFieldEditsItsDescriptor) {
    EXPECT_EQ(XPGetWidgetWithFocus(), field);
    type("N123");
    EXPECT_EQ(descriptor(field), "N123");
    // One message for each typed character: press() sends a key-down and a key-up, and the key-up
    // must not count.
    EXPECT_EQ(seenOf(xpMsg_TextFieldChanged).size(), 4u);
    EXPECT_EQ(seenOf(xpMsg_TextFieldChanged)[0].p1, reinterpret_cast<intptr_t>(field));

    press(XPLM_KEY_DELETE, XPLM_VK_BACK);
    EXPECT_EQ(descriptor(field), "N12");
    // From the end of "N12" the caret goes from 3 to 1, so the "x" lands between "N" and "1".
    press(XPLM_KEY_LEFT, XPLM_VK_LEFT);
    press(XPLM_KEY_LEFT, XPLM_VK_LEFT);
    type("x");
    EXPECT_EQ(descriptor(field), "Nx12");
    press(XPLM_KEY_UP);  // to the start
    type("<");
    press(XPLM_KEY_DOWN);  // to the end
    type(">");
    EXPECT_EQ(descriptor(field), "<Nx12>");
    // Start equal to end means a bare caret, here behind the sixth character.
    EXPECT_EQ(XPGetWidgetProperty(field, xpProperty_EditFieldSelStart, nullptr), 6);
    EXPECT_EQ(XPGetWidgetProperty(field, xpProperty_EditFieldSelEnd, nullptr), 6);

    // Shift-left selects; typing replaces the selection.
    press(XPLM_KEY_LEFT, XPLM_VK_LEFT, xplm_ShiftFlag);
    // The selection now spans 4 to 6, which is "2>", and the "!" takes the place of both.
    press(XPLM_KEY_LEFT, XPLM_VK_LEFT, xplm_ShiftFlag);
    EXPECT_EQ(XPGetWidgetProperty(field, xpProperty_EditFieldSelStart, nullptr), 4);
    type("!");
    EXPECT_EQ(descriptor(field), "<Nx1!");
}

TEST_F(TextFieldTest, EveryHandledKeyRewritesTheTextButOnlyAChangeIsAnnounced) {
    type("ab");
    // The limit equals the length of "ab", so the field is full from here on.
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 2);
    // Logs what the field itself receives. The log is shared with the window's recorder, so a
    // count of 1 below also means that the window did not see the message as well.
    XPAddWidgetCallback(field, recorder<kField>);
    struct Case {
        const char *what;
        char key, virtualKey;
    };
    // The order matters: the second case leaves the caret at the start, where back-space in the
    // third has nothing to delete.
    const Case cases[] = {
        {"caret left", XPLM_KEY_LEFT, XPLM_VK_LEFT},
        {"caret to the start", XPLM_KEY_UP, 0},
        {"back-space at the start", XPLM_KEY_DELETE, XPLM_VK_BACK},
        {"a letter into the full field", 'c', 0},
    };
    for (const Case &c : cases) {
        seen().clear();
        press(c.key, c.virtualKey);
        EXPECT_EQ(seenOf(xpMsg_DescriptorChanged).size(), 1u) << c.what;
        EXPECT_TRUE(seenOf(xpMsg_TextFieldChanged).empty()) << c.what;
        EXPECT_EQ(descriptor(field), "ab") << c.what;
    }
}

TEST_F(TextFieldTest, ADisabledFieldIgnoresClicksYetAcceptsFocusGivenInCode) {
    // The fixture gave the field the focus, so it is taken away first; otherwise the click would
    // prove nothing.
    XPSetKeyboardFocus(nullptr);
    XPSetWidgetProperty(field, xpProperty_Enabled, 0);
    click(200, 440);
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
    // The call returns the widget that ended up with the focus.
    EXPECT_EQ(XPSetKeyboardFocus(field), field);
    EXPECT_EQ(XPGetWidgetWithFocus(), field);
}

TEST_F(TextFieldTest, MaxCharactersLimitsTypingAndCutsTheText) {
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 3);
    type("ABCDE");
    EXPECT_EQ(descriptor(field), "ABC");
    // Lowering the limit shortens the text at once, with no key pressed.
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 2);
    EXPECT_EQ(descriptor(field), "AB");
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 0);  // no limit
    // The text comes out in order only if the caret stands at the end of the shortened "AB".
    type("CDE");
    EXPECT_EQ(descriptor(field), "ABCDE");
}

TEST_F(TextFieldTest, ReturnEscapeAndTabTravelUpToTheWindow) {
    type("a");
    seen().clear();
    press(XPLM_KEY_RETURN, XPLM_VK_RETURN);
    press(XPLM_KEY_ESCAPE, XPLM_VK_ESCAPE);
    press(XPLM_KEY_TAB, XPLM_VK_TAB);
    // The key-down of each; the field consumes the releases.
    EXPECT_EQ(seenOf(xpMsg_KeyPress).size(), 3u);
    // None of the three keys may leave a character in the text.
    EXPECT_EQ(descriptor(field), "a");
    EXPECT_TRUE(seenOf(xpMsg_TextFieldChanged).empty());
}

TEST_F(TextFieldTest, ClickingTheWindowBodyTakesTheFocusAway) {
    // The point is in the window but below the field, whose lower edge is at 430.
    click(300, 320);
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
    type("z");
    EXPECT_EQ(descriptor(field), "");
}

void ignoreKey(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) {}

TEST_F(TextFieldTest, AnotherWindowTakingTheKeyboardTakesItFromTheField) {
    XPAddWidgetCallback(field, recorder<kField>);
    // A tiny window in the screen corner, so the focus moves by the call below and not through a
    // click.
    XPLMWindowID other = XPLMCreateWindow(0, 10, 10, 0, 1, nullptr, ignoreKey, nullptr, nullptr);
    XPLMTakeKeyboardFocus(other);
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
    const auto lost = seenOf(xpMsg_KeyLoseFocus);
    ASSERT_EQ(lost.size(), 1u);
    // A p1 of 1 says that another taker got the keyboard, as against focus given up by a call.
    EXPECT_EQ(lost[0].p1, 1);
    type("q");
    EXPECT_EQ(descriptor(field), "");
}

TEST_F(TextFieldTest, DraggingAcrossTheTextSelectsIt) {
    type("ABCDEF");
    // The text starts 3 pixels in from the field's left edge, so the gap before character n lies
    // at this x plus n cells.
    const int firstCharacter = 150 + 3;
    display::mouseEvent(firstCharacter + fonts::kCharWidth, 440, xplm_MouseDown);  // before 'B'
    display::mouseEvent(firstCharacter + 4 * fonts::kCharWidth, 440, xplm_MouseDrag);
    display::mouseEvent(firstCharacter + 4 * fonts::kCharWidth, 440, xplm_MouseUp);  // before 'E'
    EXPECT_EQ(XPGetWidgetProperty(field, xpProperty_EditFieldSelStart, nullptr), 1);
    EXPECT_EQ(XPGetWidgetProperty(field, xpProperty_EditFieldSelEnd, nullptr), 4);
    // With 1 to 4 selected, back-space removes "BCD" as a whole and not just one character.
    press(XPLM_KEY_DELETE, XPLM_VK_BACK);
    EXPECT_EQ(descriptor(field), "AEF");
}

TEST_F(StandardWidgetTest, AClickOnABackgroundWindowRaisesItAndIsConsumed) {
    XPWidgetID button = child(150, 450, 250, 430, "Go", xpWidgetClass_Button);
    // The new window is in front but starts at x = 300, so the click at x = 200 still reaches the
    // one behind.
    XPWidgetID cover = mainWindow(300, 600, 600, 200);  // overlaps the right part only
    EXPECT_TRUE(XPIsWidgetInFront(cover));
    click(200, 440);
    // For a child the answer is that of the window it belongs to.
    EXPECT_TRUE(XPIsWidgetInFront(button));
    EXPECT_FALSE(XPIsWidgetInFront(cover));
    EXPECT_TRUE(seenOf(xpMsg_PushButtonPressed).empty());
    // The first click was used up by raising the window; only now does the button get one.
    click(200, 440);
    EXPECT_EQ(seenOf(xpMsg_PushButtonPressed).size(), 1u);
}

TEST_F(StandardWidgetTest, ScrollBarArrowsPageAreasAndThumb) {
    // The bar is 200 wide and 16 high, which makes it horizontal.
    XPWidgetID bar = child(150, 460, 350, 444, "", xpWidgetClass_ScrollBar);  // horizontal
    XPSetWidgetProperty(bar, xpProperty_ScrollBarMin, 0);
    XPSetWidgetProperty(bar, xpProperty_ScrollBarMax, 100);
    XPSetWidgetProperty(bar, xpProperty_ScrollBarSliderPosition, 50);
    seen().clear();
    // Reads the property anew at each call, so it can follow every click.
    auto position = [&] { return XPGetWidgetProperty(bar, xpProperty_ScrollBarSliderPosition, nullptr); };
    click(155, 452);  // left arrow
    EXPECT_EQ(position(), 49);
    click(345, 452);  // right arrow
    EXPECT_EQ(position(), 50);
    click(180, 452);  // page area left of the thumb
    // An arrow moves the slider by 1 and a page area by 10: 50 goes to 40 here and back to 50 with
    // the next click.
    EXPECT_EQ(position(), 40);
    click(330, 452);
    EXPECT_EQ(position(), 50);
    EXPECT_EQ(seenOf(xpMsg_ScrollBarSliderPositionChanged).size(), 4u);
    EXPECT_EQ(seenOf(xpMsg_ScrollBarSliderPositionChanged)[0].p1, reinterpret_cast<intptr_t>(bar));

    // Grab the thumb by its middle and drag it to the right end.
    int vertical, down, downPage, thumb, upPage, up;
    // This call takes left, bottom, right, top, while the widget was created with left, top,
    // right, bottom.
    XPGetTrackMetrics(150, 444, 350, 460, 0, 100, 50, xpTrack_ScrollBar, &vertical, &down,
                      &downPage, &thumb, &upPage, &up);
    // The parts follow each other from the left edge: arrow, page area, thumb.
    const int thumbMiddle = 150 + down + downPage + thumb / 2;
    display::mouseEvent(thumbMiddle, 452, xplm_MouseDown);
    // The page area right of the thumb is the way it has left, so this distance brings it to the
    // end.
    display::mouseEvent(thumbMiddle + upPage, 452, xplm_MouseDrag);
    // Letting go 50 pixels further must not push the position past the maximum.
    display::mouseEvent(thumbMiddle + upPage + 50, 452, xplm_MouseUp);
    EXPECT_EQ(position(), 100);
}

TEST_F(StandardWidgetTest, WidgetsCanBeCreatedFromATable) {
    // The parent is an index into the table itself, so 0 means the dialog in the first row.
    // NO_PARENT marks a root, and PARAM_PARENT stands for the widget passed to XPUCreateWidgets.
    const XPWidgetCreate_t table[] = {
        {10, 300, 200, 100, 1, "Dialog", 1, NO_PARENT, xpWidgetClass_MainWindow},
        {20, 280, 190, 260, 1, "Name", 0, 0, xpWidgetClass_Caption},
        {20, 250, 190, 230, 1, "", 0, PARAM_PARENT, xpWidgetClass_TextField},
    };
    XPWidgetID made[3] = {};
    XPUCreateWidgets(table, 3, window, made);
    EXPECT_EQ(XPFindRootWidget(made[1]), made[0]);
    EXPECT_EQ(XPGetParentWidget(made[2]), window);
    // y grows upwards, so -5 moves the caption down, from a top of 280 to 275.
    XPUMoveWidgetBy(made[1], 5, -5);
    int l, t;
    XPGetWidgetGeometry(made[1], &l, &t, nullptr, nullptr);
    EXPECT_EQ(l, 25);
    EXPECT_EQ(t, 275);
}

}  // namespace
}  // namespace xpsim::testing
