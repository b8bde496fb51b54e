/*
 * Finds the airport nearest the user among those that have a set file. BuildAirportFilterList
 * takes identifiers from the folder's file names, hashes them, and then walks the navigation
 * database once to collect the matching airports with their positions. FindNearestAirport later
 * scans just that collection, inside a box of degrees around the aircraft, and writes the result
 * to the current airport and the display texts. The list, the hash table and the collection must
 * stay in step, so whatever changes the list has to run HashFilterList before IsFilteredAirport is
 * asked again.
 */
#include "sets/airports.h"

#include <XPLMDataAccess.h>
#include <XPLMNavigation.h>
#include <XPLMUtilities.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "platform/files.h"
#include "playback/datarefs.h"

char airport_filter_list[kAirportFilterCapacity][kAirportTextSize] = {};
int32_t airport_filter_count = 0;
char current_airport[kAirportTextSize] = {};
char current_airport_name[kAirportTextSize] = {};
char airport_id_display[kAirportTextSize] = {};
char airport_name_display[kAirportTextSize] = {};

namespace {

constexpr double kDegreesPerRadian = 57.29577951308238;
constexpr double kRadianFactor = 1.0 / kDegreesPerRadian;
constexpr double kNauticalMilesPerDegree = 60.0;
constexpr double kStatuteMilesPerNauticalMile = 1.150779;
constexpr double kNoAirportYet = 99999999999.0;
constexpr int kDebugViewDistances = 2;

char name_buffer[kListingNameBufferSize];
char *name_index[kListingIndexCount];

constexpr const char *kSetExtension = ".vls";

// The listed identifiers (3 or 4 characters) packed into numbers, in a hash table: the walk of
// the navigation database asks it about every airport.
using IdentifierKey = uint32_t;
constexpr size_t kFilterSlots = 1024;  // a power of two, twice the list's capacity at least
static_assert(kFilterSlots >= 2 * kAirportFilterCapacity && (kFilterSlots & (kFilterSlots - 1)) == 0);
IdentifierKey filter_slots[kFilterSlots];  // 0 marks a free slot: no identifier packs to 0

// The product wraps at 32 bits and the shift keeps its top 10 bits, giving 0 to 1023. This matches
// kFilterSlots = 1024; another table size needs another shift.
size_t SlotOf(IdentifierKey key) { return (key * 0x9E3779B1u) >> 22; }

// An airport of the filter list as the navigation database holds it.
struct ListedAirport {
    float latitude, longitude;
    char identifier[kAirportTextSize];
    char name[kAirportTextSize];
};
std::vector<ListedAirport> listed_airports;

// False for identifiers that no list entry can equal. The text is read as far as its fifth
// character only when the first four are not zero.
bool KeyOf(const char *identifier, IdentifierKey &key) {
    // The tests run from left to right and stop at the first zero, so a text shorter than three
    // characters is not read past its terminator.
    if (identifier[0] == '\0' || identifier[1] == '\0' || identifier[2] == '\0') return false;
    if (identifier[3] != '\0' && identifier[4] != '\0') return false;
    // The first character goes into the lowest byte: "EGL" (0x45, 0x47, 0x4C) packs to 0x004C4745.
    // The top byte is 0 for three characters and not 0 for four, so "EGL" and "EGLL" get different
    // keys.
    key = static_cast<IdentifierKey>(static_cast<unsigned char>(identifier[0])) |
          static_cast<IdentifierKey>(static_cast<unsigned char>(identifier[1])) << 8 |
          static_cast<IdentifierKey>(static_cast<unsigned char>(identifier[2])) << 16 |
          static_cast<IdentifierKey>(static_cast<unsigned char>(identifier[3])) << 24;
    return true;
}

bool IsListedKey(IdentifierKey key) {
    // Linear probing: a key sits at its own slot or in the unbroken run of used slots after it, so
    // the first free slot proves that it is absent. The loop has no other way out for an unlisted
    // key and relies on the table being at most half full.
    for (size_t slot = SlotOf(key);; slot = (slot + 1) % kFilterSlots) {
        if (filter_slots[slot] == key) return true;
        if (filter_slots[slot] == 0) return false;
    }
}

void HashFilterList() {
    // Rebuilt from nothing each time, since clearing a single slot could break a probe run that
    // other keys depend on.
    std::fill(std::begin(filter_slots), std::end(filter_slots), 0);
    for (int32_t i = 0; i < airport_filter_count; ++i) {
        IdentifierKey key;
        if (!KeyOf(airport_filter_list[i], key)) continue;
        size_t slot = SlotOf(key);
        while (filter_slots[slot] != 0 && filter_slots[slot] != key) slot = (slot + 1) % kFilterSlots;
        // The probe stopped at a free slot or at the same key, so an identifier listed twice takes
        // one slot.
        filter_slots[slot] = key;
    }
}

// "KSFO.vls" gives "KSFO": 3 or 4 characters before the first '.', nothing but ".vls" after it.
bool AirportIdentifierOf(const char *file_name, char (&identifier)[kAirportTextSize]) {
    // Searching for the first dot makes the rest of the name count: "KSFO.old.vls" leaves
    // ".old.vls" and is refused. The comparison heeds case, so "KSFO.VLS" is refused as well.
    const char *dot = std::strchr(file_name, '.');
    if (dot == nullptr || std::strcmp(dot, kSetExtension) != 0) return false;
    const size_t length = static_cast<size_t>(dot - file_name);
    if (length != 3 && length != 4) return false;
    std::memcpy(identifier, file_name, length);
    identifier[length] = '\0';
    return true;
}

// The search box: strictly between the bounds, no wrap at the 180th meridian.
struct SearchBox {
    float south, north, west, east;
    bool Holds(float latitude, float longitude) const {
        return latitude > south && latitude < north && longitude > west && longitude < east;
    }
};

// The range is in degrees for both axes: 1 around latitude 50, longitude 10 gives 49 to 51 and 9
// to 11. A degree of longitude shrinks towards the poles, so the box covers fewer miles east to
// west there. With a range of 0 the strict bounds hold no point.
SearchBox BoxAround(float latitude, float longitude, float range) {
    const double lat = latitude, lon = longitude, r = range;
    return {static_cast<float>(lat - r), static_cast<float>(lat + r), static_cast<float>(lon - r),
            static_cast<float>(lon + r)};
}

// The navigation database's nearest airport, which lies inside the box when any airport does.
bool AnyAirportInBox(float latitude, float longitude, const SearchBox &box) {
    // One query to the simulator decides whether the collected airports are scanned at all. It
    // considers every airport in the database, with or without a set file, so a true result does
    // not promise a listed one.
    const XPLMNavRef nearest = XPLMFindNavAid(nullptr, nullptr, &latitude, &longitude, nullptr, xplm_Nav_Airport);
    if (nearest == XPLM_NAV_NOT_FOUND) return false;
    XPLMNavType type = xplm_Nav_Unknown;
    float aid_latitude = 0.0f, aid_longitude = 0.0f;
    XPLMGetNavAidInfo(nearest, &type, &aid_latitude, &aid_longitude, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
    return type == xplm_Nav_Airport && box.Holds(aid_latitude, aid_longitude);
}

void SendDistanceLine(const char *format, const char *identifier, const char *name, double distance) {
    if (settings.DebugViewLevel != kDebugViewDistances) return;
    char line[2 * kAirportTextSize + 64];
    std::snprintf(line, sizeof line, format, identifier, name, distance);
    WriteDebuggerOutput(line);
}

// The nearest collected airport in the box becomes the current airport; the first met in the
// database wins ties. False when none is in the box.
bool FindNearestListedAirport(float latitude, float longitude, const SearchBox &box) {
    double best = kNoAirportYet;
    const ListedAirport *nearest = nullptr;
    bool found = false;
    for (const ListedAirport &airport : listed_airports) {
        if (!box.Holds(airport.latitude, airport.longitude)) continue;
        const double distance = AirportDistance(latitude, longitude, airport.latitude, airport.longitude);
        // kNoAirportYet is above any distance on the globe (half the circumference is about 12,428
        // miles here), so the first airport in the box is taken, and later ones must be strictly
        // nearer.
        if (distance < best) {
            nearest = &airport;
            best = distance;
        }
        SendDistanceLine("Distance to %s (%s) Airport = %f\n", airport.identifier, airport.name, distance);
        found = true;
    }
    if (nearest != nullptr) {
        CopyBounded(current_airport, nearest->identifier);
        CopyBounded(current_airport_name, nearest->name);
    }
    if (found) SendDistanceLine("*** Nearest Airport is %s (%s) [%f] ***\n", current_airport, current_airport_name, best);
    return found;
}

}  // namespace

void DirectoryListingPath(const char *folder, char *out, size_t out_size) {
    CopyBounded(out, out_size, folder);
    const char separator = XPLMGetDirectorySeparator()[0];
    // The last remaining character is kept even if it is a separator, so the root "/" stays "/",
    // while "/a/b//" becomes "/a/b".
    size_t length = std::strlen(out);
    while (length > 1 && out[length - 1] == separator) out[--length] = '\0';
}

void BuildAirportFilterList(const char *folder) {
    char listing_path[kPluginFolderPathSize];
    DirectoryListingPath(folder, listing_path, sizeof listing_path);
    int total = 0, returned = 0;
    XPLMGetDirectoryContents(listing_path, 0, name_buffer, kListingNameBufferSize, name_index, kListingIndexCount,
                             &total, &returned);
    airport_filter_count = 0;
    LogAtLevel("Nearest Airport Filter List :-", 1);
    for (int i = 0; i < returned && airport_filter_count < kAirportFilterCapacity; ++i) {
        // The identifier is written straight into the next free entry. A refused name does not
        // advance the count, so the following name uses the same entry.
        char(&entry)[kAirportTextSize] = airport_filter_list[airport_filter_count];
        if (name_index[i] == nullptr || !AirportIdentifierOf(name_index[i], entry)) continue;
        LogAtLevel(entry, 1);
        ++airport_filter_count;
    }
    // The hash table has to be filled first: CollectListedAirports picks its airports through
    // IsFilteredAirport, which looks only there.
    HashFilterList();
    CollectListedAirports();
}

void CollectListedAirports() {
    // Emptied ahead of the early return, so that an empty filter list leaves no airports of an
    // earlier folder to be found.
    listed_airports.clear();
    if (airport_filter_count == 0) return;
    for (XPLMNavRef aid = XPLMGetFirstNavAid(); aid != XPLM_NAV_NOT_FOUND; aid = XPLMGetNextNavAid(aid)) {
        XPLMNavType type = xplm_Nav_Unknown;
        ListedAirport airport;
        airport.identifier[0] = '\0';
        XPLMGetNavAidInfo(aid, &type, &airport.latitude, &airport.longitude, nullptr, nullptr, nullptr,
                          airport.identifier, nullptr, nullptr);
        if (type != xplm_Nav_Airport || IsFilteredAirport(airport.identifier) != 1) continue;
        airport.name[0] = '\0';
        // The name is fetched in a second call, made just for listed airports, which spares the
        // walk a text copy for the others.
        XPLMGetNavAidInfo(aid, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, airport.name, nullptr);
        listed_airports.push_back(airport);
    }
}

void ClearAirportFilterList() {
    airport_filter_count = 0;
    HashFilterList();
    listed_airports.clear();
}

int32_t IsFilteredAirport(const char *identifier) {
    IdentifierKey key;
    return KeyOf(identifier, key) && IsListedKey(key) ? 1 : 0;
}

// Spherical law of cosines. The angle from acos is turned into degrees, then nautical miles at 60
// a degree, then statute miles: points on the equator one degree apart give 1 * 60 * 1.150779,
// about 69.05.
double AirportDistance(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double a = latitude2 * kRadianFactor;
    const double b = latitude1 * kRadianFactor;
    const double delta = (longitude1 - longitude2) * kRadianFactor;
    // Rounding can push the cosine of two equal points just above 1.
    const double c = std::clamp(std::cos(delta) * (std::cos(a) * std::cos(b)) + std::sin(a) * std::sin(b), -1.0, 1.0);
    return std::acos(c) * kNauticalMilesPerDegree * kDegreesPerRadian * kStatuteMilesPerNauticalMile;
}

void FindNearestAirport() {
    // Without the user's position there is no nearest airport to find.
    if (user_latitude == nullptr || user_longitude == nullptr) return;
    const float latitude = XPLMGetDataf(user_latitude);
    const float longitude = XPLMGetDataf(user_longitude);
    const SearchBox box = BoxAround(latitude, longitude, settings.FindAirportRange);
    // The second call does more than test: it sets the current airport that the next two lines
    // copy to the displays.
    if (AnyAirportInBox(latitude, longitude, box) && FindNearestListedAirport(latitude, longitude, box)) {
        CopyBounded(airport_id_display, current_airport);
        CopyBounded(airport_name_display, current_airport_name);
        return;
    }
    CopyBounded(airport_id_display, "Not Found");
    CopyBounded(airport_name_display, "Out Of Range");
}

void ClearCurrentAirport() {
    // An empty identifier differs from that of any listed airport, so NearestAirportChanged
    // reports a change at the next find even if the aircraft has not moved.
    current_airport[0] = '\0';
    current_airport_name[0] = '\0';
}

void TakeAirportOfSet(const char *set_name) {
    const char *dot = std::strrchr(set_name, '.');
    if (settings.AutoLoadSet == 0 || dot == nullptr) return;
    // The precision limits the copy to the characters before the dot: for "KSFO.vls" it is 4 and
    // gives "KSFO". NearestAirportChanged then finds the same identifier and reports no change.
    // Only the identifier is set; current_airport_name keeps its text.
    std::snprintf(current_airport, sizeof current_airport, "%.*s", static_cast<int>(dot - set_name), set_name);
}
