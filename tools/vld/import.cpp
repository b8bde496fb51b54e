// vld import: flight logs of other programs as version 3 tracks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "commands.h"
#include "flight_log.h"
#include "geo.h"
#include "glitches.h"
#include "reconstruction.h"
#include "track_input.h"
#include "track_names.h"
#include "track_output.h"
#include "utf8_path.h"

namespace vld {

namespace {

constexpr const char *kDefaultAircraft = "Aircraft/General Aviation/Trainer 172/trainer172.acf";

// The model's parameters by option, for the command line and its help.
struct ModelOption {
    // The option as typed, also given to Arguments as one that takes a value.
    const char *option;
    // A pointer to the member it sets, which lets one loop in Run fill the parameters without a
    // branch for each.
    double ModelParameters::*field;
};
// A numeric model option needs a row here to be accepted and read; its help is separate text in
// kImportCommand.
const ModelOption kModelOptions[] = {
    {"--rate", &ModelParameters::rate},
    {"--smoothing", &ModelParameters::smoothing},
    {"--alpha", &ModelParameters::alpha},
    {"--max-roll", &ModelParameters::max_roll},
    {"--ground-height", &ModelParameters::ground_height},
    {"--gear-height", &ModelParameters::gear_height},
    {"--flap-height", &ModelParameters::flap_height},
    {"--light-height", &ModelParameters::light_height},
    {"--runway-speed", &ModelParameters::runway_speed},
};

// --start and --end: an ISO 8601 time, +SECONDS after the first fix, or a time of day
// (HH:MM[:SS], UTC): the first such time within the log, else the one nearest to it.
double ParseBound(const std::string &option, const std::string &text, double first_fix, double last_fix) {
    // A plus sign without a valid number of 0 or more after it falls through to the other forms
    // and, if none fits, to the usage error.
    if (text.size() > 1 && text[0] == '+')
        if (const auto seconds = ParseNumber(text.substr(1)); seconds && *seconds >= 0.0) return first_fix + *seconds;
    // An ISO time is taken as it stands, even outside the log.
    if (const auto iso = ParseIsoTime(text)) return *iso;
    if (const auto time_of_day = ParseTimeOfDay(text)) {
        double best = NAN, distance = INFINITY;
        // One day is added on either side, as the nearest such time may lie just before or after
        // the log. For a log from 22:00 to 01:00, 00:30 is tried on the day before and the first
        // day, then found on the second. For one from 10:00 to 12:00, 09:00 never falls inside,
        // and the one an hour before the first fix wins.
        for (double day = std::floor(first_fix / 86400.0) - 1; day <= std::floor(last_fix / 86400.0) + 1; ++day) {
            const double t = day * 86400.0 + *time_of_day;
            if (t >= first_fix && t <= last_fix) return t;
            const double d = std::min(std::abs(t - first_fix), std::abs(t - last_fix));
            // Days are tried in rising order and only a smaller distance replaces the best, so the
            // earlier of two equally near times is kept.
            if (d < distance) best = t, distance = d;
        }
        return best;
    }
    throw UsageError(option + " takes +SECONDS (after the first fix), HH:MM[:SS] (UTC) or an ISO 8601 time, not \"" +
                     text + "\"");
}

// Stretches of the log between gaps longer than max_gap.
std::vector<std::vector<Fix>> SplitAtGaps(const std::vector<Fix> &fixes, double max_gap) {
    // Starting with one empty piece keeps back() valid for the first fix. A log without fixes
    // therefore gives one empty piece, which Run skips as too short.
    std::vector<std::vector<Fix>> pieces(1);
    for (const Fix &fix : fixes) {
        // A gap of exactly max_gap does not split; ReportBridgedGaps draws the line at the same
        // place, so both modes agree on what a gap is.
        if (!pieces.back().empty() && fix.time - pieces.back().back().time > max_gap) pieces.emplace_back();
        pieces.back().push_back(fix);
    }
    return pieces;
}

// Only tells of the gaps. Bridging itself is done by leaving the fixes in one stretch, which
// Reconstruct then gets whole.
void ReportBridgedGaps(const std::vector<Fix> &fixes, double max_gap, ImportReport &report) {
    for (size_t k = 1; k < fixes.size(); ++k) {
        const double gap = fixes[k].time - fixes[k - 1].time;
        if (gap <= max_gap) continue;
        char text[256];
        // The line is that of the fix after the gap, the time that of the fix before it.
        std::snprintf(text, sizeof text, "line %zu: a gap of %.0f s after %s flown across in a straight line",
                      fixes[k].line, gap, IsoTime(fixes[k - 1].time).c_str());
        report.note("gaps flown across in a straight line (--gaps bridge)", text);
    }
}

// A stretch the format and the memory of a player can hold, or InputError.
void RefuseOversized(const std::string &input, const std::string &id, const std::vector<Fix> &fixes, double rate) {
    // Needs at least one fix; Run calls it only for stretches of two or more.
    const double first = fixes.front().time, last = fixes.back().time;
    const std::string what = input + ": " + (id.empty() ? std::string("the flight") : "aircraft " + id) + " from " +
                             IsoTime(first) + " to " + IsoTime(last);
    char text[256];
    // The span is checked first, because a lower --rate cannot cure it. With the limits the help
    // gives, 48 hours and 10 million records, the default 10 records a second stays well below the
    // second one: 48 hours take about 1.7 million. That limit matters only at higher rates, from
    // about 58 a second for a track of full length.
    if (last - first > kLongestTrackSeconds) {
        std::snprintf(text, sizeof text, " spans %.0f hours; a track holds at most %.0f (--start and --end take a part, "
                      "--gaps split cuts it at its gaps)", (last - first) / 3600, kLongestTrackSeconds / 3600);
        throw InputError(what + text);
    }
    if (RecordCount(first, last, rate) > kMostTrackRecords) {
        std::snprintf(text, sizeof text, " takes %.0f records at --rate %g; a track holds at most %zu (a lower --rate)",
                      RecordCount(first, last, rate), rate, kMostTrackRecords);
        throw InputError(what + text);
    }
}

// Fixes without an elevation (GPX and KML may leave it out) at --elevation, else on the
// ground at the field.
void FillElevations(FlightLog &log, const std::optional<double> &elevation, const ModelParameters &model,
                    ImportReport &report) {
    // --elevation goes before --field-elevation, and 0 is used when neither is given.
    const double value = elevation.value_or(model.field_elevation.value_or(0.0));
    for (Fix &fix : log.fixes) {
        if (!std::isnan(fix.elevation)) continue;
        // Done before the glitch search and the reconstruction, so that both work on fixes whose
        // elevation is a number.
        fix.elevation = value;
        char text[128];
        std::snprintf(text, sizeof text, "line %zu: a fix without an elevation placed at %g m", fix.line, value);
        // The choice follows whether --elevation was given, not its value, so --elevation 0 is
        // counted as a height asked for.
        report.note(elevation ? "fixes without an elevation placed at --elevation"
                              : "fixes without an elevation placed on the ground at the field (--elevation METRES "
                                "flies them at a height)",
                    text);
    }
}

// Checks the options, reads the log, fills in elevations, drops glitches, cuts the rest by time
// and by gaps, and only then makes tracks. Wrong usage throws UsageError and an unusable log
// InputError, so the return at the end is reached only on success.
int Run(const Words &words) {
    std::vector<std::string> valued = {"-o", "--aircraft", "--start", "--end", "--icao24", "--altitude", "--gaps",
                                       "--max-gap", "--origin", "--format", "--field-elevation", "--elevation"};
    for (const ModelOption &m : kModelOptions) valued.push_back(m.option);
    const Arguments arguments(words, valued, {"--verbose", "--force"});
    if (arguments.positional().size() != 1) throw UsageError("name one flight log");
    const std::string input = arguments.positional()[0];
    const std::string output = arguments.required("-o");
    // Compared in lower case, so that OUT.VLD is accepted as well.
    if (LowerCase(Utf8Path(output).extension().string()) != ".vld")
        throw UsageError("-o names a track file, whose name ends in .vld");

    ModelParameters model;
    // The present value serves as the default, so an option not given leaves the parameter as
    // ModelParameters sets it.
    for (const ModelOption &m : kModelOptions) model.*m.field = arguments.number(m.option, model.*m.field);
    // Set only when given: an empty field_elevation lets the field be found from the log, as the
    // help describes, while 0 would be a height the user chose.
    if (arguments.has("--field-elevation")) model.field_elevation = arguments.number("--field-elevation", 0.0);
    std::optional<double> elevation;
    if (arguments.has("--elevation")) elevation = arguments.number("--elevation", 0.0);
    // The negated test refuses 0, and would refuse NaN too.
    if (!(model.rate > 0.0 && model.rate <= 1000.0)) throw UsageError("--rate takes 0 to 1000 records a second");
    if (model.smoothing < 0.0 || model.max_roll < 0.0 || model.max_roll > 90.0)
        throw UsageError("--smoothing is 0 or more seconds, --max-roll 0 to 90 degrees");
    const std::string altitude_text = arguments.value("--altitude").value_or("gnss");
    if (altitude_text != "gnss" && altitude_text != "pressure")
        throw UsageError("--altitude takes gnss or pressure, not \"" + altitude_text + "\"");
    const AltitudeSource altitude = altitude_text == "gnss" ? AltitudeSource::kGnss : AltitudeSource::kPressure;
    const double max_gap = arguments.number("--max-gap", 10.0);
    if (!(max_gap > 0.0)) throw UsageError("--max-gap takes seconds above 0");
    const std::string aircraft = arguments.value("--aircraft").value_or(kDefaultAircraft);
    // The limit counts bytes, so a letter outside ASCII takes more than one. Stopping one short of
    // kAircraftPathSize leaves room for a closing zero.
    if (aircraft.size() >= static_cast<size_t>(kAircraftPathSize))
        throw UsageError("--aircraft takes a path of at most 255 characters");
    const std::optional<std::string> wanted = arguments.value("--icao24");
    const std::optional<Origin> origin = OptionalOrigin(arguments);

    ImportReport report(input, arguments.has("--verbose"));
    // --format goes before the file's extension. The extension comes with its dot and the option
    // may come without, hence both spellings below. A name ending in .csv.gz has the extension
    // .gz, so it needs --format csv.
    const std::string format = LowerCase(arguments.value("--format").value_or(Utf8Path(input).extension().string()));
    std::vector<FlightLog> logs;
    // Only the IGC and CSV readers take the altitude source; --altitude changes nothing for GPX
    // and KML.
    if (format == ".igc" || format == "igc") logs = ReadIgc(input, altitude, report);
    else if (format == ".gpx" || format == "gpx") logs = ReadGpx(input, report);
    else if (format == ".kml" || format == "kml") logs = ReadKml(input, report);
    else if (format == ".csv" || format == "csv") logs = ReadCsv(input, altitude, report);
    else throw UsageError(input + ": a flight log ends in .igc, .gpx, .kml or .csv (or give --format)");
    // A log of one flight is one track; state vectors hold many flights of each aircraft.
    const bool state_vectors = (format == ".csv" || format == "csv") && !logs.empty() && !logs.front().id.empty();
    // The default can be chosen only after reading, since it depends on whether the first log of a
    // CSV carries an aircraft id.
    const std::string gaps = arguments.value("--gaps").value_or(state_vectors ? "split" : "bridge");
    if (gaps != "split" && gaps != "end" && gaps != "bridge")
        throw UsageError("--gaps takes split, end or bridge, not \"" + gaps + "\"");

    if (wanted) {
        // Only the option is put in lower case here, so the match relies on the ids in the logs
        // being lower case already. Logs of a format without ids, such as IGC, do not match an
        // address and end in the error below.
        const std::string id = LowerCase(*wanted);
        std::erase_if(logs, [&](const FlightLog &log) { return log.id != id; });
        if (logs.empty()) throw InputError(input + ": no aircraft with icao24 " + id);
    }
    // Glitches go before the times are taken and cut. Otherwise a glitch at the start could become
    // the fix +SECONDS counts from, and fixes next to --start or --end would lose the neighbours
    // they are judged by.
    for (FlightLog &log : logs) {
        FillElevations(log, elevation, model, report);
        log.fixes = WithoutGlitches(log.fixes, report);
    }
    // Taken over the logs left after --icao24, so with several aircraft +SECONDS counts from the
    // earliest fix of them all.
    double first_fix = INFINITY, last_fix = -INFINITY;
    for (const FlightLog &log : logs)
        if (!log.fixes.empty()) {
            first_fix = std::min(first_fix, log.fixes.front().time);
            last_fix = std::max(last_fix, log.fixes.back().time);
        }
    // Still infinite when no log has a fix left.
    if (std::isinf(first_fix)) throw InputError(input + ": holds no fix with a position, altitude and time");
    // A bound not given stays infinite, so the comparisons below need no special case for it.
    const double start = arguments.value("--start") ? ParseBound("--start", *arguments.value("--start"), first_fix, last_fix) : -INFINITY;
    const double end = arguments.value("--end") ? ParseBound("--end", *arguments.value("--end"), first_fix, last_fix) : INFINITY;
    if (start >= end) throw UsageError("--start must come before --end");

    // Every stretch is checked before the first track is made, so that a fault writes nothing.
    struct Piece {
        std::string id;
        std::vector<Fix> fixes;
    };
    std::vector<Piece> pieces;
    for (FlightLog &log : logs) {
        // Fixes exactly at --start or --end are kept.
        std::erase_if(log.fixes, [&](const Fix &f) { return f.time < start || f.time > end; });
        // Comes after the cut by time, so gaps outside the chosen part are not reported.
        if (gaps == "bridge") ReportBridgedGaps(log.fixes, max_gap, report);
        std::vector<std::vector<Fix>> split = gaps == "bridge" ? std::vector<std::vector<Fix>>{log.fixes}
                                                                 : SplitAtGaps(log.fixes, max_gap);
        // Keeps the first stretch within the chosen times. The others are taken off from the back,
        // so --verbose tells the last stretch first, with the fixes of each in their own order.
        if (gaps == "end")
            while (split.size() > 1) {
                for (const Fix &fix : split.back())
                    report.note("fixes after the first gap left out (--gaps end)",
                                "line " + std::to_string(fix.line) + ": a fix after the first gap left out");
                split.pop_back();
            }
        for (std::vector<Fix> &fixes : split) {
            // One fix gives no path to fly. An empty stretch, from a log with nothing between the
            // bounds, is passed over without a note.
            if (fixes.size() < 2) {
                // Becomes part of the summary text, by which ImportReport counts.
                const std::string alone = gaps == "bridge" ? "standing alone" : "standing alone between gaps";
                for (const Fix &fix : fixes)
                    report.note("fixes " + alone + " left out", "line " + std::to_string(fix.line) + ": a fix " + alone + " left out");
                continue;
            }
            // Throws while nothing has been written, even when only the last stretch is too long.
            RefuseOversized(input, log.id, fixes, model.rate);
            pieces.push_back({log.id, std::move(fixes)});
        }
    }
    // Printed before the check for an empty result, so the counts can show why nothing was left.
    // An InputError thrown earlier leaves them unprinted.
    report.summarise();
    if (pieces.empty()) throw InputError(input + ": no stretch of two or more fixes to make a track of");

    // One header serves all the tracks, since they share the rate and the aircraft.
    const FileHeader header = NewTrackHeader(static_cast<float>(model.rate), aircraft.c_str());

    // One track at a time, each written as soon as it is made; a fault writes none.
    struct Written {
        std::string path;
        size_t records;
        // The first is the elapsed time of the last record, so the length of the track.
        double seconds, start;  // the log's time of the first record
    };
    // Collected for printing after the commit, so that no track is announced which did not take
    // its place.
    std::vector<Written> written;
    TrackOutput out;
    TrackNames names(output, arguments.has("--force"));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Fix &first = pieces[i].fixes.front();
        // Without --origin each track gets a frame of its own around its first fix, so local
        // positions of two tracks of one log cannot be compared directly.
        const xpsim::LocalFrame frame(origin ? origin->latitude : first.latitude,
                                      origin ? origin->longitude : first.longitude,
                                      origin ? origin->elevation : first.elevation);
        size_t stretch = 0;
        // Counts the pieces just before this one with the same id: ids a, a, b give 0, 1, 0. This
        // works because the pieces of a log are added one after another. Pieces without an id
        // count on across logs.
        for (size_t j = i; j > 0 && pieces[j - 1].id == pieces[i].id; --j) ++stretch;
        // A single track takes the name given with -o unchanged, even when it has an id.
        const std::string path = pieces.size() > 1 ? names.next(pieces[i].id, stretch) : output;
        const std::vector<FrameRecord> records = Reconstruct(pieces[i].fixes, model, frame);
        out.write(path, header, records);
        // Must come before the fixes are released, as first refers into them.
        written.push_back({path, records.size(), records.back().elapsed_time, first.time});
        // Swapping with an empty vector gives the memory back, which clear() would not, so a long
        // import does not hold the fixes of finished tracks.
        std::vector<Fix>().swap(pieces[i].fixes);
    }
    // Reached only when every track has been made and written; an exception in the loop skips it.
    out.commit();
    for (const Written &track : written) {
        std::printf("%s: %zu records, %.1f s", track.path.c_str(), track.records, track.seconds);
        // The track keeps no date: say the log's, for vld export --start.
        if (track.start >= 86400.0) std::printf(", from %s", IsoTime(track.start).c_str());
        std::printf("\n");
    }
    return kGood;
}

}  // namespace

const Command kImportCommand = {
    "import", "flight logs (IGC, GPX, KML, CSV, ADS-B state vectors) as version 3 tracks",
    "usage: vld import FILE.igc|.gpx|.kml|.csv -o OUT.vld [--aircraft PATH] [--rate N]\n"
    "                  [--start TIME] [--end TIME] [--icao24 HEX] [--altitude gnss|pressure]\n"
    "                  [--gaps split|end|bridge] [--max-gap SECONDS] [--origin LAT,LON[,ELEV]]\n"
    "                  [--field-elevation METRES] [--elevation METRES] [--force] [--verbose]\n"
    "                  [model options]\n"
    "\n"
    "Reads IGC B records, GPX track points, KML gx:Track elements (several in one Placemark,\n"
    "as a MultiGeometry or gx:MultiTrack holds them, are one flight), a LineString timed by a\n"
    "TimeSpan, or Placemarks of a Point with a TimeStamp each, or CSV with a header naming its\n"
    "columns (time as seconds, ISO 8601 or HH:MM:SS, lat, lon and alt or altitude_ft; also the\n"
    "tool's own export and the state-vector layout of public ADS-B archives:\n"
    "time,icao24,lat,lon,...,onground,...,baroaltitude,geoaltitude,..., also gzip-compressed\n"
    "with --format csv). A CSV file of many aircraft gives one track per icao24, or the one\n"
    "--icao24 names; a GPX file one per trk.\n"
    "\n"
    "The log is resampled at --rate records a second (default 10) and written as version 3\n"
    "tracks flown by --aircraft (a model path relative to the simulator's folder; default\n"
    "the demo's trainer). --altitude picks the satellite (default) or pressure altitude.\n"
    "Track points without an elevation fly at --elevation, or else stand on the ground at\n"
    "--field-elevation (default 0), with a warning. --start and --end keep the fixes between\n"
    "two times: an ISO 8601 time, +SECONDS after the first fix, or HH:MM[:SS] UTC (the first\n"
    "such time within the log, else the nearest to it).\n"
    "\n"
    "What the tool leaves out, it counts on standard error; --verbose tells each case:\n"
    "- a partial last line (a log cut as the logger lost power) is ignored;\n"
    "- a fix repeating the time of the one before, and an IGC fix without a 3-D fix (V);\n"
    "- a glitch: a fix that takes more than 600 m/s to reach, or that lies more than 50 m\n"
    "  off the straight line between its neighbours beyond what 5 g of acceleration could\n"
    "  bend the path in the time between them.\n"
    "A log is one flight: a gap longer than --max-gap seconds (default 10) is flown across\n"
    "in a straight line (bridge, the default), or splits the track into several (split, the\n"
    "default for state vectors, whose aircraft fly several flights a day), or ends it (end).\n"
    "A track spans at most 48 hours and 10 million records. Several tracks are named\n"
    "OUT_ID.vld, OUT_ID_2.vld, ..., or OUT_1.vld, OUT_2.vld, ... without ids, keeping only\n"
    "the letters, digits and '-' of an id; a name a file already has takes the next free\n"
    "suffix (_2, _3, ...) unless --force replaces it. Tracks are written one at a time and\n"
    "take their places together at the end: a failure writes and replaces no track.\n"
    "A track keeps no date: each written track says when its log starts, for vld export\n"
    "--start to give the exported times their date again.\n"
    "The local positions of the records are in the frame around --origin (default: the\n"
    "first fix); playback uses the world positions.\n"
    "\n"
    "Model: heading follows the ground track; pitch is the flight path angle plus --alpha\n"
    "(3 degrees) in the air; roll is that of a coordinated turn at the turn rate taken over\n"
    "--smoothing seconds (4), at most --max-roll (45). The aircraft is on the ground where the\n"
    "log says so, else below --ground-height (5 m) above the field and climbing or sinking\n"
    "slower than 1 m/s. The field is at --field-elevation, or else the lowest point before\n"
    "the highest one for the departure, after it for the arrival (of the fixes flagged on the\n"
    "ground, for a log that flags them). The gear is down below --gear-height (300 m); flaps\n"
    "are 0.25 for take-off (runway and below --flap-height, 600 m, before the highest point),\n"
    "0.5 on approach below --flap-height, 1 below --gear-height and on the roll-out, where\n"
    "the ground spoilers are out. Beacon and navigation lights are on; landing lights on the\n"
    "runway (faster than --runway-speed on the ground, 15 m/s) and in the air below\n"
    "--light-height (300 m); taxi lights on the ground; strobes on the runway and in the air.\n",
    Run};

}  // namespace vld
