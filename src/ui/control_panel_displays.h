// What the control panel shows of the track table, and the fields read back from it. Every
// operation skips a widget that is not built yet, so they may run before "Run".
#pragma once
#include <cstdint>

// The 11 transport controls: " Goto DP", " |<" to " >|", " [", " ]" and " Save Segment".
void EnableTransportControls(int32_t enable);
void EnableLoadFileButton(int32_t enable);
// The selected slot in the panel, and the multi-track panel's page.
void RefreshPanels();
// The control panel's part of RefreshPanels.
void RefreshControlPanel();
// The monitored track's position in the frame field and the progress bar.
void ShowMonitoredTrack();
// The slot selector and the slot label on selected_slot.
void ShowSelectedSlot();
// The frame field and progress bar after a slot was prepared.
void ShowPreparedSlot(int32_t slot);
// Slot 0's marks in the mark fields and the progress bar at 0, right after the windows are built.
void ResetControlPanelMarks();

// The slot selector's choice: the slot it shows, 0 for "All" (selected_slot while no panel exists).
int32_t SlotSelectorSelection();
// The integer typed into "Skip Inc" (25 while no panel exists).
int32_t SkipAmount();
