#include "ui/control_panel_displays.h"

#include <XPStandardWidgets.h>

#include <cstdio>

#include "config/bounded_text.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "tracks/track_loader.h"
#include "ui/control_panel.h"
#include "ui/multi_track_panel.h"
#include "ui/widget_values.h"
#include "widgets/popup_button.h"

namespace {

constexpr ControlPanelWidget kTransportControls[] = {
    kGotoButton,        kBeginningButton, kSkipBackButton, kReverseButton, kStopButton,        kForwardButton,
    kSkipForwardButton, kEndButton,       kMarkInButton,   kMarkOutButton, kSaveSegmentButton,
};

constexpr int32_t kInitialTimeMultiplier = 1;
constexpr int32_t kInitialSkipAmount = 25;

void ShowMarks(int32_t slot) {
    SetWidgetNumber(control_panel[kMarkInField], mark_in[slot]);
    SetWidgetNumber(control_panel[kMarkOutField], mark_out[slot]);
}

void ShowProgress(int32_t percentage) {
    SetWidgetValue(control_panel[kProgressBar], xpProperty_ProgressPosition, percentage);
}

void ShowCheckState(ControlPanelWidget box, int32_t state) {
    SetWidgetValue(control_panel[box], xpProperty_ButtonState, state);
}

// The record index against the last frame; an empty slot shows 0.
int32_t RecordPercentage(int32_t slot) { return Percentage(record_index[slot], last_frame[slot]); }

}  // namespace

void EnableTransportControls(int32_t enable) {
    for (ControlPanelWidget id : kTransportControls) SetWidgetValue(control_panel[id], xpProperty_Enabled, enable);
}

void EnableLoadFileButton(int32_t enable) { SetWidgetValue(control_panel[kLoadFileButton], xpProperty_Enabled, enable); }

void RefreshPanels() {
    const int32_t s = selected_slot;
    SetWidgetText(control_panel[kSlotLabel], SlotName(s));
    ShowCheckState(kLoopBox, loop[s]);
    ShowMarks(s);
    char caption[kLastLoadedSetSize] = "";
    EnableLoadFileButton(1);
    if (s >= 1) {
        if (loaded[s]) std::snprintf(caption, sizeof caption, "%s (%s)", slot_track_name[s], slot_aircraft_name[s]);
        EnableTransportControls(loaded[s] ? 1 : 0);
    } else {
        CopyBounded(caption, last_loaded_set);
        EnableLoadFileButton(0);
        EnableTransportControls(1);
    }
    SetWidgetText(control_panel[kFileCaption], caption);
    ShowProgress(ProgressPercentage(s));
    ShowCheckState(kLoadedBox, loaded[s]);
    RefreshMultiTrackPage();
}

void ShowMonitoredTrack() {
    const XPWidgetID selector = control_panel[kMonitorSelector];
    if (selector == nullptr) return;
    int32_t m = static_cast<int32_t>(WidgetValue(selector, PopupSelection));
    if (m == kMonitorLargest) m = LongestLoadedSlot();
    if (m < 0 || m >= kSlotArraySize) m = 0;
    char caption[16] = "";
    if (m >= 1) std::snprintf(caption, sizeof caption, "(%d)", m);
    SetWidgetText(control_panel[kMonitoredCaption], caption);
    SetWidgetNumber(control_panel[kFrameField], record_index[m]);
    ShowProgress(RecordPercentage(m));
}

void ShowSelectedSlot() {
    SetWidgetValue(control_panel[kSlotSelector], PopupSelection, selected_slot);
    SetWidgetText(control_panel[kSlotLabel], SlotName(selected_slot));
}

void ShowPreparedSlot(int32_t slot) {
    if (SlotSelectorSelection() != 0) {
        SetWidgetNumber(control_panel[kFrameField], frame_position[slot]);
        ShowProgress(ProgressPercentage(slot));
    } else {
        SetWidgetNumber(control_panel[kFrameField], 0);
        ShowProgress(0);
    }
    ShowRowFrame(slot);
}

void ShowSlotMarks(int32_t slot) {
    ShowMarks(slot);
    ShowRowMarks(slot);
}

void ShowSlotLoaded(int32_t slot) {
    ShowCheckState(kLoadedBox, loaded[slot]);
    ShowRowLoaded(slot);
}

void ShowPageProgress() {
    ShowProgress(0);
    ShowPageRowsProgress();
}

void ShowTrackCaption(int32_t slot, const char *caption) {
    SetWidgetText(control_panel[kFileCaption], caption);
    ShowRowCaption(slot, caption);
}

void ResetControlPanelMarks() {
    ShowMarks(0);
    ShowProgress(0);
}

int32_t SlotSelectorSelection() {
    const XPWidgetID selector = control_panel[kSlotSelector];
    return selector != nullptr ? static_cast<int32_t>(WidgetValue(selector, PopupSelection)) : selected_slot;
}

int32_t MonitoredTrack() { return monitored_track == kMonitorLargest ? LongestLoadedSlot() : monitored_track; }

int32_t TimeMultiplier() { return ReadFieldNumber(control_panel[kTimeMultField], kInitialTimeMultiplier); }

int32_t SkipAmount() { return ReadFieldNumber(control_panel[kSkipIncField], kInitialSkipAmount); }
