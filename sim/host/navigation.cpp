// The navigation database and the SDK's navigation functions on it.
#include "host/navigation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>

#include "host/bounded_copy.h"
#include "host/nearest_index.h"
#include "host/utf8_path.h"

namespace xpsim::navigation {
namespace {

// An aid's position here is its XPLMNavRef, so reordering or reloading the list changes what refs
// held by callers mean.
std::vector<NavAid> aids;
// One index a type, by the type's bit.
constexpr int kTypeBits = 13;
// The points carry positions in aids, so these have to be rebuilt whenever aids changes.
NearestIndex nearestOfType[kTypeBits];

struct TypeName {
    const char *name;
    XPLMNavType type;
};
// Matched exactly, case included. Airports are absent because they come from a file of their own,
// which has no type column.
constexpr TypeName kTypeNames[] = {{"NDB", xplm_Nav_NDB},         {"VOR", xplm_Nav_VOR},   {"ILS", xplm_Nav_ILS},
                                   {"LOC", xplm_Nav_Localizer},   {"GS", xplm_Nav_GlideSlope},
                                   {"OM", xplm_Nav_OuterMarker},  {"MM", xplm_Nav_MiddleMarker},
                                   {"IM", xplm_Nav_InnerMarker},  {"FIX", xplm_Nav_Fix},   {"DME", xplm_Nav_DME},
                                   {"TACAN", xplm_Nav_TACAN}};

// Dropping '\r' lets files with Windows line ends read like the others.
std::string trim(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The number must fill the whole text: "37.5" reads, "37.5N" and "" do not. This is also what
// makes a header line fail to parse.
std::optional<double> number(const std::string &text) {
    std::istringstream in(text);
    double value;
    if (!(in >> value) || !(in >> std::ws).eof()) return std::nullopt;
    return value;
}

std::optional<XPLMNavType> typeNamed(const std::string &text) {
    for (const TypeName &t : kTypeNames)
        if (text == t.name) return t.type;
    return std::nullopt;
}

// The fields of a line: `leading` of them before the name, `numbers` after it.
std::optional<std::vector<std::string>> split(const std::string &line, size_t leading, size_t numbers) {
    std::vector<size_t> commas;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == ',') commas.push_back(i);
    // With fewer commas the leading and trailing cuts would overlap. With leading 1 and numbers 3,
    // "KSFO,San Francisco, Intl,37.6,-122.4,4" has five commas; the first and the last three cut,
    // which leaves "San Francisco, Intl" whole as the name.
    if (commas.size() < leading + numbers) return std::nullopt;
    // The name runs from the last leading comma to the first comma of the numbers.
    std::vector<size_t> cuts(commas.begin(), commas.begin() + static_cast<long>(leading));
    cuts.insert(cuts.end(), commas.end() - static_cast<long>(numbers), commas.end());
    std::vector<std::string> fields;
    size_t from = 0;
    for (const size_t cut : cuts) {
        fields.push_back(trim(line.substr(from, cut - from)));
        from = cut + 1;
    }
    // The text after the last cut is a field as well, so the result holds leading + numbers + 1
    // fields; the parsers index into it relying on that.
    fields.push_back(trim(line.substr(from)));
    return fields;
}

// Fields are identifier, name, latitude, longitude, elevation. The name may be empty, the
// identifier may not; the frequency is set to 0.
std::optional<NavAid> parseAirport(const std::string &line) {
    const auto f = split(line, 1, 3);
    if (!f) return std::nullopt;
    const auto latitude = number((*f)[2]), longitude = number((*f)[3]), elevation = number((*f)[4]);
    if ((*f)[0].empty() || !latitude || !longitude || !elevation) return std::nullopt;
    return NavAid{xplm_Nav_Airport, (*f)[0], (*f)[1], *latitude, *longitude, *elevation, 0};
}

// Fields are type, identifier, name and four numbers. A fractional frequency loses its fraction in
// the cast, so the file has to give whole units.
std::optional<NavAid> parseNavAid(const std::string &line) {
    const auto f = split(line, 2, 4);
    if (!f) return std::nullopt;
    const auto type = typeNamed((*f)[0]);
    const auto latitude = number((*f)[3]), longitude = number((*f)[4]), elevation = number((*f)[5]);
    const auto frequency = number((*f)[6]);
    if (!type || (*f)[1].empty() || !latitude || !longitude || !elevation || !frequency) return std::nullopt;
    return NavAid{*type, (*f)[1], (*f)[2], *latitude, *longitude, *elevation, static_cast<int>(*frequency)};
}

// parse takes a trimmed line and answers an optional NavAid. A file that cannot be opened ends the
// loop at once and gives an empty list.
template <typename Parse>
std::vector<NavAid> readFile(const std::string &path, Parse parse) {
    std::vector<NavAid> read;
    if (path.empty()) return read;
    std::ifstream in(utf8Path(path));
    bool firstLine = true;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts skipped lines too, so the number reported matches the one an editor shows.
        ++lineNumber;
        const std::string text = trim(line);
        // Skipping here leaves firstLine alone, so a header may follow comments and blank lines
        // and still be passed over silently.
        if (text.empty() || text[0] == '#') continue;
        const auto aid = parse(text);
        if (aid) {
            read.push_back(*aid);
        } else if (!firstLine) {
            std::cerr << path << ":" << lineNumber << ": not a navigation aid line, skipped\n";
        }
        firstLine = false;
    }
    return read;
}

// Needs a type with exactly one bit set, as the parsers give: an airport (1) is bit 0, TACAN
// (4096) is bit 12, the last that kTypeBits leaves room for. A type of 0 would index past the
// arrays.
int typeBit(XPLMNavType type) { return std::countr_zero(static_cast<unsigned>(type)); }

}  // namespace

void load(const std::string &airportsPath, const std::string &navaidsPath) {
    aids = readFile(airportsPath, parseAirport);
    std::vector<NavAid> others = readFile(navaidsPath, parseNavAid);
    // Brings like types together in order of their SDK value. Being stable, it keeps the file's
    // order within a type, and with it a predictable order of refs.
    std::stable_sort(others.begin(), others.end(), [](const NavAid &a, const NavAid &b) { return a.type < b.type; });
    aids.insert(aids.end(), others.begin(), others.end());

    std::vector<NearestIndex::Point> points[kTypeBits];
    for (int ref = 0; ref < static_cast<int>(aids.size()); ++ref) {
        const NavAid &aid = aids[static_cast<size_t>(ref)];
        points[typeBit(aid.type)].push_back({ref, aid.latitude, aid.longitude});
    }
    // Indexes without points are rebuilt too, which empties what an earlier load left in them.
    for (int bit = 0; bit < kTypeBits; ++bit) nearestOfType[bit].build(std::move(points[bit]));
}

const std::vector<NavAid> &database() { return aids; }

}  // namespace xpsim::navigation

namespace {

using xpsim::navigation::NavAid;
using xpsim::navigation::aids;

// Also turns away XPLM_NAV_NOT_FOUND, which is negative.
bool valid(XPLMNavRef ref) { return ref >= 0 && ref < static_cast<int>(aids.size()); }

// Marker beacons count as having one, so a frequency filter applies to them as well.
bool hasFrequency(XPLMNavType type) {
    return !(type & (xplm_Nav_Airport | xplm_Nav_Fix | xplm_Nav_LatLon));
}

// A null pointer switches its criterion off; type is a mask that may combine several types. The
// pointers are the caller's arguments and are good for the length of the call.
struct Filter {
    const char *nameFragment, *idFragment;
    const int *frequency;
    XPLMNavType type;

    // Fragments by substring (case-sensitive); a frequency drops the beacons on other
    // frequencies but leaves fixes and airports alone.
    bool accepts(const NavAid &aid) const {
        if (!(aid.type & type)) return false;
        if (nameFragment && aid.name.find(nameFragment) == std::string::npos) return false;
        if (idFragment && aid.id.find(idFragment) == std::string::npos) return false;
        if (frequency && hasFrequency(aid.type) && aid.frequency != *frequency) return false;
        return true;
    }
    // When true, an index of one requested type needs no test per aid, since its points match
    // already.
    bool byTypeOnly() const { return !nameFragment && !idFragment && !frequency; }
};

}  // namespace

XPLMNavRef XPLMGetFirstNavAid(void) { return aids.empty() ? XPLM_NAV_NOT_FOUND : 0; }

XPLMNavRef XPLMGetNextNavAid(XPLMNavRef inNavAidRef) {
    // The first test guards the second: ref + 1 is formed only from a ref inside the list, so it
    // cannot overflow. The last aid has no next.
    return valid(inNavAidRef) && valid(inNavAidRef + 1) ? inNavAidRef + 1 : XPLM_NAV_NOT_FOUND;
}

// inType may combine types; the lowest ref matching one of them is returned.
XPLMNavRef XPLMFindFirstNavAidOfType(XPLMNavType inType) {
    for (int ref = 0; ref < static_cast<int>(aids.size()); ++ref)
        if (aids[static_cast<size_t>(ref)].type & inType) return ref;
    return XPLM_NAV_NOT_FOUND;
}

XPLMNavRef XPLMFindLastNavAidOfType(XPLMNavType inType) {
    for (int ref = static_cast<int>(aids.size()) - 1; ref >= 0; --ref)
        if (aids[static_cast<size_t>(ref)].type & inType) return ref;
    return XPLM_NAV_NOT_FOUND;
}

// With a latitude and a longitude the nearest match (the first met on equal distances), found
// through the index of each type asked for; otherwise the last match.
XPLMNavRef XPLMFindNavAid(const char *inNameFragment, const char *inIDFragment, float *inLat,
                          float *inLon, int *inFrequency, XPLMNavType inType) {
    using xpsim::navigation::NearestIndex;
    const Filter filter{inNameFragment, inIDFragment, inFrequency, inType};
    // One coordinate without the other is ignored and the search runs as if neither were given.
    if (!inLat || !inLon) {
        for (int ref = static_cast<int>(aids.size()) - 1; ref >= 0; --ref)
            if (filter.accepts(aids[static_cast<size_t>(ref)])) return ref;
        return XPLM_NAV_NOT_FOUND;
    }
    // Shared by the searches below, so the best match from one type carries over into the next
    // type's search.
    NearestIndex::Best best;
    for (int bit = 0; bit < xpsim::navigation::kTypeBits; ++bit) {
        // A mask of VOR and fix (4 + 512) searches the indexes of bits 2 and 9 and skips the rest.
        if (!(inType & (1 << bit))) continue;
        const NearestIndex &index = xpsim::navigation::nearestOfType[bit];
        if (filter.byTypeOnly()) {
            index.nearest(*inLat, *inLon, [](int) { return true; }, best);
        } else {
            index.nearest(*inLat, *inLon, [&](int ref) { return filter.accepts(aids[static_cast<size_t>(ref)]); }, best);
        }
    }
    return best.number;
}

void XPLMGetNavAidInfo(XPLMNavRef inRef, XPLMNavType *outType, float *outLatitude,
                       float *outLongitude, float *outHeight, int *outFrequency,
                       float *outHeading, char *outID, char *outName, char *outReg) {
    // For a bad ref the type is the one output written; the others keep what the caller had in
    // them.
    if (!valid(inRef)) {
        if (outType) *outType = xplm_Nav_Unknown;
        return;
    }
    const NavAid &aid = aids[static_cast<size_t>(inRef)];
    if (outType) *outType = aid.type;
    if (outLatitude) *outLatitude = static_cast<float>(aid.latitude);
    // Float rounds the stored double: near longitude 122 its steps are about 0.0000076 degree,
    // under a metre on the ground.
    if (outLongitude) *outLongitude = static_cast<float>(aid.longitude);
    if (outHeight) *outHeight = static_cast<float>(aid.elevation);
    if (outFrequency) *outFrequency = aid.frequency;
    if (outHeading) *outHeading = 0.0f;
    xpsim::copyBounded(outID, aid.id, 32);
    xpsim::copyBounded(outName, aid.name, 256);
    if (outReg) *outReg = 1;  // every aid counts as within the loaded scenery
}
