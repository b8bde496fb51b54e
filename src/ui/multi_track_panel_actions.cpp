/*
 * Turns clicks in the multi-track panel into actions on slots. MultiTrackCallback sorts messages
 * into button presses and check box changes; the widget is then matched to a row, and the row and
 * the page shown give the slot. The slot is selected before it is acted on, because calls such as
 * Play and StopPlayback take no slot. Afterwards ShowSlotInPanels brings the control panel and the
 * row into line with the slot's new state.
 */
#include "ui/multi_track_panel_actions.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/messages.h"
#include "config/number_text.h"
#include "config/plugin_state.h"
#include "playback/segments.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/message_box.h"
#include "ui/multi_track_panel.h"
#include "ui/multi_track_panel_widgets.h"
#include "ui/widget_values.h"
#include "ui/window_refresh.h"
#include "widgets/popup_button.h"

namespace {

// The first seven follow the order of MultiTrackRow::transport, and FindRowButton casts an index
// straight to this type. New buttons outside the transport group belong after End.
enum class RowButton { Beginning, SkipBack, Reverse, Stop, Forward, SkipForward, End, MarkIn, MarkOut };

struct PressedRowButton {
    int row;
    RowButton button;
};

// Fills found only when it returns true.
bool FindRowButton(XPWidgetID widget, PressedRowButton &found) {
    for (int r = 0; r < kRowsPerPage; ++r) {
        const MultiTrackRow &row = multi_track_rows[r];
        for (int b = 0; b < kRowTransportCount; ++b) {
            if (row.transport[b] == widget) {
                // Index 4, for example, is the " >" button and becomes Forward.
                found = {r, static_cast<RowButton>(b)};
                return true;
            }
        }
        if (row.mark_in_button == widget) {
            found = {r, RowButton::MarkIn};
            return true;
        }
        if (row.mark_out_button == widget) {
            found = {r, RowButton::MarkOut};
            return true;
        }
    }
    return false;
}

// Marks can be set without a loaded track file; the transport buttons cannot act without one.
bool NeedsLoaded(RowButton button) { return button != RowButton::MarkIn && button != RowButton::MarkOut; }

const char *LogLine(RowButton button) {
    switch (button) {
        case RowButton::Beginning: return "Beginning Of File Button Clicked";
        case RowButton::SkipBack: return "Skip Backward Button Clicked";
        case RowButton::Reverse: return "Reverse Play Button Clicked";
        case RowButton::Stop: return "Stop Button Clicked";
        case RowButton::Forward: return "Forward Play Button Clicked";
        case RowButton::SkipForward: return "Skip Forward Button Clicked";
        case RowButton::End: return "End Of File Button Clicked";
        case RowButton::MarkIn: return "Mark In Button Clicked";
        case RowButton::MarkOut: return "Mark Out Button Clicked";
    }
    // Reached only by a value that is no enumerator; the switch has no default.
    return "";
}

void PressRowButton(PressedRowButton pressed) {
    // On page 2, row 3 is slot 5 * 2 + 3 = 13.
    const int32_t k = kRowsPerPage * multi_track_page + pressed.row;
    // Beginning stops playback and selects the slot ahead of the loaded check, so both happen even
    // when the press then ends in ReportNoData. The other transport buttons return from that check
    // before reaching Select(k).
    if (pressed.button == RowButton::Beginning) {
        StopPlayback();
        Select(k);
    }
    if (NeedsLoaded(pressed.button) && !track_file_loaded) {
        ReportNoData();
        return;
    }
    Select(k);
    switch (pressed.button) {
        case RowButton::Beginning: GoToBeginning(k); break;
        case RowButton::SkipBack: Skip(k, 0, SkipAmount()); break;
        case RowButton::Reverse: Play(0); break;
        case RowButton::Stop: StopPlayback(); break;
        case RowButton::Forward: Play(1); break;
        case RowButton::SkipForward: Skip(k, 1, SkipAmount()); break;
        case RowButton::End: GoToEnd(k); break;
        case RowButton::MarkIn: MarkSegmentIn(k); break;
        case RowButton::MarkOut: MarkSegmentOut(k); break;
    }
    RefreshWindows();
    ShowSlotInPanels(k);
    LogAtLevel(LogLine(pressed.button), 2);
}

void TurnPage(int32_t step) {
    multi_track_page += step;
    // Pages wrap at both ends. With 4 pages, stepping back from 0 gives -1 and lands on 3, and
    // stepping on from 3 gives 4 and lands on 0.
    if (multi_track_page < 0) multi_track_page = multi_track_pages - 1;
    if (multi_track_page > multi_track_pages - 1) multi_track_page = 0;
    RefreshPanels();
}

// Returns 1 only for a widget of this panel; 0 leaves the message to other handlers.
int PushButtonPressed(XPWidgetID widget) {
    PressedRowButton pressed{};
    if (FindRowButton(widget, pressed)) {
        PressRowButton(pressed);
        return 1;
    }
    if (widget == previous_page_button) {
        TurnPage(-1);
        return 1;
    }
    if (widget == next_page_button) {
        TurnPage(1);
        return 1;
    }
    return 0;
}

void CheckBoxChanged(XPWidgetID widget) {
    for (int r = 0; r < kRowsPerPage; ++r) {
        const MultiTrackRow &row = multi_track_rows[r];
        const int32_t k = kRowsPerPage * multi_track_page + r;
        if (widget == row.loaded_box) {
            Select(k);
            // The box has already flipped when the message arrives, so its state is the wanted
            // value. The lines below show slots[k].loaded rather than the box's state, so the
            // displays follow what the slot holds after SetLoaded.
            SetLoaded(k, static_cast<int32_t>(WidgetValue(widget, xpProperty_ButtonState)));
            SetWidgetValue(control_panel[kLoadedBox], xpProperty_ButtonState, slots[k].loaded);
            EnableTransportControls(slots[k].loaded);
            EnableRowControls(k, slots[k].loaded);
            ShowSlotInPanels(k);
        } else if (widget == row.loop_box) {
            Select(k);
            SetLoop(k, static_cast<int32_t>(WidgetValue(widget, xpProperty_ButtonState)));
            SetWidgetValue(control_panel[kLoopBox], xpProperty_ButtonState, slots[k].loop);
            ShowSlotInPanels(k);
        }
    }
}

}  // namespace

int MultiTrackCallback(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t) {
    const auto widget = reinterpret_cast<XPWidgetID>(param1);
    if (message == xpMsg_ButtonStateChanged) {
        CheckBoxChanged(widget);
        // Reported as handled even when the box matches no row, unlike push buttons.
        return 1;
    }
    if (message == xpMsg_PushButtonPressed) return PushButtonPressed(widget);
    return 0;
}

// The slot must be a valid index, as the table is read without a check. The row calls do nothing
// by themselves for a slot on another page, while the control panel is updated regardless.
void ShowSlotInPanels(int32_t slot) {
    RefreshControlPanel();
    SetWidgetNumber(control_panel[kFrameField], slots[slot].frame_position);
    ShowRowMarks(slot);
    char caption[kTrackCaptionSize] = "";
    // A loaded track slot shows its track and aircraft, and an unloaded one an empty caption with
    // its transport buttons disabled. Slot 0 shows the last loaded set instead and keeps its
    // buttons enabled.
    if (slot >= 1) {
        if (slots[slot].loaded) FormatTrackCaption(slot, caption, sizeof caption);
        EnableRowControls(slot, slots[slot].loaded);
    } else {
        CopyBounded(caption, last_loaded_set);
        EnableRowControls(slot, 1);
    }
    ShowRowCaption(slot, caption);
    ShowRowProgress(slot);
}
