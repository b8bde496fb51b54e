// Day traffic: the flights of a day file under way at the simulator's UTC time of day, each
// placed on every frame where it was at that second, on the multiplayer aircraft or, with the
// instance output, as instances.
//
// Day traffic and the slots never drive one aircraft at once: while a day runs it has every
// multiplayer aircraft, and the slots keep their state but write nothing to them until the day
// stops. The flights shown fly aircraft 1 to n, and n + 1 aircraft are active, so an aircraft
// without a flight is not there.
#pragma once
#include <cstdint>

#include "playback/frame.h"
#include "tracks/day_file.h"

// Distances to the user decide which active flights get an aircraft; an aircraft keeps its
// flight until another is nearer by this much and this share of the distance.
inline constexpr double kDayHoldMetres = 500.0;
inline constexpr double kDayHoldShare = 0.1;
// With instances every active flight this near the user is drawn: 30 NM holds the arrivals
// and departures a pilot sees on approach and on TCAS, and no more than a frame can place.
inline constexpr double kDayInstanceRadiusMetres = 30 * 1852.0;

// "sim/time/zulu_time_sec" and the user's elevation; bound at start.
void BindDayTraffic();
// Reads the day file (a name relative to the plug-in folder) and the tracks it names, then
// runs it from the next frame on. A refused file (a message box and a log line) leaves a day
// already running as it was. 1 when the day runs.
int32_t StartDayTraffic(const char *name);
// Drops the day; the slots' aircraft get their models back.
void StopDayTraffic();
bool DayTrafficRunning();
// One simulator frame: the active flights at the time of day, the nearest on the aircraft.
void DayTrafficFrame();

// What the Day Traffic window and the labels read.
struct DayTrafficSummary {
    const char *file_name;  // relative to the plug-in folder
    const char *date;
    double time_of_day;  // seconds after midnight UTC at the last frame
    int32_t active_flights, aircraft_shown, flights;
};
DayTrafficSummary SummariseDayTraffic();
// The active flights nearest the user first, at most capacity of them, as flight indices;
// answers how many.
int32_t NearestActiveFlights(int32_t *flights, int32_t capacity);
const DayFlight &DayFlightInfo(int32_t flight);
// Metres from the user and altitude in feet of an active flight at the last frame.
double DayFlightDistance(int32_t flight);
double DayFlightAltitude(int32_t flight);
// The flight aircraft n flies, or -1.
int32_t DayFlightOnAircraft(int32_t aircraft);
// The frame last written to aircraft n.
const CurrentFrame &DayAircraftFrame(int32_t aircraft);
