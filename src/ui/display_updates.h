// What the windows show of the playback state. The windows come later: until they are built
// every operation here does nothing (and the fields read back give their initial values).
#pragma once
#include <cstdint>

enum class PluginWindow { ControlPanel, FlightData, MultiTrack, AirportData };

// Builds the control panel, flight data window, multi-track panel and airport data window,
// in that order.
void BuildWindows();
void SetWindowShown(PluginWindow window, bool shown);
bool IsWindowShown(PluginWindow window);
// Destroys the four windows with their children.
void DestroyWindows();

// The slot the flight data window follows while all slots are selected; 0 for none.
int32_t MonitoredTrack();
// The integer in the control panel's "Time Mult" field.
int32_t TimeMultiplier();

// The frame fields and progress bars of the control panel and the multi-track row of the slot.
void ShowPreparedSlot(int32_t slot);
// Slot 0's marks in the control panel's mark fields, its progress bar at 0.
void ResetControlPanelMarks();
// The control panel's fields and the multi-track row of a slot just cleared.
void ShowClearedSlot(int32_t slot);
// The control panel's slot selector and slot label on selected_slot.
void ShowSelectedSlot();
void EnableTransportControls(int32_t enable);
void ShowMonitoredTrack();
void RefreshPanels();
// Destroys a file dialog whose close was requested inside its own callback.
void CloseRequestedFileDialog();
