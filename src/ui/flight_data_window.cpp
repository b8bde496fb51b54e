#include "ui/flight_data_window.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstdint>

#include "playback/callback_guard.h"
#include "playback/day_traffic.h"
#include "playback/frame.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"

XPWidgetID flight_data_window = nullptr;

namespace {

constexpr int kRowCount = 27;
constexpr int kLabelSize = 255;
constexpr int kValueTextSize = 80;

constexpr char kLabels[kRowCount][kLabelSize] = {
    "Track Number", "Used Tracks",    "Latitude",      "Longitude",    "Altitude",      "Local x",
    "Local y",      "Local z",        "Pitch",         "Roll",         "Heading",       "Landing Gear",
    "Flaps",        "Speedbrake",     "Elevator",      "Aileron",      "Rudder",        "Taxi Lights",
    "Landing Lights", "Beacon Lights", "Nav Lights",   "Strobe Lights", "Elapsed Time", "File Version",
    "File Type",    "Frame Offset",   "Recorded FPS",
};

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

// A value too long for the text (only absurd values from a damaged file) is cut.
class ValueWriter {
public:
    void integer(int32_t value) {
        if (Unchanged(value)) return;
        char text[kValueTextSize];
        FormatInteger(value, text, sizeof text);
        XPSetWidgetDescriptor(value_fields[row_++], text);
    }
    void real(double value) {
        if (Unchanged(value)) return;
        char text[kValueTextSize];
        FormatFixed(value, text, sizeof text);
        XPSetWidgetDescriptor(value_fields[row_++], text);
    }

private:
    // Notes the value as shown; true (and on to the next row) when it was shown already.
    bool Unchanged(double value) {
        ShownValue &shown = shown_values[row_];
        const uint64_t bits = BitsOf(value);
        if (shown.state == ShownValue::kValue && shown.bits == bits) {
            ++row_;
            return true;
        }
        shown = {ShownValue::kValue, bits};
        return false;
    }
    int row_ = 0;
};

void WriteValues(int32_t number, int32_t used, const CurrentFrame &f, const FileHeader &header) {
    ValueWriter out;
    out.integer(number);
    out.integer(used);
    for (double value : {f.latitude, f.longitude, f.altitude, f.local_x, f.local_y, f.local_z}) out.real(value);
    for (float value : {f.pitch, f.roll, f.heading, f.landing_gear[0], f.flaps, f.speedbrake, f.elevator,
                        f.aileron, f.rudder}) {
        out.real(value);
    }
    for (int32_t value : {f.taxi_lights, f.landing_lights, f.beacon_lights, f.nav_lights, f.strobe_lights}) {
        out.integer(value);
    }
    out.real(f.elapsed_time);
    out.integer(header.file_version);
    out.integer(header.file_type);
    out.integer(header.frame_offset);
    out.real(header.recorded_fps);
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
        value_fields[i] = CreateDataRow(flight_data_window, left, top, i, 120, 130, 210, kLabels[i]);
        shown_values[i] = ShownValue{};
    }
    XPAddWidgetCallback(flight_data_window, Guard<"FlightDataCallback", FlightDataCallback>);
}

void ShowDayFlightData(int32_t aircraft) {
    if (flight_data_window == nullptr) return;
    if (DayFlightOnAircraft(aircraft) < 0) {
        EmptyValues();
        return;
    }
    // Day tracks are of one kind: version 3, ten records a second.
    FileHeader header{};
    header.file_version = 3;
    header.file_type = 1;
    header.recorded_fps = 10.0f;
    WriteValues(aircraft, SummariseDayTraffic().aircraft_shown, DayAircraftFrame(aircraft), header);
}

void KeepFlightDataSlot(int32_t slot) { requested_slot = slot; }

void RefreshFlightData() { ShowFlightData(requested_slot); }

void ShowFlightData(int32_t slot) {
    requested_slot = slot;
    if (flight_data_window == nullptr) return;
    const Choice choice = ChooseSlot(slot);
    if (choice.show && SetEntryInUse(choice.slot)) {
        WriteValues(choice.slot, CountUsedSlots(), slots[choice.slot].current_frame, slots[choice.slot].track_header);
    } else {
        EmptyValues();
    }
}
