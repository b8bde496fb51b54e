/*
 * Carries out what the user does on the control panel. ControlPanelCallback sorts widget messages
 * by kind; a pushed button is looked up by its handle in control_panel and goes to
 * TransportButtonPressed or OtherButtonPressed, after which the windows are refreshed. Most
 * actions work on selected_slot, which is changed through SelectSlot so that the selector, the
 * multi-track page and the displays follow it.
 */
#include "ui/control_panel_actions.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include "config/log.h"
#include "config/messages.h"
#include "config/number_text.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "playback/segments.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/automatic_sets.h"
#include "sets/set_file.h"
#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/file_dialog.h"
#include "ui/flight_data_window.h"
#include "ui/message_box.h"
#include "ui/multi_track_panel.h"
#include "ui/widget_values.h"
#include "ui/window_refresh.h"
#include "ui/window_visibility.h"
#include "widgets/popup_button.h"

namespace {

constexpr int kUserActionLevel = 2;

void Log(const char *line) { LogAtLevel(line, kUserActionLevel); }

int32_t ButtonState(XPWidgetID box) { return static_cast<int32_t>(WidgetValue(box, xpProperty_ButtonState)); }

void ToggleAndRaisePanel(PluginWindow window) {
    ToggleWindow(window);
    const XPWidgetID panel = control_panel[kPanelWindow];
    // Raised after the toggle, so that the panel ends up in front whatever the toggle did to the
    // window order.
    if (XPIsWidgetInFront(panel) == 0) XPBringRootWidgetToFront(panel);
}

void CloseBox() {
    // Before the windows are built there is nothing to hide, yet the callback still reports the
    // message as handled.
    if (windows_built) HideAllPluginWindows();
}

// The box has already changed when this runs; its new state is read and applied to the slot. A box
// that is none of these four is ignored.
void CheckBoxChanged(XPWidgetID box) {
    const int32_t state = ButtonState(box);
    const int32_t s = selected_slot;
    if (box == control_panel[kLoadedBox]) {
        SetLoaded(s, state);
        ShowRowLoaded(s);
        // The slot's own value is read back instead of using state, so the controls follow what
        // SetLoaded left there.
        EnableTransportControls(slots[s].loaded);
        // The multi-track panel shows one page of slots at a time, so the row is touched only
        // while its page is up.
        if (SlotOnPageShown(s)) EnableRowControls(s, slots[s].loaded);
    } else if (box == control_panel[kAircraftNumberBox]) {
        ShowAircraftNumbers(state);
    } else if (box == control_panel[kLoopBox]) {
        SetLoop(s, state);
        ShowRowLoop(s);
    } else if (box == control_panel[kAutoLoadBox]) {
        SwitchAutoLoad(state);
    }
}

void PopupChosen(XPWidgetID popup) {
    const auto selection = static_cast<int32_t>(WidgetValue(popup, PopupSelection));
    if (popup == control_panel[kSlotSelector]) {
        SelectSlot(selection);
    } else if (popup == control_panel[kMonitorSelector]) {
        Monitor(selection);
        // The popup is set from monitored_track, so it shows what Monitor settled on even if that
        // is not the item chosen.
        SetWidgetValue(popup, PopupSelection, monitored_track);
        ShowMonitoredTrack();
    }
}

// The tape-recorder buttons act only once a track file was read.
bool NeedsTrackFile(ControlPanelWidget button) {
    // Keep this list equal to the cases of TransportButtonPressed. A button listed only here would
    // be reported as handled and do nothing; one added only there would never reach it.
    switch (button) {
    case kGotoButton:
    case kBeginningButton:
    case kSkipBackButton:
    case kReverseButton:
    case kStopButton:
    case kForwardButton:
    case kSkipForwardButton:
    case kEndButton: return true;
    default: return false;
    }
}

void TransportButtonPressed(ControlPanelWidget button) {
    const int32_t s = selected_slot;
    // Comes before the check for a track file, so this button stops playback even when it then
    // reports that there is no data.
    if (button == kBeginningButton) StopPlayback();
    if (!track_file_loaded) {
        ReportNoData();
        return;
    }
    switch (button) {
    case kGotoButton:
        GotoDataPoint(s);
        RefreshWindows();
        RefreshPanels();
        Log("GotoDataPoint clicked");
        break;
    case kBeginningButton:
        GoToBeginning(s);
        Log("Beginning Of File Button Clicked");
        break;
    case kSkipBackButton:
        // The direction is 0 for backward and 1 for forward, in Skip as in Play. Play and
        // StopPlayback are given no slot, unlike the other actions here.
        Skip(s, 0, SkipAmount());
        Log("Skip Backward Button Clicked");
        break;
    case kReverseButton:
        Play(0);
        Log("Reverse Play Button Clicked");
        break;
    case kStopButton:
        StopPlayback();
        Log("Stop Button Clicked");
        break;
    case kForwardButton:
        Play(1);
        Log("Forward Play Button Clicked");
        break;
    case kSkipForwardButton:
        Skip(s, 1, SkipAmount());
        Log("Skip Forward Button Clicked");
        break;
    case kEndButton:
        GoToEnd(s);
        Log("End Of File Button Clicked");
        break;
    default: break;
    }
}

bool OtherButtonPressed(ControlPanelWidget button) {
    const int32_t s = selected_slot;
    switch (button) {
    case kLoadFileButton:
        OpenLoadFileDialog();
        // s was copied before the dialog opened, so this rewinds the slot that was selected at the
        // click.
        Rewind(s);
        return true;
    // The arrows wrap around: with 20 slots, up from 19 selects 0 and down from 0 selects 19.
    case kUpArrow: SelectSlot(s + 1 > slot_count - 1 ? 0 : s + 1); return true;
    case kDownArrow: SelectSlot(s - 1 < 0 ? slot_count - 1 : s - 1); return true;
    case kFlightDataButton: ToggleAndRaisePanel(PluginWindow::FlightData); return true;
    case kMultiTrackButton: ToggleAndRaisePanel(PluginWindow::MultiTrack); return true;
    case kAirportDataButton: ToggleAndRaisePanel(PluginWindow::AirportData); return true;
    case kLoadSetButton: OpenLoadSetDialog(); return true;
    case kSaveSetButton: OpenSaveSetDialog(); return true;
    case kMarkInButton:
        MarkSegmentIn(s);
        Log("Mark In Button Clicked");
        return true;
    case kMarkOutButton:
        MarkSegmentOut(s);
        Log("Mark Out Button Clicked");
        return true;
    case kSaveSegmentButton:
        OpenSaveSegmentDialog();
        Log("Save Segment Button Clicked");
        return true;
    case kClearTrackButton:
        ClearSlot(s);
        RefreshWindows();
        Log("Clear Track Button Clicked");
        return true;
    case kClearAllButton:
        ClearAllSlots();
        RefreshWindows();
        Log("Clear All Tracks Button Clicked");
        // No slot is left to watch, so monitoring goes back to item 0, "None". The popup does not
        // follow by itself and is set as well.
        Monitor(0);
        SetWidgetValue(control_panel[kMonitorSelector], PopupSelection, 0);
        ShowMonitoredTrack();
        return true;
    // Captions, fields and boxes end here; false lets the callback return 0 for them.
    default: return false;
    }
}

bool ButtonPressed(XPWidgetID widget) {
    // Handles are 0 until the panel is built, so a null widget would match the first entry.
    if (widget == nullptr) return false;
    for (int id = 0; id < kControlPanelWidgetCount; ++id) {
        if (control_panel[id] != widget) continue;
        // control_panel is indexed by ControlPanelWidget, so the position of the handle is the
        // button's identity.
        const auto button = static_cast<ControlPanelWidget>(id);
        if (!NeedsTrackFile(button)) {
            const bool handled = OtherButtonPressed(button);
            // Runs even when the widget turned out not to be a button; only a widget outside the
            // panel skips the refresh.
            RefreshWindows();
            return handled;
        }
        TransportButtonPressed(button);
        RefreshWindows();
        return true;
    }
    return false;
}

}  // namespace

// For check boxes, popups and push buttons param1 holds the widget concerned. A return of 1 claims
// the message and 0 leaves it to others.
int ControlPanelCallback(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t) {
    const auto widget = reinterpret_cast<XPWidgetID>(param1);
    switch (message) {
    case xpMessage_CloseButtonPushed: CloseBox(); return 1;
    case xpMsg_ButtonStateChanged: CheckBoxChanged(widget); return 1;
    case PopupItemChosen: PopupChosen(widget); return 1;
    case xpMsg_PushButtonPressed: return ButtonPressed(widget) ? 1 : 0;
    default: return 0;
    }
}

int TimeMultFieldCallback(XPWidgetMessage message, XPWidgetID field, intptr_t, intptr_t) {
    // Typed keys and texts set in code alike rewrite the descriptor.
    if (message == xpMsg_DescriptorChanged) SetTimeMultiplier(ReadFieldNumber(field, kInitialTimeMultiplier));
    // Zero also after a change, so the field's other callbacks still get the message.
    return 0;
}

// The slot is selected first because the displays refreshed below depend on it. Writing the
// popup's selection keeps it right when the arrows, not the popup, made the choice.
void SelectSlot(int32_t slot) {
    Select(slot);
    SetWidgetValue(control_panel[kSlotSelector], PopupSelection, slot);
    // Integer division: slots 0 to kRowsPerPage - 1 are on page 0. It must be set before
    // RefreshPanels, which would otherwise work with the old page.
    multi_track_page = slot / kRowsPerPage;
    RefreshPanels();
    // Slot 0 stands for all aircraft and has no frame of its own to prepare.
    if (slot >= 1) PrepareFrame(slot);
    RefreshWindows();
    ShowFlightData(slot);
    ShowAirportData();
    ShowMonitoredTrack();
}

void GotoDataPoint(int32_t slot) {
    const int32_t frame = ReadFieldNumber(control_panel[kFrameField], 0);
    // TransportButtonPressed has checked this already, but the function is also open to callers
    // outside this panel code.
    if (!track_file_loaded) {
        ReportNoData();
        return;
    }
    GoTo(slot, frame);
}
