/*
 * Shows the running day's file, date, time and counts, with a list of up to 60 active flights. The
 * window is built when first shown and afterwards only hidden, until it is destroyed.
 * RefreshDayTrafficWindow rewrites the texts and the list when the whole second changes, but
 * passes the followed flight to the flight data window on each call while a day is running. List
 * rows and the listed array share their index, which is how a picked row is turned back into a
 * flight.
 */
#include "ui/day_traffic_window.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "playback/callback_guard.h"
#include "playback/day_traffic.h"
#include "ui/flight_data_window.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"
#include "widgets/list_box.h"

XPWidgetID day_traffic_window = nullptr;

namespace {

constexpr int kLeft = 560;
constexpr int kTop = 740;
constexpr int kWidth = 450;
constexpr int kHeight = 330;
constexpr int kLineCount = 4;
constexpr int kListedFlights = 60;
constexpr int kTextSize = 128;
constexpr const char *kLabels[kLineCount] = {"Day File", "Date", "Time of Day (UTC)", "Active / Shown / Flights"};

XPWidgetID value_fields[kLineCount];
XPWidgetID flight_list = nullptr;
int32_t listed[kListedFlights];
int32_t listed_count = 0;
// The second of the time of day last shown; -1 to show again.
long shown_second = -1;
// The flight picked in the list, followed in the flight data window while it has an aircraft.
int32_t followed_flight = -1;

// Each text column is both padded and cut to a fixed width, so a long callsign cannot push the
// others aside, and a missing callsign or type shows as "-". The distance is divided by 1000 for
// the km column: 12345 shows as 12.3.
void FormatFlight(int32_t flight, char (&text)[kTextSize]) {
    const DayFlight &f = DayFlightInfo(flight);
    std::snprintf(text, sizeof text, "%-8.8s %-4.4s %-10.10s %7.1f km %6.0f ft",
                  f.callsign.empty() ? "-" : f.callsign.c_str(), f.type_code.empty() ? "-" : f.type_code.c_str(),
                  f.phase.c_str(), DayFlightDistance(flight) / 1000.0, DayFlightAltitude(flight));
}

// The rows are written in place, so that the list keeps where it was scrolled to.
void ShowFlights() {
    // The list box keeps its rows in an object whose address is held in a widget property; without
    // that object there is nothing to write to.
    auto *store = reinterpret_cast<ListBoxItems *>(XPGetWidgetProperty(flight_list, ListBoxStore, nullptr));
    if (store == nullptr) return;
    listed_count = NearestActiveFlights(listed, kListedFlights);
    char text[kTextSize];
    for (int row = 0; row < kListedFlights && row < static_cast<int>(store->items.size()); ++row) {
        if (row < listed_count) {
            FormatFlight(listed[row], text);
            store->items[row] = text;
        } else {
            // Rows past the last active flight are emptied, not removed, so the number of rows
            // stays the same between refreshes.
            store->items[row].clear();
        }
    }
}

void ShowSummary() {
    const DayTrafficSummary s = SummariseDayTraffic();
    char text[kTextSize];
    ShowText(value_fields[0], DayTrafficRunning() ? s.file_name : "None");
    ShowText(value_fields[1], s.date);
    const long second = static_cast<long>(std::floor(s.time_of_day));
    // For example, 45296 seconds gives 12:34:56: 45296 / 3600 is 12, 45296 / 60 is 754, which
    // leaves 34, and 56 seconds remain.
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", second / 3600, second / 60 % 60, second % 60);
    ShowText(value_fields[2], DayTrafficRunning() ? text : "");
    std::snprintf(text, sizeof text, "%d / %d / %d", s.active_flights, s.aircraft_shown, s.flights);
    ShowText(value_fields[3], text);
}

// Searches aircraft 1 to 19 for the one showing the flight. The result is 0 when none does, and
// also for a negative flight, which means that none is followed.
int32_t AircraftOf(int32_t flight) {
    for (int32_t a = 1; a < 20; ++a)
        if (flight >= 0 && DayFlightOnAircraft(a) == flight) return a;
    return 0;
}

int DayTrafficCallback(XPWidgetMessage message, XPWidgetID, intptr_t, intptr_t param2) {
    if (message == xpMessage_CloseButtonPushed) {
        // Closing only hides the window, so its widgets and the followed flight are still there
        // when it is shown again.
        XPHideWidget(day_traffic_window);
        return 1;
    }
    if (message == ListBoxItemPicked) {
        const auto row = static_cast<int32_t>(param2);
        // The blank rows below the last flight can be picked too; that ends the following.
        followed_flight = row >= 0 && row < listed_count ? listed[row] : -1;
        return 1;
    }
    return 0;
}

void CreateDayTrafficWindow() {
    day_traffic_window = CreateDataWindow(kLeft, kTop, kWidth, kHeight, "Day Traffic");
    XPSetWidgetProperty(day_traffic_window, xpProperty_MainWindowHasCloseBoxes, 1);
    for (int i = 0; i < kLineCount; ++i)
        value_fields[i] = CreateDataRow(day_traffic_window, kLeft, kTop, i, 170, 180, kWidth - 20, kLabels[i]);
    // One semicolon per row creates the rows empty, so that ShowFlights only has to replace their
    // texts.
    const std::string rows(kListedFlights, ';');
    flight_list = CreateListBox(kLeft + 20, kTop - 110, kLeft + kWidth - 20, kTop - kHeight + 20, 1, rows.c_str(),
                                day_traffic_window);
    // Each row has the room of its longest text from the start: refreshes allocate nothing.
    auto *store = reinterpret_cast<ListBoxItems *>(XPGetWidgetProperty(flight_list, ListBoxStore, nullptr));
    if (store != nullptr)
        for (std::string &row : store->items) row.reserve(kTextSize);
    XPAddWidgetCallback(day_traffic_window, Guard<"DayTrafficCallback", DayTrafficCallback>);
}

}  // namespace

void ShowDayTrafficWindow() {
    if (day_traffic_window == nullptr) CreateDayTrafficWindow();
    XPShowWidget(day_traffic_window);
    // This equals neither a time of day from 0 up nor the -2 used while no day runs, so the
    // refresh below rewrites the contents even within the same second.
    shown_second = -1;
    RefreshDayTrafficWindow();
}

void ToggleDayTrafficWindow() {
    if (day_traffic_window != nullptr && XPIsWidgetVisible(day_traffic_window)) {
        XPHideWidget(day_traffic_window);
    } else {
        ShowDayTrafficWindow();
    }
}

void RefreshDayTrafficWindow() {
    if (day_traffic_window == nullptr || !XPIsWidgetVisible(day_traffic_window)) return;
    // When the day stops, the value changes to -2 once: the window is redrawn a last time with
    // "None" and then left alone.
    const long second = DayTrafficRunning() ? static_cast<long>(std::floor(SummariseDayTraffic().time_of_day)) : -2;
    if (second != shown_second) {
        shown_second = second;
        ShowSummary();
        ShowFlights();
    }
    // The aircraft is looked up again on each call, because a flight can gain or lose one while it
    // is followed; 0 is passed while it has none.
    if (followed_flight >= 0 && DayTrafficRunning()) ShowDayFlightData(AircraftOf(followed_flight));
}

// The value fields keep their old handles, which are not used while day_traffic_window is null and
// are replaced when the window is built again.
void DestroyDayTrafficWindow() {
    if (day_traffic_window == nullptr) return;
    XPDestroyWidget(day_traffic_window, 1);
    day_traffic_window = nullptr;
    flight_list = nullptr;
    followed_flight = -1;
    listed_count = 0;
}
