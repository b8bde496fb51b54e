// The airports that have set files, and the one nearest the user's aircraft.
// An airport set file is a set file named after the airport: "KSFO.vls", "EGL.vls".
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int kAirportFilterCapacity = 500;
inline constexpr int kAirportTextSize = 256;

// Identifiers of the airports with a set file, in directory order.
extern char airport_filter_list[kAirportFilterCapacity][kAirportTextSize];
extern int32_t airport_filter_count;
// The airport last found, and its name; kept when a search finds none.
extern char current_airport[kAirportTextSize];
extern char current_airport_name[kAirportTextSize];
// What the airport data window shows: the airport found, or "Not Found" and "Out Of Range".
extern char airport_id_display[kAirportTextSize];
extern char airport_name_display[kAirportTextSize];

// Lists the airports with a set file in the folder (which may end in a separator), then
// collects their entries of the navigation database.
void BuildAirportFilterList(const char *folder);
// Walks the navigation database once for the entries of the listed airports, in database
// order: the searches examine only those. Run again when the simulator has loaded new scenery.
void CollectListedAirports();
// Empties the filter list and the entries collected for it.
void ClearAirportFilterList();
// 1 when the identifier is on the list exactly, case included.
int32_t IsFilteredAirport(const char *identifier);
// Great-circle distance in statute miles between two points in degrees.
double AirportDistance(double latitude1, double longitude1, double latitude2, double longitude2);
// Makes the nearest listed airport within FindAirportRange degrees of the user's aircraft the
// current airport and shows it; when none is in range only the displays change.
void FindNearestAirport();
// Forgets the current airport's identifier and name, so the next automatic load starts afresh.
void ClearCurrentAirport();
// The airport whose set is loaded by hand (the set file's name up to its last dot) becomes
// the current one while automatic loading is set, so that it does not load the set again.
void TakeAirportOfSet(const char *set_name);

// One directory listing: the names it returns fit these; more are not considered.
inline constexpr int kListingNameBufferSize = 128000;
inline constexpr int kListingIndexCount = 20000;

// The folder as the directory listing wants it: without its trailing separators.
void DirectoryListingPath(const char *folder, char *out, size_t out_size);
