/*
 * Makes the parts of a recording's file name and finds a path not yet taken. The session builds
 * one stem from airport and time, a traffic track adds its target's name, and FreePath settles the
 * result. Identifiers are filtered first, so they cannot bring in a separator or a dot.
 */
#include "recorder/writer/recording_names.h"

#include <XPLMNavigation.h>

#include <cctype>
#include <cstdio>

#include "platform/files.h"

std::string NearestAirportId(double latitude, double longitude) {
    float lat = static_cast<float>(latitude), lon = static_cast<float>(longitude);
    const XPLMNavRef airport = XPLMFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, xplm_Nav_Airport);
    if (airport == XPLM_NAV_NOT_FOUND) return "XXXX";
    char id[32] = {};
    XPLMGetNavAidInfo(airport, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, id, nullptr, nullptr);
    id[sizeof id - 1] = '\0';
    std::string safe;
    for (const char *c = id; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) safe += *c;
    return safe.empty() ? "XXXX" : safe;
}

std::string RecordingStem(const std::string &airport_id, std::time_t utc) {
    const std::tm *t = std::gmtime(&utc);
    // The zeros stand when gmtime cannot convert the time.
    char stamp[32] = "00000000_000000";
    if (t != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", t);
    return "REC_" + airport_id + "_" + stamp;
}

std::string TargetName(const char *flight_id, size_t flight_id_size, int32_t mode_s, int32_t target) {
    std::string name;
    // The size bounds the loop because a full field may have no terminator. "AB 1/2" becomes
    // "AB12".
    for (size_t i = 0; i < flight_id_size && flight_id[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(flight_id[i]);
        if (std::isalnum(c) || c == '-') name += static_cast<char>(c);
    }
    if (!name.empty()) return name;
    if (mode_s == 0) return "TCAS" + std::to_string(target);
    char hex[16];
    // Masked to the address's 24 bits, so never over six digits: 19226 gives "004B1A".
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(mode_s) & 0xFFFFFFu);
    return hex;
}

std::string FreePath(const std::string &folder, const std::string &stem, const char *extension) {
    std::string path = folder + stem + extension;
    // This only looks; the name is claimed when RecordFile creates the file exclusively.
    for (int n = 2; PathExists(path.c_str()); ++n) path = folder + stem + "_" + std::to_string(n) + extension;
    return path;
}
