// The flight data window: one slot's current frame and track header in the labelled rows of
// ui/flight_data_rows.h.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

// The window's root widget; 0 until it is built.
extern XPWidgetID flight_data_window;

void CreateFlightDataWindow(int left, int top, int width, int height);
// Shows the frame of the slot just output, or while all slots are selected the monitored
// track's.
void ShowFlightData(int32_t slot);
// The slot a later RefreshFlightData shows, noted without writing (the window is hidden).
void KeepFlightDataSlot(int32_t slot);
// ShowFlightData of the slot last asked for.
void RefreshFlightData();
