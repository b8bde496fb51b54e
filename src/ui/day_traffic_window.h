// The "Day Traffic" window: the day running, its time of day and counts, and the active
// flights nearest the user in a list; picking one shows it in the flight data window.
#pragma once
#include <XPWidgetDefs.h>

// The window's root widget; 0 until it is first shown.
extern XPWidgetID day_traffic_window;

// Builds the window the first time, then shows it.
void ShowDayTrafficWindow();
void ToggleDayTrafficWindow();
// Brings a shown window up to date: the texts and list when the second of the time of day
// changed, the flight followed in the flight data window on every call.
void RefreshDayTrafficWindow();
void DestroyDayTrafficWindow();
