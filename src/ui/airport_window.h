// The airport data window: the set last loaded and the nearest airport that has a set.
#pragma once
#include <XPWidgetDefs.h>

// The window's root widget; 0 until it is built.
extern XPWidgetID airport_data_window;

void CreateAirportDataWindow(int left, int top, int width, int height);
// Writes the three values; the airport lines read "N/A" while automatic loading is off.
void ShowAirportData();
