// The navigation database and the SDK's navigation functions on it.
#include "host/navigation.h"

#include <XPLMNavigation.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>

#include "host/bounded_copy.h"

namespace xpsim::navigation {
namespace {

std::vector<Airport> database;

std::string trim(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<double> number(const std::string &text) {
    std::istringstream in(text);
    double value;
    if (!(in >> value) || !(in >> std::ws).eof()) return std::nullopt;
    return value;
}

std::optional<Airport> parse(const std::string &line) {
    std::vector<size_t> commas;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == ',') commas.push_back(i);
    if (commas.size() < 4) return std::nullopt;
    // The name runs from the first comma to the third comma from the end.
    const size_t n = commas.size();
    auto field = [&](size_t from, size_t to) { return trim(line.substr(from + 1, to - from - 1)); };
    const std::string id = trim(line.substr(0, commas[0]));
    const std::string name = field(commas[0], commas[n - 3]);
    const auto latitude = number(field(commas[n - 3], commas[n - 2]));
    const auto longitude = number(field(commas[n - 2], commas[n - 1]));
    const auto elevation = number(field(commas[n - 1], line.size()));
    if (id.empty() || !latitude || !longitude || !elevation) return std::nullopt;
    return Airport{id, name, *latitude, *longitude, *elevation};
}

}  // namespace

void load(const std::string &path) {
    database.clear();
    if (path.empty()) return;
    std::ifstream in(path);
    bool firstLine = true;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') continue;
        const auto airport = parse(text);
        if (airport) {
            database.push_back(*airport);
        } else if (!firstLine) {
            std::cerr << path << ":" << lineNumber << ": not an airport line, skipped\n";
        }
        firstLine = false;
    }
}

const std::vector<Airport> &airports() { return database; }

}  // namespace xpsim::navigation

namespace {

using xpsim::navigation::Airport;
using xpsim::navigation::database;

bool valid(XPLMNavRef ref) { return ref >= 0 && ref < static_cast<int>(database.size()); }

// Every aid of the database is an airport; the frequency filter leaves airports alone.
bool matches(const Airport &airport, const char *nameFragment, const char *idFragment,
             XPLMNavType type) {
    if (!(type & xplm_Nav_Airport)) return false;
    if (nameFragment && airport.name.find(nameFragment) == std::string::npos) return false;
    if (idFragment && airport.id.find(idFragment) == std::string::npos) return false;
    return true;
}

// Central angle between two points, in radians.
double angleBetween(double lat1, double lon1, double lat2, double lon2) {
    constexpr double r = std::numbers::pi / 180.0;
    const double a = std::sin((lat2 - lat1) * r / 2);
    const double b = std::sin((lon2 - lon1) * r / 2);
    const double h = a * a + std::cos(lat1 * r) * std::cos(lat2 * r) * b * b;
    return 2 * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace

XPLMNavRef XPLMGetFirstNavAid(void) { return database.empty() ? XPLM_NAV_NOT_FOUND : 0; }

XPLMNavRef XPLMGetNextNavAid(XPLMNavRef inNavAidRef) {
    return valid(inNavAidRef) && valid(inNavAidRef + 1) ? inNavAidRef + 1 : XPLM_NAV_NOT_FOUND;
}

XPLMNavRef XPLMFindFirstNavAidOfType(XPLMNavType inType) {
    return inType & xplm_Nav_Airport ? XPLMGetFirstNavAid() : XPLM_NAV_NOT_FOUND;
}

XPLMNavRef XPLMFindLastNavAidOfType(XPLMNavType inType) {
    return inType & xplm_Nav_Airport && !database.empty() ? static_cast<int>(database.size()) - 1
                                                          : XPLM_NAV_NOT_FOUND;
}

// Fragments filter by substring (case-sensitive). With a latitude and a longitude the nearest
// match (the first met on equal distances); otherwise the last match.
XPLMNavRef XPLMFindNavAid(const char *inNameFragment, const char *inIDFragment, float *inLat,
                          float *inLon, int * /*inFrequency*/, XPLMNavType inType) {
    const bool nearest = inLat && inLon;
    XPLMNavRef found = XPLM_NAV_NOT_FOUND;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(database.size()); ++i) {
        const Airport &airport = database[i];
        if (!matches(airport, inNameFragment, inIDFragment, inType)) continue;
        if (!nearest) {
            found = i;
            continue;
        }
        const double d = angleBetween(*inLat, *inLon, airport.latitude, airport.longitude);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

void XPLMGetNavAidInfo(XPLMNavRef inRef, XPLMNavType *outType, float *outLatitude,
                       float *outLongitude, float *outHeight, int *outFrequency,
                       float *outHeading, char *outID, char *outName, char *outReg) {
    if (!valid(inRef)) {
        if (outType) *outType = xplm_Nav_Unknown;
        return;
    }
    const Airport &airport = database[inRef];
    if (outType) *outType = xplm_Nav_Airport;
    if (outLatitude) *outLatitude = static_cast<float>(airport.latitude);
    if (outLongitude) *outLongitude = static_cast<float>(airport.longitude);
    if (outHeight) *outHeight = static_cast<float>(airport.elevation);
    if (outFrequency) *outFrequency = 0;
    if (outHeading) *outHeading = 0.0f;
    xpsim::copyBounded(outID, airport.id, 32);
    xpsim::copyBounded(outName, airport.name, 256);
    if (outReg) *outReg = 1;  // every airport counts as within the loaded scenery
}
