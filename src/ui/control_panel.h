// The control panel: the plug-in's main window, with the tape-recorder controls of the selected
// slot (or of all slots), the slot and monitor selectors, the speed, frame and mark fields, the
// buttons of the file dialogs and of the other windows, and the loop, aircraft number and auto
// load check boxes.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

#include "playback/slot_actions.h"

// The panel's widgets in the order they are created.
enum ControlPanelWidget {
    kPanelWindow,
    kPanelFrame,
    kLoadFileButton,
    kGotoButton,
    kFrameField,
    kSlotSelector,
    kLoadedBox,
    kUpArrow,
    kDownArrow,
    kSlotLabel,
    kFlightDataButton,
    kLoadSetButton,
    kSaveSetButton,
    kSkipIncCaption,
    kSkipIncField,
    kTimeMultCaption,
    kTimeMultField,
    kBeginningButton,
    kSkipBackButton,
    kReverseButton,
    kStopButton,
    kForwardButton,
    kSkipForwardButton,
    kEndButton,
    kProgressBar,
    kMarkInButton,
    kMarkInField,
    kMarkOutField,
    kMarkOutButton,
    kSaveSegmentButton,
    kLoopCaption,
    kLoopBox,
    kClearTrackButton,
    kClearAllButton,
    kAirportDataButton,
    kMultiTrackButton,
    kMonitorCaption,
    kMonitorSelector,
    kMonitoredCaption,
    kAircraftNumberCaption,
    kAircraftNumberBox,
    kAutoLoadCaption,
    kAutoLoadBox,
    kFileCaption,
    kControlPanelWidgetCount,
};

// Handles of the panel last built, by ControlPanelWidget; all 0 until the first build. An
// earlier panel left hidden by "Quit" is no longer reachable through them.
extern XPWidgetID control_panel[kControlPanelWidgetCount];

inline constexpr int kItemListSize = 4096;
// "All;1;...;9;" (before version 850) or "All;1;...;19;"
extern char slot_list[kItemListSize];
// "None;1;...;19;Largest;"
extern char monitor_list[kItemListSize];

// "All Aircraft" for slot 0, "Aircraft n" for slot n.
const char *SlotName(int32_t slot);

// Fills the item lists of the two popup buttons (at start, after the simulator version is known).
void BuildPopupItemLists();
// Builds the panel visible, spanning left to left + width and top down to top - height.
void CreateControlPanel(int left, int top, int width, int height);
// Destroys the panel last built with its widgets and forgets their handles.
void DestroyControlPanel();
