// vld day: the traffic of a day at an airport, from the state vectors of public ADS-B
// archives, as a day file and one track per flight.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <set>

#include "cli.h"
#include "commands.h"
#include "day_file.h"
#include "day_flights.h"
#include "day_output.h"
#include "day_sources.h"
#include "day_track.h"
#include "geo.h"
#include "reconstruction.h"
#include "track_output.h"
#include "tracks/track_format.h"
#include "utf8_path.h"

namespace vld {

namespace {

namespace fs = std::filesystem;

constexpr double kMetresPerNauticalMile = 1852.0;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kRate = 10.0;          // records a second
constexpr double kLeastTravel = 50.0;   // metres: less is standing still
// The model a track names when the map gives none; the day file leaves it empty instead.
constexpr const char *kDefaultModel = "Aircraft/Airliners/Twinjet 200/twinjet200.acf";

struct Area {
    Airfield field;
    double radius;   // metres
    double ceiling;  // metres
    // The infinite ends let every time pass when --from or --to is not given.
    double from = -INFINITY, to = INFINITY;
};

// --from and --to: an ISO 8601 time, or HH:MM[:SS] on the UTC day of the first row.
double ParseTime(const std::string &option, const std::string &text, double day_start) {
    if (const auto iso = ParseIsoTime(text)) return *iso;
    int hours, minutes, consumed = 0;
    double seconds = 0;
    // Comparing consumed with the length refuses trailing text: "06:30" fails the first pattern,
    // matches the second with 5 characters consumed and gives day_start + 23400, while "06:30x" is
    // refused. Hour 24 passes, so 24:00 names the end of the day.
    if ((std::sscanf(text.c_str(), "%2d:%2d:%lf%n", &hours, &minutes, &seconds, &consumed) == 3 ||
         std::sscanf(text.c_str(), "%2d:%2d%n", &hours, &minutes, &consumed) == 2) &&
        static_cast<size_t>(consumed) == text.size() && hours <= 24 && minutes < 60 && seconds < 60)
        return day_start + hours * 3600.0 + minutes * 60.0 + seconds;
    throw UsageError(option + " takes an ISO 8601 time or HH:MM[:SS] (UTC), not \"" + text + "\"");
}

std::string Date(double seconds) { return IsoTime(std::floor(seconds / 86400.0) * 86400.0).substr(0, 10); }

// The part's first row, to read the hours in the order they were flown.
struct OrderedPart {
    ArchivePart part;
    // Stays infinite when no row can be read, which sorts the part behind the others.
    double first = INFINITY;
};

// Keeps letters and digits only, in capitals, so the result can stand in a file name: "ab-12 "
// becomes AB12. A callsign with nothing left gives way to icao24.
std::string NamePart(const std::string &callsign, const std::string &icao24) {
    std::string name;
    for (const char c : callsign)
        if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name.empty() ? icao24 : name;
}

// A flight number: an operator's three-letter designator and a number.
bool AirlineCallsign(const std::string &callsign) {
    // The length is tested first because the later tests reach the fourth character. ABC12 passes;
    // N123AB fails on its second character and ABCD1 on its fourth.
    return callsign.size() >= 4 && callsign.size() <= 7 &&
           std::all_of(callsign.begin(), callsign.begin() + 3, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           std::isdigit(static_cast<unsigned char>(callsign[3]));
}

// Every part of every file, in the order of its first row: the hours may come in any order.
std::vector<OrderedPart> PartsInOrder(const std::vector<std::string> &inputs) {
    std::vector<OrderedPart> parts;
    for (const std::string &input : inputs)
        for (const ArchivePart &part : ListParts(input)) parts.push_back({part});
    if (parts.empty()) throw InputError("the inputs hold no CSV: a tar archive of the state vectors holds .csv or .csv.gz parts");
    for (OrderedPart &p : parts) {
        try {
            PartReader lines(p.part);
            StateVectorReader rows(lines);
            StateVector row;
            if (rows.next(row)) p.first = row.time;
        } catch (const InputError &) {
            // Told when the part is read.
        }
    }
    // Rows should reach the splitter in time order across parts, hence the sort. Being stable, it
    // keeps parts with equal first times, or with none, in the order they were listed.
    std::stable_sort(parts.begin(), parts.end(), [](const OrderedPart &a, const OrderedPart &b) { return a.first < b.first; });
    return parts;
}

struct Reading {
    size_t near = 0, kept = 0;  // rows in the box around the area, rows in it
    bool damaged = false;
};

// The rows of the area through the splitter; a damaged part is told and the flights open
// there are dropped, the other parts still read.
Reading ReadArea(const std::vector<OrderedPart> &parts, const Area &area, FlightSplitter &splitter) {
    const Airfield &at = area.field;
    // A box around the circle, for the rows far away to be left out before they are parsed.
    const double degrees = area.radius / kEarthRadius * 180.0 / std::numbers::pi;
    // A degree of longitude shortens with the cosine of the latitude, so the box is widened by its
    // inverse, taken at the box's edge nearest the pole, where it is largest. At latitude 60 and
    // 30 NM, degrees is about 0.5, the cosine of 60.5 about 0.49 and the half-width about 1
    // degree. The floor of 1e-6 keeps the divisor positive at and beyond the pole.
    const double widen = 1.0 / std::max(std::cos((std::abs(at.latitude) + degrees) * std::numbers::pi / 180.0), 1e-6);
    Reading reading;
    for (const OrderedPart &ordered : parts) {
        const ArchivePart &part = ordered.part;
        try {
            PartReader lines(part);
            StateVectorReader rows(lines);
            rows.keepOnly(at.latitude - degrees, at.latitude + degrees, at.longitude - degrees * widen,
                          at.longitude + degrees * widen);
            StateVector row;
            while (rows.next(row)) {
                ++reading.near;
                // These tests name the reasons to drop a row; an altitude that is NaN compares
                // false and lets the row through.
                if (row.time < area.from || row.time > area.to || row.altitude > area.ceiling) continue;
                // The corners of the box lie outside the circle, so the true distance decides.
                if (SurfaceDistance({row.latitude, row.longitude, 0}, {at.latitude, at.longitude, 0}) > area.radius) continue;
                ++reading.kept;
                splitter.add(row);
                if (reading.kept % 1024 == 0) splitter.closeStale();
            }
            // Single rows that cannot be read are told once per part and do not set damaged, so
            // they leave the exit code alone.
            if (rows.unreadable() > 0)
                std::fprintf(stderr, "%s (the first); %zu rows that cannot be read left out\n",
                             rows.firstUnreadable().c_str(), rows.unreadable());
        } catch (const InputError &failure) {
            // Run turns this into exit code 1 even though the other flights are written.
            reading.damaged = true;
            // The rows lost may have belonged to any flight still open: none of them is whole.
            const size_t dropped = splitter.dropOpen();
            std::fprintf(stderr, "vld day: %s; the rest of %s is left out, and the %zu flights open there\n",
                         failure.what(), part.name().c_str(), dropped);
        }
        splitter.closeStale();
    }
    // The data's end ends the flights still open; without this call they would not reach the
    // spill.
    splitter.closeAll();
    return reading;
}

// Who flew it: the aircraft database's entry, else the flight list's flight of that time;
// the operator of a flight number from its designator when neither tells it.
void Identify(DayEntry &e, const std::vector<DayFix> &fixes, const AircraftFacts &known,
              const std::multimap<std::string, ListedFlight> &listed) {
    // The database goes first, and what follows fills only fields still empty.
    e.type_code = known.type_code, e.operator_code = known.operator_code, e.registration = known.registration;
    // An aircraft may be listed for several flights. One counts when its span overlaps the fixes:
    // with fixes from 1000 to 2000, a listing of 1900 to 2500 matches and one of 2100 to 2500 does
    // not. The first overlapping entry to give a field wins, since later ones find it filled.
    const auto [low, high] = listed.equal_range(e.icao24);
    for (auto it = low; it != high; ++it)
        if (it->second.first_seen <= fixes.back().time && it->second.last_seen >= fixes.front().time) {
            if (e.type_code.empty()) e.type_code = it->second.type_code;
            if (e.registration.empty()) e.registration = it->second.registration;
        }
    // A callsign such as ABC123 gives the operator ABC; the flight list is not asked for an
    // operator.
    if (e.operator_code.empty() && AirlineCallsign(e.callsign)) e.operator_code = e.callsign.substr(0, 3);
}

// AIRPORT_yyyymmdd_hhmmss_CALLSIGN.vld, numbered on where two would share a name.
std::string TrackName(const std::string &airport, const DayEntry &e, std::set<std::string> &names) {
    const std::string iso = IsoTime(e.start);
    // Picks the digits of date and time out of the ISO text and steps over the separators at
    // positions 4, 7, 10, 13 and 16; colons could not stand in a Windows file name.
    const std::string stamp = iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2) + "_" + iso.substr(11, 2) +
                              iso.substr(14, 2) + iso.substr(17, 2);
    const std::string base = airport + "_" + stamp + "_" + NamePart(e.callsign, e.icao24);
    std::string name = base + ".vld";
    // The first to take a name keeps it plain, the next gets _2, then _3; names holds those given
    // in this run.
    for (int n = 2; names.count(name) != 0; ++n) name = base + "_" + std::to_string(n) + ".vld";
    names.insert(name);
    return name;
}

void WriteText(const fs::path &path, const fs::path &destination, const std::string &text) {
    FILE *out = std::fopen(path.string().c_str(), "wb");
    const bool whole = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose comes before the test of whole, so the file is closed after a short write too. Its
    // own result counts because buffered bytes may fail only on closing.
    if (out == nullptr || std::fclose(out) != 0 || !whole)
        throw InputError(destination.string() + ": could not be written whole (disk full?); nothing was written");
}

int Run(const Words &words) {
    const Arguments arguments(words,
                              {"-o", "--at", "--radius", "--ceiling", "--from", "--to", "--aircraft-db", "--flights",
                               "--models", "--max-gap", "--field-elevation"},
                              {});
    if (arguments.positional().size() < 2) throw UsageError("name the airport and at least one state-vector file");
    const std::string airport = arguments.positional()[0];
    // The identifier begins the names of the tracks and the day file, so nothing but capitals and
    // digits is let in.
    if (airport.size() < 3 || airport.size() > 7 ||
        !std::all_of(airport.begin(), airport.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
        throw UsageError("the airport is its identifier of 3 to 7 capital letters and digits, not \"" + airport + "\"");
    const std::vector<std::string> inputs(arguments.positional().begin() + 1, arguments.positional().end());
    // ParseOrigin words its errors for --origin, so they are replaced by one naming --at. If --at
    // is absent, required() throws again inside the handler and the user reads that it is
    // required.
    const Origin at = [&] {
        try {
            return ParseOrigin(arguments.required("--at"));
        } catch (const UsageError &) {
            throw UsageError("--at takes the airport's LAT,LON in degrees, not \"" + arguments.required("--at") + "\"");
        }
    }();
    const fs::path folder = arguments.required("-o");
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw UsageError("-o names a folder that exists, not \"" + folder.string() + "\"");
    // The elevation of 0 holds only until the flights are read and area.field.elevation is set
    // below. The defaults come to 55560 m and 5486.4 m.
    Area area{{airport, at.latitude, at.longitude, 0.0},
              arguments.number("--radius", 30.0) * kMetresPerNauticalMile,
              arguments.number("--ceiling", 18000.0) * kMetresPerFoot};
    if (!(area.radius > 0 && area.radius <= 500 * kMetresPerNauticalMile)) throw UsageError("--radius takes 0 to 500 NM");
    SplitRules rules;
    rules.max_gap = arguments.number("--max-gap", rules.max_gap);
    if (!(rules.max_gap >= 10.0)) throw UsageError("--max-gap takes 10 or more seconds: the archive samples every 10");
    // Asked separately because 0 is a valid elevation: the value alone cannot tell a given 0 from
    // the fallback.
    const bool field_given = arguments.has("--field-elevation");
    const double given_elevation = arguments.number("--field-elevation", 0.0);
    const std::optional<std::string> database = arguments.value("--aircraft-db"), flight_list = arguments.value("--flights");
    const std::map<std::string, std::string> models =
        arguments.has("--models") ? ReadModelMap(*arguments.value("--models")) : std::map<std::string, std::string>{};

    const std::vector<OrderedPart> parts = PartsInOrder(inputs);
    // Parts are sorted, so an infinite first time at the front means that no part gave a row, and
    // 0 is taken. This must precede ParseTime, which adds HH:MM to it.
    const double day_start = std::isinf(parts.front().first) ? 0.0 : std::floor(parts.front().first / 86400.0) * 86400.0;
    if (const auto from = arguments.value("--from")) area.from = ParseTime("--from", *from, day_start);
    if (const auto to = arguments.value("--to")) area.to = ParseTime("--to", *to, day_start);
    if (area.from >= area.to) throw UsageError("--from must come before --to");

    Staging staging(folder);
    FlightSpill spill(staging.file("flights.tmp"));
    double lowest_ground = INFINITY;
    // Runs for each flight the splitter lets go. The flight goes to the spill file instead of
    // staying in memory, and the lowest altitude reported on the ground is gathered on the way. It
    // refers to spill and lowest_ground, which therefore have to outlive the splitter.
    FlightSplitter splitter(rules, [&](DayFlight &&flight) {
        for (const DayFix &f : flight.fixes)
            if (f.on_ground == 1 && !std::isnan(f.altitude)) lowest_ground = std::min(lowest_ground, f.altitude);
        spill.put(flight);
    });
    const Reading reading = ReadArea(parts, area, splitter);

    std::map<std::string, AircraftFacts> facts;
    // Indexing creates an empty entry for each aircraft kept, which tells the two readers below
    // whom to look for; one they do not find keeps its empty facts.
    for (const FlightSpill::Entry &e : spill.entries()) facts[e.icao24];
    if (database) ReadAircraftDatabase(*database, facts);
    std::multimap<std::string, ListedFlight> listed;
    if (flight_list) {
        std::set<std::string> icao24s;
        for (const auto &[id, f] : facts) icao24s.insert(id);
        listed = ReadFlightList(*flight_list, icao24s);
    }
    // The given elevation wins, then the lowest fix on the ground, then 0. The lowest fix is known
    // only once all flights are read, which is why tracks are built in a second pass over the
    // spill.
    area.field.elevation = field_given ? given_elevation : std::isinf(lowest_ground) ? 0.0 : lowest_ground;
    if (!field_given && std::isinf(lowest_ground))
        std::fprintf(stderr, "vld day: no fix on the ground gives the field's elevation: 0 m taken (give --field-elevation)\n");

    DayFile day;
    day.airport = airport;
    day.latitude = at.latitude, day.longitude = at.longitude, day.elevation = area.field.elevation;
    for (const std::string &input : inputs) day.sources.push_back(fs::path(input).filename().string());
    size_t vehicles = 0, standing = 0;
    std::set<std::string> names;
    std::vector<std::string> written;
    TrackOutput tracks;
    const xpsim::LocalFrame frame(at.latitude, at.longitude, area.field.elevation);
    ModelParameters model;
    model.rate = kRate;
    model.field_elevation = area.field.elevation;
    for (const FlightSpill::Entry &entry : spill.entries()) {
        std::vector<DayFix> fixes = spill.get(entry);
        SmoothGroundFlags(fixes);
        DayEntry e;
        e.icao24 = entry.icao24, e.callsign = entry.callsign;
        // Has to come before the vehicle test below, which asks for the type code.
        Identify(e, fixes, facts[entry.icao24], listed);
        if (Travel(fixes) < kLeastTravel) {
            ++standing;
            continue;
        }
        // All three must hold: what never flies is kept when its type is known or its callsign is
        // a flight number, so an airliner that only taxis stays in the day.
        if (!Flies(fixes) && e.type_code.empty() && !AirlineCallsign(e.callsign)) {
            ++vehicles;
            continue;
        }
        e.phase = PhaseName(ClassifyPhase(fixes, area.field));
        if (const auto mapped = models.find(e.type_code); mapped != models.end()) e.model = mapped->second;
        const std::vector<FrameRecord> records = Reconstruct(Resample(fixes, area.field.elevation, frame, kRate), model, frame);
        e.start = fixes.front().time;
        // Counted from the records, not the last fix: 601 records at 10 a second end 60 s after
        // the start. At least one record is needed, here and for front() and back().
        e.end = e.start + static_cast<double>(records.size() - 1) / kRate;
        e.first_latitude = records.front().latitude, e.first_longitude = records.front().longitude;
        e.last_latitude = records.back().latitude, e.last_longitude = records.back().longitude;
        e.track = TrackName(airport, e, names);
        const char *aircraft = e.model.empty() ? kDefaultModel : e.model.c_str();
        tracks.write(Utf8Text(staging.file(e.track)), NewTrackHeader(static_cast<float>(kRate), aircraft), records,
                     Utf8Text(folder / e.track));
        written.push_back(e.track);
        day.flights.push_back(std::move(e));
    }
    if (day.flights.empty())
        throw InputError("no flight within the radius and below the ceiling of " + airport +
                         " in the input; nothing was written");
    // Flights were stored as they ended, so they are put in order of start; the date below relies
    // on it for the earliest flight.
    std::sort(day.flights.begin(), day.flights.end(), [](const DayEntry &a, const DayEntry &b) { return a.start < b.start; });
    day.date = Date(std::isinf(area.from) ? day.flights.front().start : area.from);
    tracks.commit();
    const std::string day_name = airport + "_" + day.date + ".vlday";
    WriteText(staging.file(day_name), folder / day_name, DayFileText(day));
    written.push_back(day_name);
    staging.commit(written);

    const SplitCounts &counts = splitter.counts();
    std::printf("%s: %zu flights from %zu rows in the area (%zu read near it)\n", (folder / day_name).string().c_str(),
                day.flights.size(), reading.kept, reading.near);
    // Standing still adds up two counts: flights dropped here for travelling under 50 m and those
    // the splitter counted itself.
    std::printf("  left out: %zu outliers, %zu repeated rows, %zu late rows, %zu vehicles, %zu standing still\n",
                counts.outliers, counts.duplicates, counts.late, vehicles, standing + counts.standing);
    return reading.damaged ? kDamaged : kGood;
}

}  // namespace

const Command kDayCommand = {
    "day", "a day of traffic at an airport from ADS-B state vectors, as a day file and tracks",
    "usage: vld day AIRPORT --at LAT,LON -o DIR FILE... [--radius NM] [--ceiling FT]\n"
    "               [--from TIME --to TIME] [--aircraft-db FILE] [--flights FILE] [--models FILE]\n"
    "               [--max-gap SECONDS] [--field-elevation METRES]\n"
    "\n"
    "Reads state-vector tables (time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,\n"
    "...,baroaltitude,geoaltitude,lastposupdate,...) as plain .csv, .csv.gz, or .csv.tar of\n"
    ".csv.gz parts, several hours in any order, and keeps the aircraft within --radius (30 NM)\n"
    "of the airport at --at and below --ceiling (18000 ft), between --from and --to (ISO 8601\n"
    "or HH:MM[:SS] UTC on the first row's day). Memory holds only the flights open at once.\n"
    "\n"
    "An aircraft's stream becomes separate flights at a gap longer than --max-gap (300 s), at\n"
    "a change of callsign (confirmed by a second row), and where it stands still for 2 minutes\n"
    "after a landing; taxiing stays with its flight. A fix implying more than 1.5 times the\n"
    "speed of sound, or a climb beyond 100 m/s, from both its neighbours is an outlier and left\n"
    "out. Left out too: what moves less than 50 m, and what never flies (two fixes in a row in\n"
    "the air) unless the aircraft database or flight list knows its type or its callsign is a\n"
    "flight number (three letters and a digit): vehicles.\n"
    "\n"
    "Each flight is resampled at 10 records a second through a curve that passes through its\n"
    "fixes and follows the reported ground speed and track; altitude is the geometric one\n"
    "where given, else the barometric, and on the ground the field's (--field-elevation, or\n"
    "the lowest fix on the ground). Attitude, gear, flaps and lights come from the import\n"
    "model (vld import --help). Type code, operator and registration come from --aircraft-db\n"
    "(the aircraft database CSV) and --flights (the flight list), the model from --models\n"
    "(\"TYPE path\" lines, as the recorder's aircraft_map.txt).\n"
    "\n"
    "Writes DIR/AIRPORT_yyyy-mm-dd.vlday and one version 3 track per flight beside it, all or\n"
    "nothing. A damaged part is named with its line; the flights it left incomplete are left\n"
    "out, the rest is written, and the exit code is 1.\n",
    Run};

}  // namespace vld
