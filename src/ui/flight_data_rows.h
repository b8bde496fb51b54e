// The rows of the flight data window, top to bottom: each one label and the value it shows of
// a slot's current frame or track header. The window, its refresh and the tests all follow
// this table.
#pragma once
#include <cstdint>
#include <iterator>

#include "playback/frame.h"
#include "playback/track_table.h"
#include "tracks/track_format.h"

// Built on the stack by WriteValues for one pass over the rows. The frame and header are
// references into the slot table, so an object of this type must not be kept beyond the refresh
// that made it. The slot number travels beside them because the "Track Number" row shows it.
struct FlightDataSource {
    int32_t slot;
    const CurrentFrame &frame;
    const FileHeader &header;
};

// One row of the table. A plain function pointer keeps the table constexpr, so a row's function
// cannot capture anything and has to get its value from the source or from globals, as "Used
// Tracks" does.
struct FlightDataRow {
    // kInteger values are cast to int32_t before formatting, which drops a fraction (2.7 would
    // show as 2) and requires a value within the range of int32_t. kFixed values go to FormatFixed
    // as they are.
    enum Format { kInteger, kFixed };
    const char *label;
    Format format;
    // Runs on each refresh, even when the text stays the same, since the window compares the
    // returned double with the one last shown. It should therefore stay cheap and free of side
    // effects.
    double (*value)(const FlightDataSource &source);
};

// A row's position here is also its index in the window's value_fields and shown_values. The
// lambdas must return exactly double to convert to the pointer type, hence the explicit return
// type wherever an expression has another type; the ones without it read members that are already
// double.
inline constexpr FlightDataRow kFlightDataRows[] = {
    {"Track Number", FlightDataRow::kInteger, [](const FlightDataSource &s) -> double { return s.slot; }},
    {"Used Tracks", FlightDataRow::kInteger, [](const FlightDataSource &) -> double { return CountUsedSlots(); }},
    {"Latitude", FlightDataRow::kFixed, [](const FlightDataSource &s) { return s.frame.latitude; }},
    {"Longitude", FlightDataRow::kFixed, [](const FlightDataSource &s) { return s.frame.longitude; }},
    {"Altitude", FlightDataRow::kFixed, [](const FlightDataSource &s) { return s.frame.altitude; }},
    {"Local x", FlightDataRow::kFixed, [](const FlightDataSource &s) { return s.frame.local_x; }},
    {"Local y", FlightDataRow::kFixed, [](const FlightDataSource &s) { return s.frame.local_y; }},
    {"Local z", FlightDataRow::kFixed, [](const FlightDataSource &s) { return s.frame.local_z; }},
    {"Pitch", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.pitch; }},
    {"Roll", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.roll; }},
    {"Heading", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.heading; }},
    {"Landing Gear", FlightDataRow::kFixed,
     [](const FlightDataSource &s) -> double { return s.frame.landing_gear[0]; }},
    {"Flaps", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.flaps; }},
    {"Speedbrake", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.speedbrake; }},
    {"Elevator", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.elevator; }},
    {"Aileron", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.aileron; }},
    {"Rudder", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.rudder; }},
    {"Taxi Lights", FlightDataRow::kInteger,
     [](const FlightDataSource &s) -> double { return s.frame.taxi_lights; }},
    {"Landing Lights", FlightDataRow::kInteger,
     [](const FlightDataSource &s) -> double { return s.frame.landing_lights; }},
    {"Beacon Lights", FlightDataRow::kInteger,
     [](const FlightDataSource &s) -> double { return s.frame.beacon_lights; }},
    {"Nav Lights", FlightDataRow::kInteger, [](const FlightDataSource &s) -> double { return s.frame.nav_lights; }},
    {"Strobe Lights", FlightDataRow::kInteger,
     [](const FlightDataSource &s) -> double { return s.frame.strobe_lights; }},
    {"Elapsed Time", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.frame.elapsed_time; }},
    {"File Version", FlightDataRow::kInteger,
     [](const FlightDataSource &s) -> double { return s.header.file_version; }},
    {"File Type", FlightDataRow::kInteger, [](const FlightDataSource &s) -> double { return s.header.file_type; }},
    {"Frame Offset", FlightDataRow::kInteger,
     [](const FlightDataSource &s) -> double { return s.header.frame_offset; }},
    {"Recorded FPS", FlightDataRow::kFixed, [](const FlightDataSource &s) -> double { return s.header.recorded_fps; }},
};

// Sizes the window's arrays and bounds its loops, so a row added above needs no other count
// changed.
inline constexpr int kFlightDataRowCount = static_cast<int>(std::size(kFlightDataRows));
