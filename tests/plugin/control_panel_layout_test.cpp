// The control panel as "Run" builds it: every widget where its rectangle says, with its class,
// caption and starting values.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <string>

#include "control_panel_scenario.h"
#include "host/menus.h"

namespace {

using namespace scenario;

// The class value expected of the two popup selectors, which are none of the xpWidgetClass_ kinds
// used by the other rows.
constexpr int kCustom = -1;  // the popup buttons
// Screen y grows upwards, so offsets across are added to kLeft and offsets down are subtracted
// from kTop. " Load File" at 20, 40, 80, 62 must therefore stand at left 30, top 560, right 90,
// bottom 538.
constexpr int kLeft = 10, kTop = 600;

// One row of the expected panel. The top and bottom offsets count downwards, so bottom is the
// larger of the two, the reverse of the screen coordinates they are compared with.
struct Expected {
    ControlPanelWidget which;
    int widget_class;
    int left, top, right, bottom;  // offsets from the panel's left and top edges
    const char *descriptor;
};

// The panel built at left 10, top 600, width 245, height 440.
const Expected kLayout[] = {
    {kPanelWindow, xpWidgetClass_MainWindow, 0, 0, 245, 440, kPanelTitle},
    {kPanelFrame, xpWidgetClass_SubWindow, 10, 30, 235, 425, ""},
    {kLoadFileButton, xpWidgetClass_Button, 20, 40, 80, 62, " Load File"},
    {kGotoButton, xpWidgetClass_Button, 95, 40, 155, 62, " Goto DP"},
    {kFrameField, xpWidgetClass_TextField, 170, 40, 225, 62, ""},
    {kSlotSelector, kCustom, 25, 70, 75, 92, "All;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;"},
    {kLoadedBox, xpWidgetClass_Button, 85, 70, 107, 92, ""},
    {kUpArrow, xpWidgetClass_Button, 110, 70, 132, 81, ""},
    {kDownArrow, xpWidgetClass_Button, 110, 81, 132, 92, ""},
    {kSlotLabel, xpWidgetClass_TextField, 135, 70, 225, 92, "Aircraft 1"},
    {kFlightDataButton, xpWidgetClass_Button, 20, 100, 100, 122, " Flight Data"},
    {kLoadSetButton, xpWidgetClass_Button, 105, 100, 160, 122, " Load Set"},
    {kSaveSetButton, xpWidgetClass_Button, 165, 100, 225, 122, " Save Set"},
    {kSkipIncCaption, xpWidgetClass_Caption, 20, 130, 60, 152, "Skip Inc"},
    {kSkipIncField, xpWidgetClass_TextField, 70, 130, 110, 152, "25"},
    {kTimeMultCaption, xpWidgetClass_Caption, 120, 130, 170, 152, "Time Mult"},
    {kTimeMultField, xpWidgetClass_TextField, 180, 130, 220, 152, "1"},
    {kBeginningButton, xpWidgetClass_Button, 20, 160, 45, 182, " |<"},
    {kSkipBackButton, xpWidgetClass_Button, 50, 160, 75, 182, " <<"},
    {kReverseButton, xpWidgetClass_Button, 80, 160, 105, 182, " <"},
    {kStopButton, xpWidgetClass_Button, 110, 160, 135, 182, " Stop"},
    {kForwardButton, xpWidgetClass_Button, 140, 160, 165, 182, " >"},
    {kSkipForwardButton, xpWidgetClass_Button, 170, 160, 195, 182, " >>"},
    {kEndButton, xpWidgetClass_Button, 200, 160, 225, 182, " >|"},
    {kProgressBar, xpWidgetClass_Progress, 20, 190, 225, 212, ""},
    {kMarkInButton, xpWidgetClass_Button, 20, 220, 45, 245, " ["},
    {kMarkInField, xpWidgetClass_TextField, 60, 220, 110, 245, "0"},
    {kMarkOutField, xpWidgetClass_TextField, 140, 220, 190, 245, "0"},
    {kMarkOutButton, xpWidgetClass_Button, 200, 220, 225, 245, " ]"},
    {kSaveSegmentButton, xpWidgetClass_Button, 20, 250, 100, 272, " Save Segment"},
    {kLoopCaption, xpWidgetClass_Caption, 120, 250, 200, 272, "Loop Playback"},
    {kLoopBox, xpWidgetClass_Button, 205, 250, 230, 272, ""},
    {kClearTrackButton, xpWidgetClass_Button, 20, 280, 100, 302, " Clear Track"},
    {kClearAllButton, xpWidgetClass_Button, 120, 280, 225, 302, " Clear All Tracks"},
    {kAirportDataButton, xpWidgetClass_Button, 20, 310, 100, 332, " Airport Data"},
    {kMultiTrackButton, xpWidgetClass_Button, 120, 310, 225, 332, " Multi Track Panel"},
    {kMonitorCaption, xpWidgetClass_Caption, 20, 340, 120, 362, "Track To Monitor"},
    {kMonitorSelector, kCustom, 125, 340, 195, 362, "None;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;Largest;"},
    {kMonitoredCaption, xpWidgetClass_Caption, 200, 340, 240, 362, ""},
    {kAircraftNumberCaption, xpWidgetClass_Caption, 20, 370, 200, 392, "Enable Aircraft Number Text"},
    {kAircraftNumberBox, xpWidgetClass_Button, 205, 370, 230, 392, ""},
    {kAutoLoadCaption, xpWidgetClass_Caption, 20, 400, 200, 422, "Enable Auto Load Set"},
    {kAutoLoadBox, xpWidgetClass_Button, 205, 400, 230, 422, ""},
    {kFileCaption, xpWidgetClass_Caption, 10, 420, 230, 445, ""},
};
// Catches a row missing or added, but not two rows swapped. The order matters too: the slot
// selector test reads kLayout[kMonitorSelector] by position, so the rows must follow the order of
// the ControlPanelWidget values.
static_assert(std::size(kLayout) == kControlPanelWidgetCount);

// The controls that must start disabled, because the panel opens with no track loaded. " Load
// File" is left out: it has to work first.
const ControlPanelWidget kTransportControls[] = {kGotoButton, kBeginningButton, kSkipBackButton, kReverseButton, kStopButton,       kForwardButton,
                                          kSkipForwardButton, kEndButton, kMarkInButton, kMarkOutButton, kSaveSegmentButton};

class ControlPanelLayout : public PanelScenario {};

// Compares the panel with kLayout row by row, then checks the properties that class, place and
// caption do not tell.
TEST_F(ControlPanelLayout, RunShowsOnlyThePanelWithEveryWidgetInPlace) {
    Start();
    ASSERT_TRUE(Pick("Run"));
    sim().runFrames(2);

    // Hidden root widgets may exist and are not counted; a second visible one fails the test. The
    // assertion on the size also guards the access to roots[0].
    const auto roots = VisibleRoots();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].descriptor, kPanelTitle);

    const auto panel = Panel();
    // Must stop the test on a mismatch, since the loop indexes the list without a check. Panel()
    // gives the window first and then its children in creation order, so a widget's value in
    // ControlPanelWidget is its index only while the panel creates them in that order.
    ASSERT_EQ(panel.size(), static_cast<size_t>(kControlPanelWidgetCount));
    for (const Expected &e : kLayout) {
        const auto &w = panel[e.which];
        // Names the widget in each failure message of this pass, as the comparisons below show
        // only the two values.
        SCOPED_TRACE(e.which);
        EXPECT_EQ(w.widgetClass, e.widget_class);
        EXPECT_EQ(w.left, kLeft + e.left);
        EXPECT_EQ(w.top, kTop - e.top);
        EXPECT_EQ(w.right, kLeft + e.right);
        EXPECT_EQ(w.bottom, kTop - e.bottom);
        EXPECT_EQ(w.descriptor, e.descriptor);
        EXPECT_TRUE(w.visible);
    }
    EXPECT_EQ(Property(kPanelWindow, xpProperty_MainWindowHasCloseBoxes), 1);
    // Both arrows have the plain button class in the table, so only this type tells up from down.
    EXPECT_EQ(Property(kUpArrow, xpProperty_ButtonType), xpLittleUpArrow);
    EXPECT_EQ(Property(kDownArrow, xpProperty_ButtonType), xpLittleDownArrow);
    EXPECT_EQ(Property(kSlotLabel, xpProperty_TextFieldType), xpTextEntryField);
    // With a maximum of 100 the bar's position reads as a percentage.
    EXPECT_EQ(Property(kProgressBar, xpProperty_ProgressMax), 100);
    // Check boxes share their class with the push buttons. The type gives the look and the
    // behaviour makes a click toggle the state, so both are needed.
    for (ControlPanelWidget box : {kLoadedBox, kLoopBox, kAircraftNumberBox, kAutoLoadBox}) {
        EXPECT_EQ(Property(box, xpProperty_ButtonType), xpRadioButton) << box;
        EXPECT_EQ(Property(box, xpProperty_ButtonBehavior), xpButtonBehaviorCheckBox) << box;
    }
    for (ControlPanelWidget control : kTransportControls) EXPECT_EQ(Property(control, xpProperty_Enabled), 0) << control;
    EXPECT_EQ(Property(kLoadFileButton, xpProperty_Enabled), 1);

    // The toggles are now enabled.
    for (const auto &item : xpsim::menus::items({"Plugins", "Volantra"})) EXPECT_TRUE(item.enabled) << item.name;
}

// The list grows at version 850: 849 gives slots 1 to 9, 850 gives 1 to 19. The two cases stand on
// either side of that boundary.
TEST_F(ControlPanelLayout, SlotSelectorListsTheSlotsOfTheSimulatorVersion) {
    struct Case {
        int version;
        const char *slots;
    } const cases[] = {{849, "All;1;2;3;4;5;6;7;8;9;"},
                       {850, "All;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version);
        ASSERT_TRUE(Pick("Run"));
        EXPECT_EQ(Text(kSlotSelector), c.slots);
        // The monitor list does not follow the version: with 849 it still runs from 1 to 19, then
        // "Largest".
        EXPECT_EQ(Text(kMonitorSelector), kLayout[kMonitorSelector].descriptor);
        // Start builds the new simulator before the assignment would destroy the old one.
        // Releasing it here keeps two from existing at once.
        sim_.reset();
    }
}

// Each case turns one setting on and the other off, so a box that shows the wrong setting fails in
// both.
TEST_F(ControlPanelLayout, CheckBoxesStartFromTheSettings) {
    struct Case {
        const char *settings;
        // intptr_t is what XPGetWidgetProperty returns, so the comparisons below need no
        // conversion.
        intptr_t aircraft_number, auto_load;
    } const cases[] = {{"[CONFIG]\nDisplayAircraftID = 1\nAutoLoadSet = 0\n", 1, 0},
                       {"[CONFIG]\nDisplayAircraftID = 0\nAutoLoadSet = 1\n", 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        // The settings file is written before the simulator is created, so each case needs a fresh
        // start rather than a change at run time.
        Start(12100, c.settings);
        ASSERT_TRUE(Pick("Run"));
        EXPECT_EQ(Property(kAircraftNumberBox, xpProperty_ButtonState), c.aircraft_number);
        EXPECT_EQ(Property(kAutoLoadBox, xpProperty_ButtonState), c.auto_load);
        // These two boxes must start unticked whichever of the two settings is on.
        EXPECT_EQ(Property(kLoadedBox, xpProperty_ButtonState), 0);
        EXPECT_EQ(Property(kLoopBox, xpProperty_ButtonState), 0);
        sim_.reset();
    }
}

}  // namespace
