// vld info: what a track or set file holds, and what is wrong with it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "day_file.h"
#include "day_views.h"
#include "geo.h"
#include "set_input.h"
#include "track_input.h"
#include "utf8_path.h"

namespace vld {

namespace {

bool Exists(const std::string &path) {
    std::error_code error;
    return std::filesystem::exists(Utf8Path(path), error);
}

// The running low and high of one quantity. It starts inverted, so the first add sets both ends
// and empty() stays true until then. A NaN fails both comparisons and leaves the range as it was.
struct Range {
    double low = INFINITY, high = -INFINITY;
    void add(double value) {
        value += 0.0;  // -0 prints as 0
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool empty() const { return low > high; }
};

// Speeds between records whose times differ; local positions for versions below 3.
Range SpeedRange(const Track &track) {
    Range speeds;
    const auto &records = track.records();
    for (size_t k = 1; k < records.size(); ++k) {
        const FrameRecord &a = records[k - 1], &b = records[k];
        // The cast makes the subtraction run in double, not in the type of the field.
        const double seconds = static_cast<double>(b.elapsed_time) - a.elapsed_time;
        // Skips equal times, which would divide by zero, and times that run backwards, which would
        // give a negative speed.
        if (seconds <= 0.0) continue;
        double metres;
        if (track.version() >= 3) {
            // Both points get elevation 0 because the climb is added separately below. The
            // altitudes are in feet, so they are divided into metres first: 30 m along and 40 m up
            // make 50 m, or 50 m/s over one second.
            const double along = SurfaceDistance({a.latitude, a.longitude, 0}, {b.latitude, b.longitude, 0});
            metres = std::hypot(along, (b.altitude - a.altitude) / kFeetPerMetre);
        } else {
            metres = std::hypot(b.local_x - a.local_x, b.local_y - a.local_y, b.local_z - a.local_z);
        }
        speeds.add(metres / seconds);
    }
    return speeds;
}

void PrintTrack(const Track &track, const std::optional<Origin> &origin) {
    const FileHeader &h = track.data.header;
    const auto &records = track.records();
    // Any version other than 3 gets the conversion hint.
    std::printf("%s: track file, version %d%s\n", track.path.c_str(), h.file_version,
                h.file_version == 3 ? "" : ", needs conversion to version 3 (vld convert --origin LAT,LON)");
    std::printf("  file type %d, frame offset %d, recorded at %g frames a second\n", h.file_type, h.frame_offset,
                h.recorded_fps);
    std::printf("  aircraft: %s\n", AircraftPath(h).c_str());
    // The lines below call front() and back(), which need at least one record.
    if (records.empty()) {
        std::printf("  no records\n");
        return;
    }
    std::printf("  %zu records, %.3f s from elapsed time %.3f to %.3f s\n", records.size(),
                static_cast<double>(records.back().elapsed_time) - records.front().elapsed_time,
                records.front().elapsed_time, records.back().elapsed_time);
    // Version 3 records carry latitude and longitude themselves; older ones can be placed in the
    // world only around a given origin. An old track with an origin therefore prints both this box
    // and the local one below.
    if (track.version() >= 3 || origin) {
        Range latitude, longitude, elevation;
        for (const xpsim::WorldPosition &p : WorldPositions(track, origin)) {
            latitude.add(p.latitude);
            longitude.add(p.longitude);
            elevation.add(p.elevation);
        }
        std::printf("  latitude %.6f to %.6f, longitude %.6f to %.6f, elevation %.1f to %.1f m (%.0f to %.0f ft)\n",
                    latitude.low, latitude.high, longitude.low, longitude.high, elevation.low, elevation.high,
                    elevation.low * kFeetPerMetre, elevation.high * kFeetPerMetre);
    }
    if (track.version() < 3) {
        Range x, y, z;
        for (const FrameRecord &r : records) {
            x.add(r.local_x);
            y.add(r.local_y);
            z.add(r.local_z);
        }
        std::printf("  local x %.1f to %.1f m, y %.1f to %.1f m, z %.1f to %.1f m\n", x.low, x.high, y.low, y.high,
                    z.low, z.high);
    }
    const Range speeds = SpeedRange(track);
    // A single record, or records that all share one time, give no pair to measure, and the line
    // is left out rather than printed with infinities.
    if (!speeds.empty())
        std::printf("  speed %.1f to %.1f m/s (%.0f to %.0f kt)\n", speeds.low, speeds.high,
                    speeds.low * kKnotsPerMetrePerSecond, speeds.high * kKnotsPerMetrePerSecond);
}

// Prints one row for each entry of the table, used or not. What goes wrong with a named track
// shows only in the last column; Run sets the exit code from the damage of the set file itself.
void PrintSet(const SetFile &set) {
    std::printf("%s: set file, %llu bytes\n", set.path.c_str(), static_cast<unsigned long long>(set.file_size));
    std::printf("  slot  in use  track                                     start   mark in  mark out  loop  loaded"
                "  track file\n");
    for (size_t s = 0; s < set.table.size(); ++s) {
        const SetEntry &e = set.table[s];
        std::string found = "-";
        // Entries not in use keep the "-" and no file is opened for them.
        if (e.in_use != 0) {
            const std::string refusal = NameRefusal(e.track_name);
            const std::string path = TrackPath(set.path, e);
            // The order matters: a refused or empty name is reported as such before anything is
            // read from disk.
            if (!refusal.empty()) {
                found = "refused: " + refusal;
            } else if (TrackName(e).empty()) {
                found = "no name";
            } else {
                // Caught here for each entry, so one track that cannot be read does not cut the
                // table short.
                try {
                    const Track track = ReadTrack(path);
                    found = "found, version " + std::to_string(track.version()) + ", " +
                            std::to_string(track.records().size()) + " records";
                    // ReadTrack can return a track with damage noted in it, so such a track still
                    // counts as found, with the records that were read.
                    if (!track.damage.empty()) found += ", damaged";
                } catch (const InputError &) {
                    // The InputError alone does not tell the two cases apart, so the disk is asked
                    // whether the file is there.
                    found = Exists(path) ? "unreadable" : "missing";
                }
            }
        }
        // %-40.40s both pads and cuts the name at 40 bytes, which keeps the columns after it
        // aligned.
        std::printf("  %4zu  %-6s  %-40.40s  %6d  %8d  %8d  %-4s  %-6s  %s\n", s, e.in_use != 0 ? "yes" : "no",
                    TrackName(e).c_str(), e.offset, e.mark_in, e.mark_out, e.loop != 0 ? "yes" : "no",
                    e.loaded != 0 ? "yes" : "no", found.c_str());
    }
}

int Run(const Words &words) {
    const Arguments arguments(words, {"--origin"}, {});
    // Thrown outside the try below, so it reaches main and ends as kUsage instead of kDamaged.
    if (arguments.positional().empty()) throw UsageError("name at least one track or set file");
    const std::optional<Origin> origin = OptionalOrigin(arguments);
    // Once set to kDamaged it stays so, even when later files are good.
    int result = kGood;
    for (const std::string &path : arguments.positional()) {
        try {
            // Stays empty for a day file, so a day counts as damaged only when PrintDay throws
            // InputError.
            std::string damage;
            if (IsDayPath(path)) {
                PrintDay(path);
            } else if (IsSetPath(path)) {
                const SetFile set = ReadSet(path);
                PrintSet(set);
                damage = set.damage;
            } else {
                const Track track = ReadTrack(path);
                PrintTrack(track, origin);
                damage = track.damage;
            }
            // Thrown only after printing, so whatever could be read is shown first, and damage
            // found in the file takes the same way out as a file that could not be read.
            if (!damage.empty()) throw InputError(path + ": " + damage);
        } catch (const InputError &error) {
            // stdout may be buffered while stderr is not; without the flush the message could
            // appear ahead of the report it belongs to.
            std::fflush(stdout);
            std::fprintf(stderr, "vld info: %s\n", error.what());
            result = kDamaged;
        }
    }
    return result;
}

}  // namespace

const Command kInfoCommand = {
    "info", "what a track (.vld), set (.vls) or day (.vlday) file holds, and what is wrong with it",
    "usage: vld info FILE... [--origin LAT,LON[,ELEV]]\n"
    "\n"
    "For a track: its header (version, type, frame offset, recorded frame rate, aircraft), the\n"
    "number of records and the time they span, the box of its positions, its speed range and\n"
    "whether it needs conversion. Version 1 and 2 tracks hold local positions: with --origin\n"
    "(the place they were recorded around) their world box is shown too.\n"
    "For a set: its 20 entries (in use, track, start frame, marks, loop, loaded) and whether\n"
    "each named track exists beside the set file.\n"
    "For a day: its airport and date, its flights by phase and type, the busiest quarter hour\n"
    "(the most flights under way), the most aircraft at once, and whether every track exists.\n"
    "\n"
    "A damaged file is named with what is wrong and at which byte. Exit code 0 when every file\n"
    "is sound, 1 when one is damaged or unreadable, 2 for a wrong command line.\n",
    Run};

}  // namespace vld
