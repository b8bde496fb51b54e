// State vectors as a public ADS-B archive publishes them, sampled every 10 s from the demo's
// flights, and written the archive's ways: plain CSV, gzip, and tar archives of gzip parts.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "demo_data.h"
#include "vld_fixture.h"

namespace vld_test {

inline constexpr const char *kStateVectorHeader =
    "time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,alert,spi,squawk,baroaltitude,geoaltitude,"
    "lastposupdate,lastcontact";
inline constexpr double kDayStart = 1780272000.0;  // 2026-06-01T00:00:00Z

struct StateRow {
    double time;
    std::string icao24, callsign;
    double latitude, longitude;
    double velocity, track, vertical_rate;  // NaN: the field is empty
    double altitude;                         // metres, NaN: empty
    bool on_ground;
};

inline std::string Field(double value, int decimals) {
    if (std::isnan(value)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline std::string CsvLine(const StateRow &r) {
    const std::string time = Field(r.time, 0);
    return time + "," + r.icao24 + "," + Field(r.latitude, 7) + "," + Field(r.longitude, 7) + "," +
           Field(r.velocity, 2) + "," + Field(r.track, 2) + "," + Field(r.vertical_rate, 2) + "," + r.callsign +
           (r.callsign.empty() ? "" : "  ") + "," + (r.on_ground ? "true" : "false") + ",false,false,1200," +
           Field(r.altitude, 2) + "," + Field(r.altitude, 2) + "," + time + ".5," + time + ".9\n";
}

inline std::string Csv(const std::vector<StateRow> &rows) {
    std::string text = std::string(kStateVectorHeader) + "\n";
    for (const StateRow &r : rows) text += CsvLine(r);
    return text;
}

// A demo flight as the archive has it: a state every 10 s of its records, from start.
struct Sampled {
    std::string track;  // the demo track it came from
    std::vector<StateRow> rows;
    double start, end;  // the first and last fix
};

inline double Distance(double lat1, double lon1, double lat2, double lon2) {
    const double k = M_PI / 180.0;
    const double north = (lat2 - lat1) * k * 6371008.8, east = (lon2 - lon1) * k * 6371008.8 * std::cos(lat1 * k);
    return std::hypot(north, east);
}

inline Sampled SampleDemoFlight(const std::string &track, double start, const std::string &icao24,
                                const std::string &callsign) {
    const demo::Track demo = demo::ReadTrack(demo::PluginFolder(demo::kRoot) / track);
    const auto &records = demo.records;
    double lowest = INFINITY;
    for (const FrameRecord &r : records) lowest = std::min(lowest, r.altitude / kFeetPerMetre);
    Sampled sampled{track, {}, start, start};
    for (size_t k = 0; k < records.size(); k += 100) {
        const FrameRecord &r = records[k];
        // Speed, track and climb across a second either side, as a transponder reports them.
        const FrameRecord &a = records[k >= 10 ? k - 10 : 0], &b = records[std::min(k + 10, records.size() - 1)];
        const double seconds = b.elapsed_time - a.elapsed_time;
        const double metres = Distance(a.latitude, a.longitude, b.latitude, b.longitude);
        const double k_rad = M_PI / 180.0;
        double course = std::atan2((b.longitude - a.longitude) * std::cos(a.latitude * k_rad), b.latitude - a.latitude) / k_rad;
        if (course < 0) course += 360.0;
        StateRow row{start + r.elapsed_time, icao24, callsign, r.latitude, r.longitude,
                     metres / seconds, metres / seconds > 0.5 ? course : r.heading,
                     (b.altitude - a.altitude) / kFeetPerMetre / seconds, r.altitude / kFeetPerMetre,
                     r.altitude / kFeetPerMetre < lowest + 0.5};
        sampled.rows.push_back(row);
        sampled.end = row.time;
    }
    return sampled;
}

// In time order, as an hour file of the archive holds them.
inline std::vector<StateRow> ByTime(std::vector<StateRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const StateRow &a, const StateRow &b) { return a.time < b.time; });
    return rows;
}

inline std::string Gzip(const std::string &text) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A ustar archive of the members, as the archive packs its hours.
inline std::string Tar(const std::vector<std::pair<std::string, std::string>> &members) {
    std::string tar;
    for (const auto &[name, bytes] : members) {
        char header[512] = {};
        std::snprintf(header, 100, "%s", name.c_str());
        std::snprintf(header + 100, 8, "%07o", 0644);
        std::snprintf(header + 108, 8, "%07o", 0);
        std::snprintf(header + 116, 8, "%07o", 0);
        std::snprintf(header + 124, 12, "%011llo", static_cast<unsigned long long>(bytes.size()));
        std::snprintf(header + 136, 12, "%011o", 0);
        header[156] = '0';
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (const char c : header) sum += static_cast<unsigned char>(c);
        std::snprintf(header + 148, 8, "%06o", sum);
        tar.append(header, 512);
        tar += bytes;
        tar.append((512 - bytes.size() % 512) % 512, '\0');
    }
    tar.append(1024, '\0');
    return tar;
}

// The day file's records of one kind, split at TABs.
inline std::vector<std::vector<std::string>> DayRecords(const fs::path &path, const std::string &kind) {
    std::vector<std::vector<std::string>> records;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        size_t start = 0;
        while (true) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields[0] == kind) records.push_back(fields);
    }
    return records;
}

}  // namespace vld_test
