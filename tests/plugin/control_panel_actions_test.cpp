// The control panel's buttons, check boxes and selectors, pressed with the mouse on the loaded
// module, checked by what the windows, the multiplayer aircraft and the log then show.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "control_panel_scenario.h"
#include "sets/set_file.h"

namespace {

using namespace scenario;
using test_support::NumberedRecords;
using test_support::WriteTrackFile;

constexpr const char *kLogging = "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n";
// Records 0 to 300: local x of record k is 1000 + 10 k.
constexpr int kRecords = 301;
// Read from the slot and monitor selectors as the index of the chosen item; in the slot selector 0
// is All Aircraft and n is slot n.
constexpr XPWidgetPropertyID kPopupSelection = 1800;

// Neighbouring records lie 10 apart, so a check within kMetre cannot take one record for the next.
double RecordX(int k) { return 1000.0 + 10.0 * k; }
// Converted tracks are placed through latitude and longitude, which rounds a little.
constexpr double kMetre = 1.0;

// Drives the panel by mouse clicks and typed text, then reads back captions, widget properties,
// aircraft positions and the log. Track and set files are written before Start, and Run is picked
// before any panel widget is used. A failed ASSERT inside a helper ends only that helper, which is
// why some tests call it through ASSERT_NO_FATAL_FAILURE.
class ControlPanelActions : public PanelScenario {
protected:
    // Leaves slot 1 selected and still empty; the track is only on disk until LoadFirstTrack. The
    // version is handed to Start and changes the number of slots.
    void StartWithTrack(int version = 12100) {
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(kRecords));
        Start(version, kLogging);
        ASSERT_TRUE(Pick("Run"));
    }
    // " Load File", then " OK" on the name the dialog offers first; the dialog goes at the
    // next clock call.
    void LoadFirstTrack() {
        Click(kLoadFileButton);
        ASSERT_TRUE(sim().clickCaption(" OK"));
        // A stopped clock calls once a second, so 1.5 seconds are sure to contain the call that
        // removes the dialog.
        sim().runSeconds(1.5);
        ASSERT_EQ(sim().findWidget(" OK"), nullptr);
    }
    // Slots 1 and 2 hold tracks of 301 and 101 records through a set, all slots selected.
    void StartWithLongAndShortTracks() {
        // The last record numbers are 300 and 100, so one typed frame can be valid for slot 1 and
        // too large for slot 2.
        WriteTrackFile(root_.pluginFolder() / "long.vld", 2, NumberedRecords(301));
        WriteTrackFile(root_.pluginFolder() / "short.vld", 2, NumberedRecords(101));
        WriteSet("pair.vls", {"long.vld", "short.vld"});
        Start(12100, kLogging);
        ASSERT_TRUE(Pick("Run"));
        LoadFirstSet();
        ASSERT_EQ(Text(kSlotLabel), "All Aircraft");
    }
    double PlaneX(int n) const { return sim_->dataref("sim/multiplayer/position/plane" + std::to_string(n) + "_x"); }
    // Clicks the item at index in the open menu of the slot selector, which shows current.
    void ChooseInSlotMenu(int index, int current) {
        // The menu opens with its current item over the selector, in rows 12 high, and y grows
        // upward. With slot 1 current and item 3 wanted, the top is selector.top + 12 and the
        // click lands at selector.top + 12 - 36 - 6 = selector.top - 30, the middle of row 3.
        const auto selector = Widget(kSlotSelector);
        const int menu_top = selector.top + 12 * current;
        sim().click(selector.left + 8, menu_top - 12 * index - 6);
    }
    bool MessageShown(const std::string &line) const { return sim_->findWidget(line) != nullptr; }
    // Answers an open message box; it goes at the next clock call.
    void AnswerMessage() {
        ASSERT_TRUE(sim().clickCaption(" OK"));
        sim().runSeconds(1.1);
    }
    // A set file listing tracks for slots 1, 2, ...
    void WriteSet(const std::string &name, const std::vector<std::string> &tracks) {
        // All zero, so entries not filled below are not in use. Entry 0 is left that way too,
        // since tracks go to slots from 1 up; tracks must therefore hold fewer than kSetEntryCount
        // names.
        SetEntry table[kSetEntryCount] = {};
        for (size_t i = 0; i < tracks.size(); ++i) {
            SetEntry &entry = table[i + 1];
            entry.in_use = 1;
            std::snprintf(entry.track_name, sizeof entry.track_name, "%s", tracks[i].c_str());
            entry.offset = 1;
            entry.loaded = 1;
            entry.mark_in = 1;
            entry.mark_out = 50;
        }
        std::ofstream out(root_.pluginFolder() / name, std::ios::binary);
        // A set file is the table's memory image, written whole with its unused entries.
        out.write(reinterpret_cast<const char *>(table), sizeof table);
    }
    // " Load Set", then " OK" on the set the dialog offers first: all slots are then selected.
    void LoadFirstSet() {
        Click(kLoadSetButton);
        ASSERT_TRUE(sim().clickCaption(" OK"));
        sim().runSeconds(1.5);
    }
};

TEST_F(ControlPanelActions, ChoosingSlot3InTheSelectorMenuSelectsIt) {
    StartWithTrack();
    Click(kSlotSelector);
    ASSERT_EQ(OpenMenus(), 1);
    ChooseInSlotMenu(3, 1);
    EXPECT_EQ(Property(kSlotSelector, kPopupSelection), 3);
    EXPECT_EQ(Text(kSlotLabel), "Aircraft 3");
    EXPECT_EQ(OpenMenus(), 0);
}

TEST_F(ControlPanelActions, SelectingSlot7TurnsTheMultiTrackPanelToItsSecondPage) {
    StartWithTrack();
    Click(kMultiTrackButton);
    Click(kSlotSelector);
    ChooseInSlotMenu(7, 1);
    // The page number field of the multi-track panel at left 260, top 550.
    const auto page = sim().widgetList();
    // The page field is identified by its class and its place in the panel, 115 right of and 240
    // below the top left corner.
    const auto field = std::find_if(page.begin(), page.end(), [](const auto &w) {
        return w.widgetClass == xpWidgetClass_Caption && w.left == 260 + 115 && w.top == 550 - 240;
    });
    ASSERT_NE(field, page.end());
    EXPECT_EQ(field->descriptor, "2");
    EXPECT_EQ(Text(kSlotLabel), "Aircraft 7");
}

TEST_F(ControlPanelActions, ArrowsWrapAtTheEndsOfTheSlotRange) {
    // The version decides the highest slot, 19 or 9. From slot 1 one step down gives All Aircraft,
    // index 0, and the next wraps to the highest slot; the up arrow goes the same way back.
    struct Case {
        int version;
        const char *after_two_downs, *after_three_ups;
    } const cases[] = {{12100, "Aircraft 19", "Aircraft 1"}, {849, "Aircraft 9", "Aircraft 1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        StartWithTrack(c.version);
        Click(kDownArrow);
        EXPECT_EQ(Text(kSlotLabel), "All Aircraft");
        Click(kDownArrow);
        EXPECT_EQ(Text(kSlotLabel), c.after_two_downs);
        Click(kUpArrow);
        EXPECT_EQ(Text(kSlotLabel), "All Aircraft");
        EXPECT_EQ(Property(kSlotSelector, kPopupSelection), 0);
        Click(kUpArrow);
        EXPECT_EQ(Text(kSlotLabel), c.after_three_ups);
        EXPECT_EQ(Property(kSlotSelector, kPopupSelection), 1);
        sim_.reset();
    }
}

TEST_F(ControlPanelActions, LoadingATrackEnablesTheTransportControls) {
    StartWithTrack();
    LoadFirstTrack();
    EXPECT_EQ(Property(kForwardButton, xpProperty_Enabled), 1);
    EXPECT_EQ(Property(kSaveSegmentButton, xpProperty_Enabled), 1);
    EXPECT_EQ(Property(kLoadedBox, xpProperty_ButtonState), 1);
    EXPECT_NEAR(PlaneX(1), RecordX(0), kMetre);
}

TEST_F(ControlPanelActions, GotoDataPointKeepsTheTypedFrameInsideTheTrack) {
    // The last record is 300. 300 itself is accepted, but 500 gives 299, one short of the end. 0,
    // negative numbers and text without a number give 1, and "42nd" is read as 42.
    struct Case {
        const char *typed;
        int record;
    } const cases[] = {{"500", 299}, {"300", 300}, {"150", 150}, {"0", 1}, {"-4", 1}, {"frame", 1}, {"  42nd", 42}};
    StartWithTrack();
    LoadFirstTrack();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(kFrameField, c.typed);
        Click(kGotoButton);
        EXPECT_NEAR(PlaneX(1), RecordX(c.record), kMetre);
    }
    EXPECT_TRUE(Logged("GotoDataPoint clicked"));
}

TEST_F(ControlPanelActions, GotoDataPointWithAllSlotsBoundsEachSlotByItsOwnTrack) {
    ASSERT_NO_FATAL_FAILURE(StartWithLongAndShortTracks());
    ASSERT_EQ(Text(kFileCaption), "pair.vls");

    TypeInto(kFrameField, "200");
    Click(kGotoButton);
    EXPECT_NEAR(PlaneX(1), RecordX(200), kMetre);
    EXPECT_NEAR(PlaneX(2), RecordX(99), kMetre);  // beyond its last frame 100: one short of it
    TypeInto(kFrameField, "-3");
    Click(kGotoButton);
    EXPECT_NEAR(PlaneX(1), RecordX(1), kMetre);
    EXPECT_NEAR(PlaneX(2), RecordX(1), kMetre);
}

TEST_F(ControlPanelActions, PositioningButtonsWithAllSlotsPlaceEachAircraftOnItsOwnFrame) {
    ASSERT_NO_FATAL_FAILURE(StartWithLongAndShortTracks());

    // Each step starts where the one before left the slots. A skip moves 25 records: 300 - 25 =
    // 275 in the long track and 100 - 25 = 75 in the short one. The beginning is record 0, whereas
    // a typed frame goes no lower than 1.
    struct Step {
        ControlPanelWidget button;
        int long_record, short_record;
    } const steps[] = {
        {kEndButton, 300, 100}, {kSkipBackButton, 275, 75}, {kSkipForwardButton, 300, 100}, {kBeginningButton, 0, 0}, {kSkipForwardButton, 25, 25},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.button);
        Click(step.button);
        EXPECT_NEAR(PlaneX(1), RecordX(step.long_record), kMetre);
        EXPECT_NEAR(PlaneX(2), RecordX(step.short_record), kMetre);
    }
}

TEST_F(ControlPanelActions, TapeRecorderButtonsMoveAndPlayTheSlot) {
    StartWithTrack();
    LoadFirstTrack();
    // The order matters, as the skips count from the position reached so far. line is null where
    // the same button was already checked, because its earlier log line would satisfy the search
    // anyway.
    struct Step {
        ControlPanelWidget button;
        int record;
        const char *line;
    } const steps[] = {
        {kEndButton, 300, "End Of File Button Clicked"},      {kBeginningButton, 0, "Beginning Of File Button Clicked"},
        {kSkipForwardButton, 25, "Skip Forward Button Clicked"}, {kSkipForwardButton, 50, nullptr},
        {kSkipBackButton, 25, "Skip Backward Button Clicked"}, {kSkipBackButton, 0, nullptr},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.button);
        Click(step.button);
        sim().runSeconds(0.5);  // stopped: the clock does not move it on
        EXPECT_NEAR(PlaneX(1), RecordX(step.record), kMetre);
        if (step.line != nullptr) {
            EXPECT_TRUE(Logged(step.line));
        }
    }

    TypeInto(kSkipIncField, "100");
    Click(kSkipForwardButton);
    EXPECT_NEAR(PlaneX(1), RecordX(100), kMetre);

    // While stopped the clock calls once a second, so play starts within a second.
    Click(kForwardButton);
    sim().runSeconds(2.0);
    // Up to one of the two seconds may pass before play begins, so only ten records of progress
    // are asked for.
    EXPECT_GT(PlaneX(1), RecordX(110));
    EXPECT_TRUE(Logged("Loop Playback is Disabled\nForward Play Button Clicked"));
    Click(kStopButton);
    const double stopped = PlaneX(1);
    sim().runSeconds(1.0);
    EXPECT_EQ(PlaneX(1), stopped);
    EXPECT_TRUE(Logged("Stop Button Clicked"));

    Click(kReverseButton);
    sim().runSeconds(2.0);
    // RecordX(10) - RecordX(0) is 100, so this asks for more than ten records of reverse travel.
    EXPECT_LT(PlaneX(1), stopped - RecordX(10) + RecordX(0));
    EXPECT_TRUE(Logged("Reverse Play Button Clicked"));
}

TEST_F(ControlPanelActions, SkipBackByANegativeAmountMovesForward) {
    struct Case {
        const char *typed;
        int record;
    } const cases[] = {{"-5", 5}, {"-2147483648", 300}};  // the lowest has no negative: as far as it goes
    StartWithTrack();
    LoadFirstTrack();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case has to begin at record 0: back by -5 is then record 5.
        Click(kBeginningButton);
        TypeInto(kSkipIncField, c.typed);
        Click(kSkipBackButton);
        EXPECT_NEAR(PlaneX(1), RecordX(c.record), kMetre);
    }
}

TEST_F(ControlPanelActions, TransportButtonsRefuseBeforeAnyTrackIsRead) {
    StartWithTrack();
    Click(kDownArrow);  // all slots: the transport controls are enabled
    ASSERT_EQ(Property(kStopButton, xpProperty_Enabled), 1);
    Click(kStopButton);
    EXPECT_TRUE(MessageShown("No Data File Loaded"));
    // A refused transport button leaves no log line, unlike Save Segment in the next test.
    EXPECT_FALSE(Logged("Stop Button Clicked"));
}

TEST_F(ControlPanelActions, SaveSegmentIsLoggedWhetherTheDialogOpensOrNot) {
    StartWithTrack();
    Click(kDownArrow);  // all slots: " Save Segment" is enabled before any track is read
    Click(kSaveSegmentButton);
    EXPECT_TRUE(MessageShown("No Data File Loaded"));
    EXPECT_FALSE(MessageShown("Save Volantra Segment File"));
    EXPECT_TRUE(Logged("Save Segment Button Clicked"));
    // The box is answered before slot 1 is loaded, as both it and the file dialog have an " OK"
    // button.
    AnswerMessage();

    Click(kUpArrow);
    LoadFirstTrack();
    Click(kSaveSegmentButton);
    EXPECT_TRUE(MessageShown("Save Volantra Segment File"));
    const std::string line = "Save Segment Button Clicked\n";
    const size_t first = Log().find(line);
    ASSERT_NE(first, std::string::npos);
    // A second match after the first shows that the refused click and the one that opened the
    // dialog each wrote the line.
    EXPECT_NE(Log().find(line, first + 1), std::string::npos);
}

TEST_F(ControlPanelActions, MarkButtonsMoveTheMarksOrReportARangeError) {
    StartWithTrack();
    LoadFirstTrack();
    EXPECT_EQ(Text(kMarkInField), "1");
    EXPECT_EQ(Text(kMarkOutField), "300");

    // A mark is the record position plus one: from record 25 the mark in becomes 26. At the end
    // 301 would not lie before the mark out of 300, and at the beginning 1 would not lie after 26,
    // so both are refused and the marks keep their values.
    Click(kSkipForwardButton);
    Click(kMarkInButton);
    EXPECT_EQ(Text(kMarkInField), "26");
    EXPECT_TRUE(Logged("Mark In Button Clicked"));
    EXPECT_FALSE(MessageShown("Segment Range Error"));

    Click(kEndButton);
    Click(kMarkInButton);  // not before the mark out
    EXPECT_TRUE(MessageShown("Segment Range Error"));
    EXPECT_EQ(Text(kMarkInField), "26");
    AnswerMessage();
    EXPECT_FALSE(MessageShown("Segment Range Error"));

    Click(kBeginningButton);
    Click(kMarkOutButton);  // not after the mark in
    EXPECT_TRUE(MessageShown("Segment Range Error"));
    EXPECT_EQ(Text(kMarkOutField), "300");
    EXPECT_TRUE(Logged("Mark Out Button Clicked"));
    AnswerMessage();

    // 0 + 25 + 25 = 50, so the mark out becomes 51, which lies after 26 and is accepted.
    Click(kSkipForwardButton);
    Click(kSkipForwardButton);
    Click(kMarkOutButton);
    EXPECT_EQ(Text(kMarkOutField), "51");
}

TEST_F(ControlPanelActions, ClearTrackEmptiesTheSlotAndItsDisplays) {
    StartWithTrack();
    LoadFirstTrack();
    ASSERT_EQ(Text(kFileCaption), "flight.vld (Glider.acf)");
    Click(kClearTrackButton);
    EXPECT_EQ(Text(kFileCaption), "");
    EXPECT_EQ(Text(kFrameField), "0");
    EXPECT_EQ(Text(kMarkInField), "0");
    EXPECT_EQ(Text(kMarkOutField), "0");
    EXPECT_EQ(Text(kSlotLabel), "Aircraft 1");
    EXPECT_EQ(Property(kLoadedBox, xpProperty_ButtonState), 0);
    EXPECT_EQ(Property(kForwardButton, xpProperty_Enabled), 0);
    EXPECT_TRUE(Logged("Clear Track Button Clicked"));
}

TEST_F(ControlPanelActions, ClearAllTracksSelectsSlot1AndMonitorsNothing) {
    WriteTrackFile(root_.pluginFolder() / "long.vld", 2, NumberedRecords(301));
    WriteSet("one.vls", {"long.vld"});
    Start(12100, kLogging);
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    ASSERT_EQ(Text(kFileCaption), "one.vls");
    Click(kMonitorSelector);
    // The monitor menu starts at item 0, so its top is that of the selector and the middle of row
    // 1 lies 12 + 6 below it.
    sim().click(Widget(kMonitorSelector).left + 8, Widget(kMonitorSelector).top - 12 - 6);  // "1"
    ASSERT_EQ(Text(kMonitoredCaption), "(1)");

    Click(kClearAllButton);
    EXPECT_EQ(Text(kSlotLabel), "Aircraft 1");
    EXPECT_EQ(Property(kSlotSelector, kPopupSelection), 1);
    EXPECT_EQ(Property(kMonitorSelector, kPopupSelection), 0);
    EXPECT_EQ(Text(kMonitoredCaption), "");
    EXPECT_EQ(Text(kFileCaption), "");
    EXPECT_EQ(Property(kForwardButton, xpProperty_Enabled), 0);
    EXPECT_TRUE(Logged("Clear All Tracks Button Clicked"));
}

TEST_F(ControlPanelActions, UntickingLoadedTakesTheSlotOutOfPlayback) {
    StartWithTrack();
    LoadFirstTrack();
    Click(kForwardButton);
    sim().runSeconds(0.5);
    Click(kLoadedBox);
    EXPECT_EQ(Property(kForwardButton, xpProperty_Enabled), 0);
    // Read after the box is unticked, so the exact comparison covers only the time the slot is out
    // of playback.
    const double x = PlaneX(1);
    sim().runSeconds(1.0);
    EXPECT_EQ(PlaneX(1), x);
}

TEST_F(ControlPanelActions, LoopBoxWrapsPlaybackAtTheMarks) {
    // With a step of 0 only the wrap moves the slot: the test at the mark out is inclusive.
    struct Case {
        bool loop;
        int record;
    } const cases[] = {{true, 1}, {false, 300}};
    // Playback starts on record 300, which is also the mark out. With looping it goes to the mark
    // in, record 1; without it stays at 300.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loop);
        StartWithTrack();
        LoadFirstTrack();
        if (c.loop) Click(kLoopBox);
        TypeInto(kTimeMultField, "0");
        Click(kEndButton);
        Click(kForwardButton);
        sim().runSeconds(0.5);
        EXPECT_NEAR(PlaneX(1), RecordX(c.record), kMetre);
        EXPECT_TRUE(Logged(c.loop ? "Loop Playback is Enabled" : "Loop Playback is Disabled"));
        sim_.reset();
    }
}

TEST_F(ControlPanelActions, LoopBoxWithAllSlotsLeavesTheSlotsOwnLoopFlags) {
    WriteTrackFile(root_.pluginFolder() / "long.vld", 2, NumberedRecords(301));
    WriteSet("one.vls", {"long.vld"});
    Start(12100, kLogging);
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    ASSERT_EQ(Text(kSlotLabel), "All Aircraft");
    Click(kLoopBox);
    TypeInto(kTimeMultField, "0");
    Click(kEndButton);
    Click(kForwardButton);
    sim().runSeconds(1.1);  // the stopped clock calls once a second
    EXPECT_NEAR(PlaneX(1), RecordX(300), kMetre);  // slot 1 does not loop: no wrap to its mark in
    Click(kUpArrow);
    // The box shows the flag of the current selection: it is clear on slot 1 and ticked again on
    // All Aircraft.
    EXPECT_EQ(Property(kLoopBox, xpProperty_ButtonState), 0);
    Click(kDownArrow);
    EXPECT_EQ(Property(kLoopBox, xpProperty_ButtonState), 1);
}

TEST_F(ControlPanelActions, LoadFileThenCancelLeavesTheSlotAtTheStart) {
    StartWithTrack();
    LoadFirstTrack();
    Click(kEndButton);
    // The round through the dialog takes the slot from record 300 back to the start even though it
    // is cancelled; the track itself stays loaded and can still be played.
    Click(kLoadFileButton);
    ASSERT_TRUE(sim().clickCaption(" Cancel"));
    sim().runSeconds(1.5);
    // With a step of 0 playing only prepares the slot where it stands.
    TypeInto(kTimeMultField, "0");
    Click(kForwardButton);
    sim().runSeconds(1.1);  // the stopped clock calls once a second
    EXPECT_NEAR(PlaneX(1), RecordX(0), kMetre);
}

}  // namespace
