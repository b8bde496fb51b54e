#include "ui/airport_window.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include "config/bounded_text.h"
#include "config/settings.h"
#include "playback/callback_guard.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "ui/widget_values.h"

XPWidgetID airport_data_window = nullptr;

namespace {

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
    airport_data_window = XPCreateWidget(left, top, left + width, top - height, 1, "Volantra Airport Data", 1,
                                         nullptr, xpWidgetClass_MainWindow);
    XPWidgetID frame = XPCreateWidget(left + 10, top - 30, left + width - 10, top - height + 10, 1, "", 0,
                                      airport_data_window, xpWidgetClass_SubWindow);
    XPSetWidgetProperty(frame, xpProperty_SubWindowType, xpSubWindowStyle_SubWindow);
    for (int i = 0; i < kLineCount; ++i) {
        const int y = top - 40 - 15 * i;
        XPCreateWidget(left + 20, y, left + 170, y - 22, 1, kLabels[i], 0, airport_data_window, xpWidgetClass_Caption);
        value_fields[i] =
            XPCreateWidget(left + 180, y, left + 380, y - 22, 1, "", 0, airport_data_window, xpWidgetClass_TextField);
        XPSetWidgetProperty(value_fields[i], xpProperty_TextFieldType, xpTextEntryField);
    }
    XPAddWidgetCallback(airport_data_window, Guard<"AirportDataCallback", AirportDataCallback>);
}

void ShowAirportData() {
    if (airport_data_window == nullptr) return;
    ShowValue(0, last_loaded_set);
    const bool searching = settings.AutoLoadSet != 0;
    ShowValue(1, searching ? airport_id_display : "N/A");
    ShowValue(2, searching ? airport_name_display : "N/A");
}
