/*
 * Builds a small window of labelled lines and fills in their values on request.
 * CreateAirportDataWindow stores the root widget and the value fields, which ShowAirportData then
 * writes to. Nothing here polls: a value changes on screen when ShowAirportData is called again.
 */
#include "ui/airport_window.h"

#include <XPWidgets.h>

#include "config/bounded_text.h"
#include "config/settings.h"
#include "playback/callback_guard.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"

XPWidgetID airport_data_window = nullptr;

namespace {

// Line i uses the same index in kLabels and in value_fields, so the line numbers in
// ShowAirportData must follow the order of the labels.
constexpr int kLineCount = 3;
constexpr int kValueTextSize = 80;
constexpr const char *kLabels[kLineCount] = {"Last Loaded Set", "Nearest Valid Airport ID",
                                             "Nearest Valid Airport Name"};

XPWidgetID value_fields[kLineCount];

// A value longer than the text holds is cut at its end.
void ShowValue(int line, const char *value) {
    char text[kValueTextSize];
    CopyBounded(text, value);
    ShowText(value_fields[line], text);
}

// Everything is left to the widget layer; the window has no close box to answer.
int AirportDataCallback(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t) { return 0; }

}  // namespace

void CreateAirportDataWindow(int left, int top, int width, int height) {
    airport_data_window = CreateDataWindow(left, top, width, height, "Volantra Airport Data");
    for (int i = 0; i < kLineCount; ++i)
        value_fields[i] = CreateDataRow(airport_data_window, left, top, i, 170, 180, 380, kLabels[i]);
    XPAddWidgetCallback(airport_data_window, Guard<"AirportDataCallback", AirportDataCallback>);
}

void ShowAirportData() {
    // SelectSlot calls this without testing for the window, so a call before the window is built
    // must end here.
    if (airport_data_window == nullptr) return;
    ShowValue(0, last_loaded_set);
    const bool searching = settings.AutoLoadSet != 0;
    ShowValue(1, searching ? airport_id_display : "N/A");
    ShowValue(2, searching ? airport_name_display : "N/A");
}
