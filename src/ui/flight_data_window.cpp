#include "ui/flight_data_window.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstdint>

#include "playback/callback_guard.h"
#include "playback/frame.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/flight_data_rows.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"

XPWidgetID flight_data_window = nullptr;

namespace {

constexpr int kRowCount = kFlightDataRowCount;
constexpr int kValueTextSize = 80;

XPWidgetID value_fields[kRowCount];

// What each field shows, so that a value that stays (most do from one tick to the next) is
// neither formatted nor written again. Fields are built empty; a field the user typed into
// shows something unknown.
struct ShownValue {
    enum { kUnknown, kEmpty, kValue } state = kEmpty;
    uint64_t bits = 0;  // of the value as a double: -0 and 0 differ in their text
};
ShownValue shown_values[kRowCount];
// The slot last asked for.
int32_t requested_slot = 0;

// Notes the value as shown; true when it was shown already.
bool Unchanged(int row, double value) {
    ShownValue &shown = shown_values[row];
    const uint64_t bits = BitsOf(value);
    if (shown.state == ShownValue::kValue && shown.bits == bits) return true;
    shown = {ShownValue::kValue, bits};
    return false;
}

// A value too long for the text (only absurd values from a damaged file) is cut.
void WriteValues(int32_t slot) {
    const FlightDataSource source{slot, slots[slot].current_frame, slots[slot].track_header};
    for (int row = 0; row < kRowCount; ++row) {
        const FlightDataRow &shown = kFlightDataRows[row];
        const double value = shown.value(source);
        if (Unchanged(row, value)) continue;
        char text[kValueTextSize];
        if (shown.format == FlightDataRow::kInteger) {
            FormatInteger(static_cast<int32_t>(value), text, sizeof text);
        } else {
            FormatFixed(value, text, sizeof text);
        }
        XPSetWidgetDescriptor(value_fields[row], text);
    }
}

void EmptyValues() {
    for (int row = 0; row < kRowCount; ++row) {
        if (shown_values[row].state == ShownValue::kEmpty) continue;
        XPSetWidgetDescriptor(value_fields[row], "");
        shown_values[row] = ShownValue{};
    }
}

// A value the user typed over is no longer the one shown.
int FlightDataCallback(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t) {
    if (message != xpMsg_TextFieldChanged) return 0;
    for (int row = 0; row < kRowCount; ++row) {
        if (value_fields[row] == reinterpret_cast<XPWidgetID>(param1)) shown_values[row].state = ShownValue::kUnknown;
    }
    return 0;
}

struct Choice {
    int32_t slot;  // may differ from the slot just output
    bool show;
};

Choice ChooseSlot(int32_t slot) {
    const int32_t selection = SlotSelectorSelection();
    if (selection != 0) return {slot, selection > 0};
    if (monitored_track <= 0) return {slot, false};
    const int32_t shown = MonitoredTrack();
    return {shown, shown != 0};
}

}  // namespace

void CreateFlightDataWindow(int left, int top, int width, int height) {
    flight_data_window = CreateDataWindow(left, top, width, height, "Volantra Data");
    for (int i = 0; i < kRowCount; ++i) {
        value_fields[i] = CreateDataRow(flight_data_window, left, top, i, 120, 130, 210, kFlightDataRows[i].label);
        shown_values[i] = ShownValue{};
    }
    XPAddWidgetCallback(flight_data_window, Guard<"FlightDataCallback", FlightDataCallback>);
}

void KeepFlightDataSlot(int32_t slot) { requested_slot = slot; }

void RefreshFlightData() { ShowFlightData(requested_slot); }

void ShowFlightData(int32_t slot) {
    requested_slot = slot;
    if (flight_data_window == nullptr) return;
    const Choice choice = ChooseSlot(slot);
    if (choice.show && SetEntryInUse(choice.slot)) {
        WriteValues(choice.slot);
    } else {
        EmptyValues();
    }
}
