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
#include "reconstruction.h"
#include "track_input.h"

namespace vld {

namespace {

constexpr const char *kDefaultAircraft = "Aircraft/General Aviation/Trainer 172/trainer172.acf";

// The model's parameters by option, for the command line and its help.
struct ModelOption {
    const char *option;
    double ModelParameters::*field;
};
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

// --start and --end: an ISO 8601 time, a time of day (HH:MM[:SS], UTC on the day of the
// log's first fix), or a number in the log's own seconds.
double ParseBound(const std::string &option, const std::string &text, double first_fix) {
    if (const auto seconds = ParseNumber(text)) return *seconds;
    if (const auto iso = ParseIsoTime(text)) return *iso;
    int hours, minutes, consumed = 0;
    double seconds = 0;
    if ((std::sscanf(text.c_str(), "%2d:%2d:%lf%n", &hours, &minutes, &seconds, &consumed) == 3 ||
         std::sscanf(text.c_str(), "%2d:%2d%n", &hours, &minutes, &consumed) == 2) &&
        static_cast<size_t>(consumed) == text.size() && hours < 24 && minutes < 60 && seconds < 60) {
        return std::floor(first_fix / 86400.0) * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds;
    }
    throw UsageError(option + " takes an ISO 8601 time, HH:MM[:SS] or seconds, not \"" + text + "\"");
}

// Pieces of the log between gaps longer than max_gap.
std::vector<std::vector<Fix>> SplitAtGaps(const std::vector<Fix> &fixes, double max_gap) {
    std::vector<std::vector<Fix>> pieces(1);
    for (const Fix &fix : fixes) {
        if (!pieces.back().empty() && fix.time - pieces.back().back().time > max_gap) pieces.emplace_back();
        pieces.back().push_back(fix);
    }
    return pieces;
}

std::string OutputName(const std::string &output, const std::string &id, size_t piece, bool many) {
    if (!many) return output;
    const std::filesystem::path path(output);
    std::string name = path.stem().string();
    if (!id.empty()) name += "_" + id;
    if (piece > 0 || id.empty()) name += "_" + std::to_string(piece + 1);
    return (path.parent_path() / (name + path.extension().string())).string();
}

int Run(const Words &words) {
    std::vector<std::string> valued = {"-o", "--aircraft", "--start", "--end", "--icao24", "--altitude",
                                       "--gaps", "--max-gap", "--origin", "--format", "--field-elevation"};
    for (const ModelOption &m : kModelOptions) valued.push_back(m.option);
    const Arguments arguments(words, valued, {});
    if (arguments.positional().size() != 1) throw UsageError("name one flight log");
    const std::string input = arguments.positional()[0];
    const std::string output = arguments.required("-o");
    if (LowerCase(std::filesystem::path(output).extension().string()) != ".vld")
        throw UsageError("-o names a track file, whose name ends in .vld");

    ModelParameters model;
    for (const ModelOption &m : kModelOptions) model.*m.field = arguments.number(m.option, model.*m.field);
    if (arguments.has("--field-elevation")) model.field_elevation = arguments.number("--field-elevation", 0.0);
    if (!(model.rate > 0.0 && model.rate <= 1000.0)) throw UsageError("--rate takes 0 to 1000 records a second");
    if (model.smoothing < 0.0 || model.max_roll < 0.0 || model.max_roll > 90.0)
        throw UsageError("--smoothing is 0 or more seconds, --max-roll 0 to 90 degrees");
    const std::string altitude_text = arguments.value("--altitude").value_or("gnss");
    if (altitude_text != "gnss" && altitude_text != "pressure")
        throw UsageError("--altitude takes gnss or pressure, not \"" + altitude_text + "\"");
    const AltitudeSource altitude = altitude_text == "gnss" ? AltitudeSource::kGnss : AltitudeSource::kPressure;
    const std::string gaps = arguments.value("--gaps").value_or("split");
    if (gaps != "split" && gaps != "end" && gaps != "bridge")
        throw UsageError("--gaps takes split, end or bridge, not \"" + gaps + "\"");
    const double max_gap = arguments.number("--max-gap", 10.0);
    if (!(max_gap > 0.0)) throw UsageError("--max-gap takes seconds above 0");
    const std::string aircraft = arguments.value("--aircraft").value_or(kDefaultAircraft);
    if (aircraft.size() >= static_cast<size_t>(kAircraftPathSize))
        throw UsageError("--aircraft takes a path of at most 255 characters");
    const std::optional<std::string> wanted = arguments.value("--icao24");
    const std::optional<Origin> origin = OptionalOrigin(arguments);

    const std::string format = LowerCase(arguments.value("--format").value_or(std::filesystem::path(input).extension().string()));
    std::vector<FlightLog> logs;
    if (format == ".igc" || format == "igc") logs = ReadIgc(input, altitude);
    else if (format == ".gpx" || format == "gpx") logs = ReadGpx(input);
    else if (format == ".kml" || format == "kml") logs = ReadKml(input);
    else if (format == ".csv" || format == "csv") logs = ReadCsv(input, altitude);
    else throw UsageError(input + ": a flight log ends in .igc, .gpx, .kml or .csv (or give --format)");

    if (wanted) {
        const std::string id = LowerCase(*wanted);
        std::erase_if(logs, [&](const FlightLog &log) { return log.id != id; });
        if (logs.empty()) throw InputError(input + ": no aircraft with icao24 " + id);
    }
    const double first_fix = [&] {
        double first = INFINITY;
        for (const FlightLog &log : logs)
            if (!log.fixes.empty()) first = std::min(first, log.fixes.front().time);
        return first;
    }();
    if (std::isinf(first_fix)) throw InputError(input + ": holds no fix with a position, altitude and time");
    const double start = arguments.value("--start") ? ParseBound("--start", *arguments.value("--start"), first_fix) : -INFINITY;
    const double end = arguments.value("--end") ? ParseBound("--end", *arguments.value("--end"), first_fix) : INFINITY;
    if (start >= end) throw UsageError("--start must come before --end");

    // Every track is built before the first is written, so that a fault writes nothing.
    struct Piece {
        std::string id;
        std::vector<Fix> fixes;
    };
    std::vector<Piece> pieces;
    size_t too_short = 0, dropped = 0;
    for (FlightLog &log : logs) {
        std::erase_if(log.fixes, [&](const Fix &f) { return f.time < start || f.time > end; });
        std::vector<std::vector<Fix>> split = gaps == "bridge" ? std::vector<std::vector<Fix>>{log.fixes}
                                                                 : SplitAtGaps(log.fixes, max_gap);
        if (gaps == "end")
            while (split.size() > 1) {
                dropped += split.back().size();
                split.pop_back();
            }
        for (std::vector<Fix> &fixes : split) {
            if (fixes.size() < 2) {
                too_short += fixes.size();
                continue;
            }
            pieces.push_back({log.id, std::move(fixes)});
        }
    }
    if (dropped > 0) std::fprintf(stderr, "%s: %zu fixes after the first gap left out (--gaps end)\n", input.c_str(), dropped);
    if (too_short > 0) std::fprintf(stderr, "%s: %zu fixes standing alone between gaps left out\n", input.c_str(), too_short);
    if (pieces.empty()) throw InputError(input + ": no stretch of two or more fixes to make a track of");

    const FileHeader header = NewTrackHeader(static_cast<float>(model.rate), aircraft.c_str());

    std::vector<std::pair<std::string, std::vector<FrameRecord>>> tracks;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Fix &first = pieces[i].fixes.front();
        const xpsim::LocalFrame frame(origin ? origin->latitude : first.latitude,
                                      origin ? origin->longitude : first.longitude,
                                      origin ? origin->elevation : first.elevation);
        size_t piece = 0;
        for (size_t j = i; j > 0 && pieces[j - 1].id == pieces[i].id; --j) ++piece;
        tracks.emplace_back(OutputName(output, pieces[i].id, piece, pieces.size() > 1),
                            Reconstruct(pieces[i].fixes, model, frame));
    }
    for (const auto &[path, records] : tracks) {
        if (!WriteTrackData(path.c_str(), header, records.data(), records.size()))
            throw InputError(path + ": could not be written whole; nothing was written there");
        std::printf("%s: %zu records, %.1f s\n", path.c_str(), records.size(), records.back().elapsed_time);
    }
    return kGood;
}

}  // namespace

const Command kImportCommand = {
    "import", "flight logs (IGC, GPX, KML, CSV, ADS-B state vectors) as version 3 tracks",
    "usage: vld import FILE.igc|.gpx|.kml|.csv -o OUT.vld [--aircraft PATH] [--rate N]\n"
    "                  [--start TIME] [--end TIME] [--icao24 HEX] [--altitude gnss|pressure]\n"
    "                  [--gaps split|end|bridge] [--max-gap SECONDS] [--origin LAT,LON[,ELEV]]\n"
    "                  [--field-elevation METRES] [model options]\n"
    "\n"
    "Reads IGC B records, GPX track points, KML gx:Track elements (or a LineString timed by a\n"
    "TimeSpan), or CSV with a header naming its columns (time, lat, lon and alt or\n"
    "altitude_ft; also the tool's own export and the state-vector layout of public ADS-B\n"
    "archives: time,icao24,lat,lon,...,onground,...,baroaltitude,geoaltitude,...). A CSV file\n"
    "of many aircraft gives one track per icao24, or the one --icao24 names.\n"
    "\n"
    "The log is resampled at --rate records a second (default 10) and written as version 3\n"
    "tracks flown by --aircraft (a model path relative to the simulator's folder; default\n"
    "the demo's trainer). --altitude picks the satellite (default) or pressure altitude.\n"
    "--start and --end keep the fixes between two times (ISO 8601, HH:MM[:SS] UTC on the\n"
    "log's day, or the log's own seconds). A gap longer than --max-gap seconds (default 10)\n"
    "splits the track into several (split, default), ends it (end) or is flown across in a\n"
    "straight line (bridge). Several tracks are named OUT_ID.vld, OUT_ID_2.vld, OUT_1.vld...\n"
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
