/*
 * Builds the control panel window from a table of widgets, keeps the handles in control_panel and
 * tears the window down again. BuildPopupItemLists has to fill slot_list and monitor_list before
 * CreateControlPanel, because the two popup buttons are created from those texts. Creation makes
 * the window and its frame, then each table row as a child of the window, and attaches the
 * callbacks last. Destruction sets the handles back to null, the state the display functions take
 * to mean that no panel exists.
 */
#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/callback_guard.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/control_panel_actions.h"
#include "ui/control_panel_displays.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"
#include "widgets/popup_button.h"

XPWidgetID control_panel[kControlPanelWidgetCount] = {};
char slot_list[kItemListSize];
char monitor_list[kItemListSize];

namespace {

// The monitor list offers 1 to 19 whatever slot_count is, so with "None" as item 0 each number is
// its own item index and "Largest" stays item 20.
constexpr int kMonitorSlots = 19;

// Entry 0 names the choice of all slots, so a slot number is its own index here.
constexpr const char *kSlotNames[kSlotArraySize] = {
    "All Aircraft", "Aircraft 1",  "Aircraft 2",  "Aircraft 3",  "Aircraft 4",  "Aircraft 5",  "Aircraft 6",
    "Aircraft 7",   "Aircraft 8",  "Aircraft 9",  "Aircraft 10", "Aircraft 11", "Aircraft 12", "Aircraft 13",
    "Aircraft 14",  "Aircraft 15", "Aircraft 16", "Aircraft 17", "Aircraft 18", "Aircraft 19",
};

enum class Kind { PushButton, CheckBox, UpArrow, DownArrow, TextField, Caption, Progress, SlotSelector, MonitorSelector };

// A widget inside the frame: offsets from the window's left and top edges.
struct Placement {
    ControlPanelWidget id;
    Kind kind;
    // All four are distances from the window's left or top edge, not sizes: 20 to 80 makes a
    // button 60 wide.
    int left, top, right, bottom;
    // Null for the two selectors and the slot label, whose content CreatePlaced takes from the
    // item lists and from SlotName.
    const char *descriptor;
};

// After the window and its frame, whose rectangles follow the window's size.
constexpr Placement kPlacements[] = {
    {kLoadFileButton, Kind::PushButton, 20, 40, 80, 62, " Load File"},
    {kGotoButton, Kind::PushButton, 95, 40, 155, 62, " Goto DP"},
    {kFrameField, Kind::TextField, 170, 40, 225, 62, ""},
    {kSlotSelector, Kind::SlotSelector, 25, 70, 75, 92, nullptr},
    {kLoadedBox, Kind::CheckBox, 85, 70, 107, 92, ""},
    {kUpArrow, Kind::UpArrow, 110, 70, 132, 81, ""},
    {kDownArrow, Kind::DownArrow, 110, 81, 132, 92, ""},
    {kSlotLabel, Kind::TextField, 135, 70, 225, 92, nullptr},
    {kFlightDataButton, Kind::PushButton, 20, 100, 100, 122, " Flight Data"},
    {kLoadSetButton, Kind::PushButton, 105, 100, 160, 122, " Load Set"},
    {kSaveSetButton, Kind::PushButton, 165, 100, 225, 122, " Save Set"},
    {kSkipIncCaption, Kind::Caption, 20, 130, 60, 152, "Skip Inc"},
    {kSkipIncField, Kind::TextField, 70, 130, 110, 152, "25"},
    {kTimeMultCaption, Kind::Caption, 120, 130, 170, 152, "Time Mult"},
    {kTimeMultField, Kind::TextField, 180, 130, 220, 152, "1"},
    {kBeginningButton, Kind::PushButton, 20, 160, 45, 182, " |<"},
    {kSkipBackButton, Kind::PushButton, 50, 160, 75, 182, " <<"},
    {kReverseButton, Kind::PushButton, 80, 160, 105, 182, " <"},
    {kStopButton, Kind::PushButton, 110, 160, 135, 182, " Stop"},
    {kForwardButton, Kind::PushButton, 140, 160, 165, 182, " >"},
    {kSkipForwardButton, Kind::PushButton, 170, 160, 195, 182, " >>"},
    {kEndButton, Kind::PushButton, 200, 160, 225, 182, " >|"},
    {kProgressBar, Kind::Progress, 20, 190, 225, 212, ""},
    {kMarkInButton, Kind::PushButton, 20, 220, 45, 245, " ["},
    {kMarkInField, Kind::TextField, 60, 220, 110, 245, "1"},
    {kMarkOutField, Kind::TextField, 140, 220, 190, 245, "1"},
    {kMarkOutButton, Kind::PushButton, 200, 220, 225, 245, " ]"},
    {kSaveSegmentButton, Kind::PushButton, 20, 250, 100, 272, " Save Segment"},
    {kLoopCaption, Kind::Caption, 120, 250, 200, 272, "Loop Playback"},
    {kLoopBox, Kind::CheckBox, 205, 250, 230, 272, ""},
    {kClearTrackButton, Kind::PushButton, 20, 280, 100, 302, " Clear Track"},
    {kClearAllButton, Kind::PushButton, 120, 280, 225, 302, " Clear All Tracks"},
    {kAirportDataButton, Kind::PushButton, 20, 310, 100, 332, " Airport Data"},
    {kMultiTrackButton, Kind::PushButton, 120, 310, 225, 332, " Multi Track Panel"},
    {kMonitorCaption, Kind::Caption, 20, 340, 120, 362, "Track To Monitor"},
    {kMonitorSelector, Kind::MonitorSelector, 125, 340, 195, 362, nullptr},
    {kMonitoredCaption, Kind::Caption, 200, 340, 240, 362, ""},
    {kAircraftNumberCaption, Kind::Caption, 20, 370, 200, 392, "Enable Aircraft Number Text"},
    {kAircraftNumberBox, Kind::CheckBox, 205, 370, 230, 392, ""},
    {kAutoLoadCaption, Kind::Caption, 20, 400, 200, 422, "Enable Auto Load Set"},
    {kAutoLoadBox, Kind::CheckBox, 205, 400, 230, 422, ""},
    {kFileCaption, Kind::Caption, 10, 420, 230, 445, ""},
};
// The window and the frame are the two ids without a row. This catches a forgotten row when an id
// is added, but only by count: a repeated id in place of another one would pass.
static_assert(std::size(kPlacements) == kControlPanelWidgetCount - 2);

// Adds the item and the semicolon that ends it. The write is bounded by the space left, so a list
// that outgrows its buffer is cut short but stays terminated.
void AppendItem(char (&list)[kItemListSize], const char *item) {
    const size_t used = std::strlen(list);
    std::snprintf(list + used, sizeof list - used, "%s;", item);
}

void AppendNumberItems(char (&list)[kItemListSize], int last) {
    for (int n = 1; n <= last; ++n) {
        char item[16];
        std::snprintf(item, sizeof item, "%d", n);
        AppendItem(list, item);
    }
}

// The aircraft number and auto load boxes mirror settings; the loaded and loop boxes start
// unchecked.
int InitialCheckState(ControlPanelWidget id) {
    if (id == kAircraftNumberBox) return settings.DisplayAircraftID;
    if (id == kAutoLoadBox) return settings.AutoLoadSet;
    return 0;
}

XPWidgetID CreatePlaced(const Placement &p, int left, int top, XPWidgetID window) {
    // Screen y grows upwards, so vertical offsets are subtracted. With left 100 and top 700, the
    // load button at 20, 40, 80, 62 gets left 120, top 660, right 180 and bottom 638.
    const int l = left + p.left, t = top - p.top, r = left + p.right, b = top - p.bottom;
    switch (p.kind) {
    case Kind::SlotSelector: {
        XPWidgetID selector = CreatePopupButton(l, t, r, b, 1, slot_list, window);
        // The list starts with "All" as item 0, so the slot number serves directly as the item
        // index.
        XPSetWidgetProperty(selector, PopupSelection, selected_slot);
        return selector;
    }
    case Kind::MonitorSelector: {
        XPWidgetID selector = CreatePopupButton(l, t, r, b, 1, monitor_list, window);
        XPSetWidgetProperty(selector, PopupSelection, monitored_track);
        return selector;
    }
    case Kind::Caption: return XPCreateWidget(l, t, r, b, 1, p.descriptor, 0, window, xpWidgetClass_Caption);
    case Kind::Progress: {
        XPWidgetID bar = XPCreateWidget(l, t, r, b, 1, p.descriptor, 0, window, xpWidgetClass_Progress);
        XPSetWidgetProperty(bar, xpProperty_ProgressPosition, 0);
        XPSetWidgetProperty(bar, xpProperty_ProgressMin, 0);
        XPSetWidgetProperty(bar, xpProperty_ProgressMax, 100);
        return bar;
    }
    case Kind::TextField: {
        // The label starts with the name of the slot already selected, so a panel built later
        // agrees with its selector from the start.
        const char *text = p.id == kSlotLabel ? SlotName(selected_slot) : p.descriptor;
        XPWidgetID field = XPCreateWidget(l, t, r, b, 1, text, 0, window, xpWidgetClass_TextField);
        XPSetWidgetProperty(field, xpProperty_TextFieldType, xpTextEntryField);
        return field;
    }
    case Kind::CheckBox: return CreateCheckBox(l, t, r, b, InitialCheckState(p.id), window);
    case Kind::PushButton: return CreatePushButton(l, t, r, b, p.descriptor, window);
    case Kind::UpArrow: return CreateButton(l, t, r, b, p.descriptor, xpLittleUpArrow, window);
    case Kind::DownArrow: return CreateButton(l, t, r, b, p.descriptor, xpLittleDownArrow, window);
    }
    return nullptr;
}

}  // namespace

const char *SlotName(int32_t slot) {
    // A slot outside the table gives an empty text instead of reading past the array.
    return slot >= 0 && slot < kSlotArraySize ? kSlotNames[slot] : "";
}

// Both lists are written from scratch, so calling this again picks up a changed slot_count. The
// count includes entry 0, hence the minus one: a slot_count of 4 gives "All;1;2;3;".
void BuildPopupItemLists() {
    slot_list[0] = '\0';
    AppendItem(slot_list, "All");
    AppendNumberItems(slot_list, slot_count - 1);
    monitor_list[0] = '\0';
    AppendItem(monitor_list, "None");
    AppendNumberItems(monitor_list, kMonitorSlots);
    AppendItem(monitor_list, "Largest");
}

void CreateControlPanel(int left, int top, int width, int height) {
    XPWidgetID window =
        XPCreateWidget(left, top, left + width, top - height, 1, ProductTitle(), 1, nullptr, xpWidgetClass_MainWindow);
    XPSetWidgetProperty(window, xpProperty_MainWindowHasCloseBoxes, 1);
    control_panel[kPanelWindow] = window;
    // The frame is inset by 10 at the sides, 30 at the top and 15 at the bottom. The controls are
    // not its children: their parent is the window, which is also where ControlPanelCallback is
    // attached.
    XPWidgetID frame = XPCreateWidget(left + 10, top - 30, left + width - 10, top - height + 15, 1, "", 0, window,
                                      xpWidgetClass_SubWindow);
    XPSetWidgetProperty(frame, xpProperty_SubWindowType, xpSubWindowStyle_SubWindow);
    control_panel[kPanelFrame] = frame;
    for (const Placement &p : kPlacements) control_panel[p.id] = CreatePlaced(p, left, top, window);

    // The buttons stay disabled until RefreshControlPanel finds a loaded track in the selected
    // slot, or slot 0 selected.
    EnableTransportControls(0);
    ForgetLoadedSet();
    // Attached only now, when every handle is stored, so that messages sent while the widgets are
    // created do not reach the callbacks with control_panel half filled.
    XPAddWidgetCallback(window, Guard<"ControlPanelCallback", ControlPanelCallback>);
    XPAddWidgetCallback(control_panel[kTimeMultField], Guard<"TimeMultFieldCallback", TimeMultFieldCallback>);
    // The step is taken from the field's own text, so that the table's initial text and the
    // playback clock cannot disagree.
    SetTimeMultiplier(ReadFieldNumber(control_panel[kTimeMultField], kInitialTimeMultiplier));
}

void DestroyControlPanel() {
    // The 1 destroys the child widgets too, so every handle in the array is dead afterwards and
    // has to be cleared.
    if (control_panel[kPanelWindow] != nullptr) XPDestroyWidget(control_panel[kPanelWindow], 1);
    std::fill(std::begin(control_panel), std::end(control_panel), nullptr);
    // The field that set the step is gone, so the step returns to its initial value instead of
    // keeping the last typed one.
    SetTimeMultiplier(kInitialTimeMultiplier);
}
