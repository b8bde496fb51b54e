/*
 * Copies the track table's state into the control panel's widgets and reads the slot selector and
 * the skip field back. A refresh starts from selected_slot, brings the texts, boxes and progress
 * bar in line with it, and decides which buttons are enabled. The monitored track and a freshly
 * prepared slot write to the same frame field and progress bar, so the last call decides what the
 * user sees there.
 */
#include "ui/control_panel_displays.h"

#include <XPStandardWidgets.h>

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/multi_track_panel.h"
#include "ui/widget_values.h"
#include "widgets/popup_button.h"

namespace {

constexpr ControlPanelWidget kTransportControls[] = {
    kGotoButton,        kBeginningButton, kSkipBackButton, kReverseButton, kStopButton,        kForwardButton,
    kSkipForwardButton, kEndButton,       kMarkInButton,   kMarkOutButton, kSaveSegmentButton,
};

constexpr int32_t kInitialSkipAmount = 25;

void ShowMarks(int32_t slot) {
    SetWidgetNumber(control_panel[kMarkInField], slots[slot].mark_in);
    SetWidgetNumber(control_panel[kMarkOutField], slots[slot].mark_out);
}

void ShowProgress(int32_t percentage) {
    ShowValue(control_panel[kProgressBar], xpProperty_ProgressPosition, percentage);
}

void ShowCheckState(ControlPanelWidget box, int32_t state) {
    SetWidgetValue(control_panel[box], xpProperty_ButtonState, state);
}

// The record index against the last frame; an empty slot shows 0.
int32_t RecordPercentage(int32_t slot) { return Percentage(slots[slot].record_index, slots[slot].last_frame); }

}  // namespace

void EnableTransportControls(int32_t enable) {
    for (ControlPanelWidget id : kTransportControls) SetWidgetValue(control_panel[id], xpProperty_Enabled, enable);
}

void EnableLoadFileButton(int32_t enable) { SetWidgetValue(control_panel[kLoadFileButton], xpProperty_Enabled, enable); }

void RefreshPanels() {
    RefreshControlPanel();
    RefreshMultiTrackPage();
}

void RefreshControlPanel() {
    const int32_t s = selected_slot;
    ShowSelectedSlot();
    ShowCheckState(kLoopBox, slots[s].loop);
    ShowMarks(s);
    char caption[kTrackCaptionSize] = "";
    // CopyBounded below puts last_loaded_set into this buffer, so the buffer has to be at least as
    // large for the name to fit uncut.
    static_assert(kTrackCaptionSize >= kLastLoadedSetSize);
    EnableLoadFileButton(1);
    // Slot 0 has no track of its own: its caption is the last loaded set, no single file can be
    // loaded into it, and the transport controls stay enabled whatever is loaded.
    if (s >= 1) {
        if (slots[s].loaded) FormatTrackCaption(s, caption, sizeof caption);
        EnableTransportControls(slots[s].loaded ? 1 : 0);
    } else {
        CopyBounded(caption, last_loaded_set);
        EnableLoadFileButton(0);
        EnableTransportControls(1);
    }
    SetWidgetText(control_panel[kFileCaption], caption);
    ShowProgress(ProgressPercentage(s));
    ShowCheckState(kLoadedBox, slots[s].loaded);
}

void ShowMonitoredTrack() {
    if (control_panel[kMonitorSelector] == nullptr) return;
    int32_t m = MonitoredTrack();
    // The number indexes slots below, so one outside the array falls back to 0, which also leaves
    // the caption empty.
    if (m < 0 || m >= kSlotArraySize) m = 0;
    // "(%d)" of the slot, empty for none.
    char caption[16] = "";
    if (m >= 1) {
        caption[0] = '(';
        // The size leaves room for both parentheses: of 16 bytes, 14 remain for the digits and
        // their terminator, so strcat still fits. Track 7 gives "(7)".
        FormatInteger(m, caption + 1, sizeof caption - 2);
        std::strcat(caption, ")");
    }
    ShowText(control_panel[kMonitoredCaption], caption);
    ShowNumber(control_panel[kFrameField], slots[m].record_index);
    ShowProgress(RecordPercentage(m));
}

void ShowSelectedSlot() {
    SetWidgetValue(control_panel[kSlotSelector], PopupSelection, selected_slot);
    SetWidgetText(control_panel[kSlotLabel], SlotName(selected_slot));
}

void ShowPreparedSlot(int32_t slot) {
    // The selector decides here, not the slot passed in: with "All" chosen no single slot's frame
    // stands for the panel, so both displays show 0.
    if (SlotSelectorSelection() != 0) {
        ShowNumber(control_panel[kFrameField], slots[slot].frame_position);
        ShowProgress(ProgressPercentage(slot));
    } else {
        ShowNumber(control_panel[kFrameField], 0);
        ShowProgress(0);
    }
}

void ResetControlPanelMarks() {
    ShowMarks(0);
    ShowProgress(0);
}

int32_t SlotSelectorSelection() {
    const XPWidgetID selector = control_panel[kSlotSelector];
    return selector != nullptr ? static_cast<int32_t>(WidgetValue(selector, PopupSelection)) : selected_slot;
}

int32_t SkipAmount() { return ReadFieldNumber(control_panel[kSkipIncField], kInitialSkipAmount); }
