// The file dialog in this process: opened through its openers, used with the mouse and keys.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_test_support.h"
#include "host/display.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "ui/file_dialog.h"
#include "ui/file_dialog_parts.h"
#include "widgets/list_box.h"
#include "widgets/widget_tree.h"

namespace {

using namespace file_test_support;
using test_support::NumberedRecords;

// Row r of the dialog's list box, whose top edge is at 570.
constexpr int kListX = 700;
// Rows are 12 units high and counted down from the top edge; the extra 6 aims at the middle of the
// row. Row 0 gives 564, row 1 gives 552.
int RowY(int row) { return 570 - 12 * row - 6; }

// Drives the dialog through simulated mouse and key events and reads the outcome back from the
// widgets, the plug-in's globals, the folder and the log. The base fixture supplies a fresh folder
// and a cleared track table for each test.
class FileDialogTest : public PluginFilesTest {
protected:
    // The dialog goes first, while the state set up by the base class still stands.
    // current_airport is cleared here because the base TearDown resets just the track table and
    // the settings, and some tests write to it.
    void TearDown() override {
        DestroyFileDialog();
        current_airport[0] = '\0';
        PluginFilesTest::TearDown();
    }

    // Press and release land on the same point, and both are sent while the CallingPlugin object
    // is alive, so they run under the plug-in's identity.
    static void Click(int x, int y) {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        xpsim::display::mouseEvent(x, y, xplm_MouseDown);
        xpsim::display::mouseEvent(x, y, xplm_MouseUp);
    }
    // Searches all existing widgets by id. An unknown widget marks the test as failed but does not
    // stop it; the caller carries on with an empty record.
    static xpsim::widgets::WidgetInfo Info(XPWidgetID widget) {
        for (const auto &info : xpsim::widgets::all())
            if (info.id == widget) return info;
        ADD_FAILURE() << "no such widget";
        return {};
    }
    // Aims at the centre of the widget's rectangle: the OK button, 660 to 710 across and 332 to
    // 310 down, is hit at (685, 321).
    static void ClickWidget(XPWidgetID widget) {
        const auto info = Info(widget);
        Click((info.left + info.right) / 2, (info.top + info.bottom) / 2);
    }
    static void ClickOk() { ClickWidget(file_dialog_widgets.ok_button); }
    static void ClickDelete() { ClickWidget(file_dialog_widgets.delete_button); }
    static void Key(char key, XPLMKeyFlags flags) { xpsim::display::keyEvent(key, flags, key); }
    // Both halves matter: the press edits the text, while the buttons are brought up to date on
    // the release.
    static void Stroke(char key) {
        Key(key, xplm_DownFlag);
        Key(key, xplm_UpFlag);
    }
    // Runs the playback clock once by hand. The buttons just leave a value in
    // file_dialog_close_request, and it is this call that acts on it and removes the window.
    static void ClockCall() {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        PlaybackClock(0.0f, 0.0f, 0, nullptr);
    }

    // The buffer starts zero-filled and one byte is held back from the length passed, so the
    // result is terminated even when the descriptor fills the rest.
    static std::string Text(XPWidgetID widget) {
        char text[512] = "";
        XPGetWidgetDescriptor(widget, text, sizeof text - 1);
        return text;
    }
    // Sets the text directly, so it also works in the load dialogs, whose field is not enabled for
    // typing. No key is released, so the buttons do not follow the change; this lets a test submit
    // an empty name.
    static void SetName(const std::string &name) { XPSetWidgetDescriptor(file_dialog_widgets.name_field, name.c_str()); }
    static std::string Name() { return Text(file_dialog_widgets.name_field); }
    static bool Enabled(XPWidgetID widget) { return XPGetWidgetProperty(widget, xpProperty_Enabled, nullptr) != 0; }
    // The list box keeps a pointer to its items in a widget property. The dialog must be open when
    // this is called; the returned copy stays valid after the dialog is replaced.
    static std::vector<std::string> Listed() {
        const auto *store = reinterpret_cast<const ListBoxItems *>(
            XPGetWidgetProperty(file_dialog_widgets.list_box, ListBoxStore, nullptr));
        return store->items;
    }
    // Looks for the message box text in the log. This relies on the AutoStart setting made in
    // SetUp, which sends message boxes there.
    bool Reported(const std::string &line1, const std::string &line2) const {
        return logHas(Notification("Volantra Plugin Error", line1, line2));
    }
    // Drops what the log holds so far.
    static void ForgetLog() { StartLog(); }
};

TEST_F(FileDialogTest, EachKindBuildsItsWindowWithTheSameLayout) {
    // Without this the segment dialog would refuse to open and its row in the table would fail.
    track_file_loaded = 1;
    struct Kind {
        void (*open)();
        int32_t mode;
        const char *title;
        bool name_editable, has_delete;
    } const kinds[] = {
        {OpenLoadFileDialog, kLoadTrackMode, "Load Volantra File", false, false},
        {OpenSaveSegmentDialog, kSaveSegmentMode, "Save Volantra Segment File", true, false},
        {OpenLoadSetDialog, kLoadSetMode, "Load Set File", false, true},
        {OpenSaveSetDialog, kSaveSetMode, "Save Set File", true, true},
    };
    struct Rect {
        int left, top, right, bottom;
    };
    const auto rect_of = [](XPWidgetID widget) {
        const auto info = Info(widget);
        return Rect{info.left, info.top, info.right, info.bottom};
    };
    // Rect has no comparison operator of its own, so the four edges are compared one by one.
    const auto same = [](Rect a, Rect b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    for (const Kind &kind : kinds) {
        kind.open();
        SCOPED_TRACE(kind.title);
        EXPECT_EQ(file_dialog_mode, kind.mode);
        ASSERT_NE(file_dialog_window, nullptr);
        EXPECT_EQ(Text(file_dialog_window), kind.title);
        // Edges are given as left, top, right, bottom. Vertical positions grow upwards, so top is
        // the larger number.
        EXPECT_TRUE(same(rect_of(file_dialog_window), {650, 600, 890, 300}));
        EXPECT_EQ(XPGetWidgetProperty(file_dialog_window, xpProperty_MainWindowHasCloseBoxes, nullptr), 0);
        const FileDialogWidgets &w = file_dialog_widgets;
        EXPECT_TRUE(same(rect_of(w.list_box), {660, 570, 880, 370}));
        EXPECT_TRUE(same(rect_of(w.name_field), {660, 362, 860, 340}));
        EXPECT_TRUE(same(rect_of(w.ok_button), {660, 332, 710, 310}));
        EXPECT_TRUE(same(rect_of(w.cancel_button), {720, 332, 770, 310}));
        EXPECT_EQ(Text(w.ok_button), " OK");
        EXPECT_EQ(Text(w.cancel_button), " Cancel");
        EXPECT_EQ(Enabled(w.name_field), kind.name_editable);
        // Stops the test on a mismatch, because the checks below use delete_button whenever
        // has_delete is set.
        ASSERT_EQ(w.delete_button != nullptr, kind.has_delete);
        if (kind.has_delete) {
            EXPECT_TRUE(same(rect_of(w.delete_button), {780, 332, 860, 310}));
            EXPECT_EQ(Text(w.delete_button), " Delete File");
        }
        for (XPWidgetID child : {w.list_box, w.name_field, w.ok_button, w.cancel_button})
            EXPECT_EQ(XPGetParentWidget(child), file_dialog_window);
    }
    // Each opening replaced the one before.
    int roots = 0;
    // Counts top-level widgets. The loop opened four dialogs without closing any, so a window left
    // behind would raise the count above one.
    for (const auto &info : xpsim::widgets::all()) roots += info.root ? 1 : 0;
    EXPECT_EQ(roots, 1);
}

TEST_F(FileDialogTest, ListsTheFilesWithExactlyItsExtensionAndNamesTheFirst) {
    // Near misses surround the two track files that should be listed: another ending after .vld,
    // capital letters, no extension, and e.f.vld, which is left out because of its additional dot.
    for (const char *name : {"a.vld", "b.vls", "c.vld.old", "d.VLD", "e.f.vld", "g.vld", "noext"})
        WriteBytes(folder() / name, "x");
    // A directory with a matching name is listed like a file, since the listing goes by name.
    fs::create_directory(folder() / "h.vls");
    OpenLoadFileDialog();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.vld", "g.vld"}));
    EXPECT_EQ(Name(), "a.vld");
    EXPECT_TRUE(logHas("Contents of Volantra directory :-\na.vld\ng.vld\n"));
    OpenSaveSetDialog();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b.vls", "h.vls"}));
    EXPECT_EQ(Name(), "b.vls");
}

TEST_F(FileDialogTest, PickingARowPutsItsNameInTheFieldAndEnablesTheButtons) {
    for (const char *name : {"a.vls", "b.vls"}) WriteBytes(folder() / name, "x");
    OpenLoadSetDialog();
    Click(kListX, RowY(1));
    EXPECT_EQ(Name(), "b.vls");
    EXPECT_TRUE(Enabled(file_dialog_widgets.ok_button));
    EXPECT_TRUE(Enabled(file_dialog_widgets.delete_button));
    EXPECT_TRUE(logHas("Listbox Selection :-\nb.vls\n"));
    // A press below the last row leaves the selection, and the release reports it again.
    Click(kListX, RowY(5));
    // The press was at y 504, well under the second row, whose lower edge is at 546.
    EXPECT_EQ(Name(), "b.vls");
}

TEST_F(FileDialogTest, OkLoadsTheTrackIntoTheSelectedSlotAndTheClockRemovesTheDialog) {
    writeTrack("first.vld", 3, 5);
    writeTrack("second.vld", 3, 8);
    // A slot other than the first shows that the load follows the selection.
    selected_slot = 3;
    OpenLoadFileDialog();
    Click(kListX, RowY(1));
    ClickOk();
    EXPECT_EQ(slots[3].loaded, 1);
    // Frames are numbered from zero, so the 8 records of second.vld end at frame 7.
    EXPECT_EQ(slots[3].last_frame, 7);
    EXPECT_STREQ(slots[3].slot_track_name, "second.vld");
    EXPECT_STREQ(set_table[3].track_name, "second.vld");
    EXPECT_EQ(set_table[3].in_use, 1);
    // The load leaves playback running with a stop already requested, so the next clock call ends
    // it; playing is 0 after ClockCall below.
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(stop_requested, 1);
    EXPECT_EQ(forward, 0);
    EXPECT_EQ(slots[3].frame_position, 1);
    EXPECT_TRUE(logHas("Load File Mode\n"));
    // OK leaves 2 and Cancel leaves 1. The window still exists at this point, as the next check
    // shows.
    EXPECT_EQ(file_dialog_close_request, 2);
    EXPECT_NE(xpsim::widgets::findByDescriptor("Load Volantra File"), nullptr);

    ClockCall();
    EXPECT_EQ(file_dialog_window, nullptr);
    EXPECT_EQ(file_dialog_close_request, 0);
    EXPECT_EQ(xpsim::widgets::findByDescriptor("Load Volantra File"), nullptr);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(slots[3].frame_position, 1);
    // Closing the dialog does not reset its mode.
    EXPECT_EQ(file_dialog_mode, kLoadTrackMode);
}

TEST_F(FileDialogTest, OkWhileAllSlotsAreSelectedLoadsNothingAndClearsNothing) {
    writeTrack("one.vld", 3, 5);
    test_support::PutTrack(2, 3, NumberedRecords(9));
    // Entry 0 and slot 2 are filled beforehand so that any clearing, of the selected entry or of
    // all slots, would be noticed.
    set_table[0].in_use = 1;
    std::snprintf(set_table[0].track_name, sizeof set_table[0].track_name, "kept");
    // Slot number 0 stands for all slots, and a single track cannot be loaded into that selection.
    selected_slot = 0;
    OpenLoadFileDialog();
    ClickOk();
    EXPECT_EQ(set_table[0].in_use, 1);
    EXPECT_STREQ(set_table[0].track_name, "kept");
    EXPECT_EQ(slots[2].loaded, 1);
    EXPECT_EQ(slots[2].last_frame, 8);
    EXPECT_EQ(slots[2].track_records.size(), 9u);
    EXPECT_EQ(slots[0].loaded, 0);
    EXPECT_EQ(playing, 0);
    EXPECT_FALSE(logHas("Load File Mode"));
    EXPECT_EQ(file_dialog_close_request, 2);
}

// A failed load still empties what it was to replace: the selected slot for a track, every
// slot for a set.
TEST_F(FileDialogTest, OkWithAnEmptyFolderTriesTheFolderItself) {
    // Two filled slots show how far each failure reaches: the failed track load empties slot 1 and
    // spares slot 4, then the failed set load empties slot 4 as well.
    test_support::PutTrack(1, 3, NumberedRecords(5));
    test_support::PutTrack(4, 3, NumberedRecords(5));
    set_table[1].in_use = 1;
    OpenLoadFileDialog();
    EXPECT_TRUE(Listed().empty());
    // With no name to add, the path that OK tries to load is the folder alone.
    EXPECT_EQ(Name(), "");
    ClickOk();
    EXPECT_TRUE(Reported("Unable to Load Data File", "Check that Volantra directory exists"));
    EXPECT_EQ(slots[1].loaded, 0);
    EXPECT_EQ(set_table[1].in_use, 0);
    EXPECT_EQ(slots[4].loaded, 1);
    EXPECT_FALSE(logHas("Load File Mode"));
    EXPECT_EQ(file_dialog_close_request, 2);

    OpenLoadSetDialog();
    ClickOk();
    EXPECT_TRUE(Reported("Unable to Load Set File", "Check that Volantra directory exists"));
    EXPECT_EQ(slots[4].loaded, 0);
    EXPECT_EQ(selected_slot, 0);
    // Unlike the track load above, the set load writes its mode line even when it failed.
    EXPECT_TRUE(logHas("Load Set Mode\n"));
    EXPECT_EQ(file_dialog_close_request, 2);
}

TEST_F(FileDialogTest, CancelOnlyRequestsTheClose) {
    writeTrack("one.vld", 3, 5);
    OpenLoadFileDialog();
    ClickWidget(file_dialog_widgets.cancel_button);
    // The value 1 marks a cancel; nothing is loaded and the window waits for the clock as it does
    // after OK.
    EXPECT_EQ(file_dialog_close_request, 1);
    EXPECT_EQ(slots[1].loaded, 0);
    EXPECT_NE(file_dialog_window, nullptr);
    ClockCall();
    EXPECT_EQ(file_dialog_window, nullptr);
}

TEST_F(FileDialogTest, AnOpenerReplacesTheDialogAndForgetsAnOkPressedInTheOldOne) {
    OpenLoadFileDialog();
    ClickOk();
    ASSERT_EQ(file_dialog_close_request, 2);
    OpenLoadSetDialog();
    // The opener must clear the old request. If the 2 survived, the clock call below would remove
    // the dialog just opened.
    EXPECT_EQ(file_dialog_close_request, 0);
    ClockCall();
    EXPECT_NE(file_dialog_window, nullptr);
    EXPECT_NE(xpsim::widgets::findByDescriptor("Load Set File"), nullptr);
    EXPECT_EQ(xpsim::widgets::findByDescriptor("Load Volantra File"), nullptr);
}

TEST_F(FileDialogTest, SegmentDialogIsRefusedUntilATrackWasRead) {
    // SetUp left track_file_loaded at 0, so the opener reports the problem and builds no window.
    OpenSaveSegmentDialog();
    EXPECT_EQ(file_dialog_window, nullptr);
    EXPECT_TRUE(Reported("No Data File Loaded", "Please Load a Data File"));
}

TEST_F(FileDialogTest, SegmentIsSavedFromTheMarkedRecordsUnderTheCompletedName) {
    const auto records = NumberedRecords(6);
    test_support::PutTrack(2, 3, records);
    slots[2].track_header = Header(3);
    slots[2].mark_in = 2;
    slots[2].mark_out = 4;
    // PutTrack fills the slot without a load through the dialog, so the flag that the opener
    // checks is set by hand.
    track_file_loaded = 1;
    selected_slot = 2;
    OpenSaveSegmentDialog();
    SetName("part");
    ClickOk();
    // Marks count from one and both ends are included: 2 to 4 saves the records at indexes 1, 2
    // and 3. The typed name had no extension and received .vld.
    EXPECT_EQ(ReadBytes(folder() / "part.vld"),
              TrackBytes(Header(3), std::vector<FrameRecord>(records.begin() + 1, records.begin() + 4)));
    EXPECT_TRUE(logHas("Save Segment Mode\n"));
    EXPECT_EQ(file_dialog_close_request, 2);
}

TEST_F(FileDialogTest, SetIsSavedUnderTheCompletedNameAndItsAirportIsListed) {
    // A name without a dot gets .vls, and one already ending in .vls stays as it is. In the third
    // case the dot is already there, so just the letters vls are appended, giving EGLL.oldvls.
    struct Case {
        const char *typed, *written;
    } const cases[] = {{"EGLL", "EGLL.vls"}, {"EGLL.vls", "EGLL.vls"}, {"EGLL.old", "EGLL.oldvls"}};
    for (const Case &c : cases) {
        // The second case writes the same file as the first; without the removal its checks could
        // pass on the earlier output.
        fs::remove(folder() / c.written);
        OpenSaveSetDialog();
        SetName(c.typed);
        ClickOk();
        EXPECT_EQ(fs::file_size(folder() / c.written), 6000u) << c.typed;
        EXPECT_TRUE(logHas("Save Set Mode\n"));
    }
    // EGLL.vls and EGLL.oldvls both exist by now, yet the airport appears once. The assertion also
    // guards the read of element 0.
    ASSERT_EQ(airport_filter_count, 1);
    EXPECT_STREQ(airport_filter_list[0], "EGLL");
}

TEST_F(FileDialogTest, SetIsLoadedIntoTheSlotsAndAllSlotsAreSelected) {
    writeTrack("t.vld", 3, 10);
    // A set file is the raw bytes of this whole array. The entries left at zero are not in use, so
    // just slot 2 receives a track.
    SetEntry entries[kSetEntryCount] = {};
    entries[2].in_use = 1;
    std::snprintf(entries[2].track_name, sizeof entries[2].track_name, "t.vld");
    entries[2].offset = 4;
    entries[2].loaded = 1;
    entries[2].mark_in = 2;
    entries[2].mark_out = 6;
    entries[2].loop = 1;
    WriteBytes(folder() / "KSF.vls", BytesOf(entries));
    // Slot 5 holds a track that the set does not mention, to prove that loading a set empties such
    // slots.
    test_support::PutTrack(5, 3, NumberedRecords(4));
    settings.AutoLoadSet = 1;
    // A different airport is put in first. With AutoLoadSet on, the load replaces it with the file
    // name up to the extension, so KSF.vls gives KSF.
    std::snprintf(current_airport, sizeof current_airport, "EGLL");

    OpenLoadSetDialog();
    ClickOk();
    EXPECT_EQ(slots[5].loaded, 0);
    EXPECT_EQ(slots[2].loaded, 1);
    EXPECT_EQ(slots[2].frame_position, 4);
    EXPECT_EQ(slots[2].mark_in, 2);
    EXPECT_EQ(slots[2].mark_out, 6);
    EXPECT_EQ(slots[2].loop, 1);
    EXPECT_EQ(selected_slot, 0);
    EXPECT_STREQ(last_loaded_set, "KSF.vls");
    EXPECT_STREQ(current_airport, "KSF");
    EXPECT_TRUE(logHas("Load Set File :: File Loaded :- " + inFolder("KSF.vls") + "\n"));
    EXPECT_TRUE(logHas("Load Set Mode\n"));

    // Without automatic loading the current airport is left alone.
    settings.AutoLoadSet = 0;
    // The first load changed this to KSF, so it is set back before checking that it stays
    // untouched.
    std::snprintf(current_airport, sizeof current_airport, "EGLL");
    OpenLoadSetDialog();
    ClickOk();
    EXPECT_EQ(slots[2].loaded, 1);
    EXPECT_STREQ(current_airport, "EGLL");
}

TEST_F(FileDialogTest, DeletingASetRemovesItAndListsTheRest) {
    for (const char *name : {"A.vls", "B.vls", "C.vls"}) WriteBytes(folder() / name, "x");
    OpenLoadSetDialog();
    Click(kListX, RowY(1));
    ClickDelete();
    EXPECT_FALSE(fs::exists(folder() / "B.vls"));
    EXPECT_TRUE(logHas("B.vls deleted\n"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A.vls", "C.vls"}));
    EXPECT_EQ(Name(), "A.vls");
    // The first remaining name is shown in the field, but both buttons are off, so a second click
    // cannot delete A.vls straight away.
    EXPECT_FALSE(Enabled(file_dialog_widgets.ok_button));
    EXPECT_FALSE(Enabled(file_dialog_widgets.delete_button));
    EXPECT_EQ(file_dialog_close_request, 0);

    OpenSaveSetDialog();
    // Deleting completes a typed name as saving does: C removes C.vls, while the log line keeps
    // the name as typed.
    SetName("C");
    ClickDelete();
    EXPECT_FALSE(fs::exists(folder() / "C.vls"));
    EXPECT_TRUE(logHas("C deleted\n"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A.vls"}));
}

TEST_F(FileDialogTest, DeletionWithoutANameOrOfAMissingFileChangesNothing) {
    WriteBytes(folder() / "A.vls", "x");
    // This name exists and is listed, but it is a directory, so deleting it must fail just as for
    // a missing file.
    fs::create_directory(folder() / "dir.vls");
    OpenSaveSetDialog();
    SetName("");
    ClickDelete();
    EXPECT_TRUE(Reported("Unable to delete Data File.", "Please select a File Name"));
    for (const char *name : {"missing", "dir.vls"}) {
        // Both names produce the same report, so the log is restarted to keep the first from
        // satisfying the check for the second.
        ForgetLog();
        SetName(name);
        ClickDelete();
        EXPECT_TRUE(logHas(std::string("Problem deleting :- ") + name + "\n")) << name;
        EXPECT_TRUE(Reported("Unable to delete Set File.", "File may be in use.")) << name;
    }
    EXPECT_TRUE(fs::is_directory(folder() / "dir.vls"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A.vls", "dir.vls"}));
    EXPECT_NE(file_dialog_window, nullptr);
    EXPECT_EQ(file_dialog_close_request, 0);
}

// Typed names climbing out of the plug-in folder, absolute ones and those too long for their
// buffers touch nothing and leave the dialog open for a correction.
TEST_F(FileDialogTest, NamesOutsideTheFolderOrTooLongAreRefused) {
    const fs::path outside = folder().parent_path();
    const std::string absolute = (outside / "abs").string();
    // These files sit where the refused names would lead once completed: the absolute name plus
    // .vls is abs.vls. Their contents are compared after the loop.
    WriteBytes(outside / "victim.vls", "keep");
    WriteBytes(outside / "abs.vls", "keep");
    // A valid set with entry 1 in use is placed outside the folder. If it were loaded,
    // set_table[1].in_use would become 1 and the track in slot 1 would be lost.
    SetEntry entries[kSetEntryCount] = {};
    entries[1].in_use = 1;
    std::snprintf(entries[1].track_name, sizeof entries[1].track_name, "t.vld");
    WriteBytes(outside / "set.vls", BytesOf(entries));
    test_support::PutTrack(1, 3, NumberedRecords(4));
    track_file_loaded = 1;
    const std::string too_long(300, 'n');

    // The typed names cover a leading climb, an absolute path and a climb hidden behind a
    // subfolder. The 252 letters for a segment become 256 characters once .vld is added.
    struct Case {
        void (*open)();
        bool press_delete;
        std::string typed;
        const char *line1;
    } const cases[] = {
        {OpenSaveSetDialog, false, "../x", "Invalid File Name"},
        {OpenSaveSetDialog, false, absolute, "Invalid File Name"},
        {OpenSaveSetDialog, false, too_long, "File Name Too Long"},
        {OpenSaveSegmentDialog, false, "../x.vld", "Invalid File Name"},
        {OpenSaveSegmentDialog, false, absolute + ".vld", "Invalid File Name"},
        {OpenSaveSegmentDialog, false, std::string(252, 'n'), "File Name Too Long"},
        {OpenLoadSetDialog, false, "../set.vls", "Invalid File Name"},
        {OpenLoadSetDialog, true, "../victim.vls", "Invalid File Name"},
        {OpenSaveSetDialog, true, absolute, "Invalid File Name"},
        {OpenSaveSetDialog, true, "sub/../../victim", "Invalid File Name"},
        {OpenLoadFileDialog, false, "../t.vld", "Invalid File Name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ForgetLog();
        c.open();
        SetName(c.typed);
        if (c.press_delete)
            ClickDelete();
        else
            ClickOk();
        EXPECT_TRUE(Reported(c.line1, "Check Log file for details"));
        EXPECT_EQ(file_dialog_close_request, 0);
        // The mode lines written by the OK actions end in this text, so one search covers loading
        // and saving of both kinds.
        EXPECT_FALSE(logHas(" Mode\n"));
        EXPECT_FALSE(logHas("deleted"));
    }
    EXPECT_EQ(ReadBytes(outside / "victim.vls"), "keep");
    EXPECT_EQ(ReadBytes(outside / "abs.vls"), "keep");
    EXPECT_FALSE(fs::exists(outside / "x.vls"));
    EXPECT_FALSE(fs::exists(outside / "x.vld"));
    EXPECT_FALSE(fs::exists(outside / "abs.vld"));
    EXPECT_EQ(slots[1].loaded, 1);
    EXPECT_EQ(set_table[1].in_use, 0);
}

TEST_F(FileDialogTest, ReleasedKeysEnableTheButtonsWhileTheNameHoldsText) {
    WriteBytes(folder() / "S.vls", "x");
    OpenSaveSetDialog();
    // The click gives the field the keyboard focus; the keys that follow would otherwise not reach
    // it.
    ClickWidget(file_dialog_widgets.name_field);
    Stroke(31);  // to the end of the text
    // Five backspaces, one for each character of S.vls.
    for (int i = 0; i < 5; ++i) Stroke(8);
    EXPECT_EQ(Name(), "");
    EXPECT_FALSE(Enabled(file_dialog_widgets.ok_button));
    EXPECT_FALSE(Enabled(file_dialog_widgets.delete_button));
    Key('k', xplm_DownFlag);
    EXPECT_EQ(Name(), "k");
    // The press has already put the letter in the field, but the buttons wait for the release.
    EXPECT_FALSE(Enabled(file_dialog_widgets.ok_button));
    Key('k', xplm_UpFlag);
    EXPECT_TRUE(Enabled(file_dialog_widgets.ok_button));
    EXPECT_TRUE(Enabled(file_dialog_widgets.delete_button));
}

// Both ways of closing must accept that no window exists. TearDown depends on this too, as it
// destroys the dialog even after a test in which the clock has already removed it.
TEST_F(FileDialogTest, WithoutADialogNothingIsClosed) {
    ClockCall();
    DestroyFileDialog();
    EXPECT_EQ(file_dialog_window, nullptr);
}

}  // namespace
