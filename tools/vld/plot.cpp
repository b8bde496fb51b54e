// vld plot: a map of one or more tracks, north up with a scale bar, and their altitude and
// speed profiles below, as PNG or SVG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "canvas.h"
#include "commands.h"
#include "day_file.h"
#include "day_views.h"
#include "geo.h"
#include "set_input.h"
#include "track_input.h"
#include "utf8_path.h"

namespace vld {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
// kHeight leaves out the legend; Run adds 18 pixels to it for each track.
constexpr int kWidth = 1200, kHeight = 1180;
constexpr Colour kBackground{255, 255, 255}, kInk{40, 40, 40}, kGrid{225, 225, 225}, kPanel{250, 250, 247};
// Indexed by a track's place in the list, modulo the ten colours, so the eleventh track repeats
// the first one's. Map, profiles and legend all use that index and must see the tracks in the same
// order.
const Colour kPalette[] = {{31, 119, 180}, {255, 127, 14}, {44, 160, 44},  {214, 39, 40},  {148, 103, 189},
                           {140, 86, 75},  {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207}};

// One track ready for drawing. times, altitudes and speeds run parallel, one element for each
// record. For a world track, ground stays empty after loading until DrawMap projects world into
// it, because the plot's centre is known only once all tracks are loaded.
struct PlotTrack {
    std::string label;  // the slot number for a set's track, else empty
    std::string name;
    std::vector<Point> ground;     // metres east and north of the plot's centre (or local)
    std::vector<WorldPosition> world;  // empty for local tracks
    std::vector<double> times, altitudes, speeds;  // s, ft, kt
};

struct Box {
    double x, y, width, height;
};

double NiceStep(double range, int target) {
    const double raw = range / std::max(target, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * power) return f * power;
    // Catches a raw that rounding in log10 and pow leaves a hair above 10 * power.
    return 10.0 * power;
}

std::string Label(double value, double step) {
    char text[32];
    // Just enough decimals to tell neighbouring ticks apart: step 0.05 has -log10 of 1.3 and gets
    // 2. The 1e-9 keeps a step such as 0.001 from gaining a digit when its logarithm comes out
    // slightly above 3.
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Distance(double metres) {
    char text[32];
    if (metres >= 1000.0) std::snprintf(text, sizeof text, "%g km", metres / 1000.0);
    else std::snprintf(text, sizeof text, "%g m", metres);
    return text;
}

// Points closer than half a pixel to the last one kept add nothing to a line.
std::vector<Point> Thinned(const std::vector<Point> &points) {
    // The distance is taken from the last point kept, not the last one seen, so slow movement adds
    // up: of points at 0, 0.2, 0.4 and 0.6 pixels, 0 and 0.6 are kept.
    std::vector<Point> kept;
    for (const Point &p : points)
        if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) >= 0.5) kept.push_back(p);
    // The line must end where the track ends, however close that is to the last point kept. A lone
    // point is added a second time, so that the polyline still has two ends.
    if (!points.empty() && (kept.size() < 2 || kept.back().x != points.back().x || kept.back().y != points.back().y))
        kept.push_back(points.back());
    return kept;
}

// Turns one file into a PlotTrack: world positions when the version or an origin allows them,
// local metres otherwise. The choice is made once for the whole track, and an empty world tells
// the later steps which kind it is.
PlotTrack LoadTrack(const std::string &path, const std::string &label, const std::optional<Origin> &origin) {
    const Track track = ReadSoundTrack(path);
    PlotTrack plot;
    plot.label = label;
    plot.name = Utf8Text(Utf8Path(path).filename());
    if (track.version() >= 3 || origin) plot.world = WorldPositions(track, origin);
    const auto &records = track.records();
    for (size_t k = 0; k < records.size(); ++k) {
        const FrameRecord &r = records[k];
        // Counted from the track's own first record, so all tracks start at 0 on the shared time
        // axis.
        plot.times.push_back(r.elapsed_time - records.front().elapsed_time);
        // Relies on WorldPositions giving one position for each record, in the same order. In the
        // local frame y is the height.
        plot.altitudes.push_back(plot.world.empty() ? r.local_y * kFeetPerMetre : plot.world[k].elevation * kFeetPerMetre);
        // Local z grows towards the south, so its sign is turned to make north positive.
        if (plot.world.empty()) plot.ground.push_back({r.local_x, -r.local_z});
    }
    // Speeds over the ground across a second either side, steady through a log's jitter.
    size_t a = 0, b = 0;
    // a and b mark the first and last record within a second of record k. Both only move forward
    // as k does, so the whole pass is linear. With records every half second, the one at 10 s is
    // measured from 9 s to 11 s: 120 m over 2 s is 60 m/s. At either end of the track the window
    // is one-sided.
    for (size_t k = 0; k < records.size(); ++k) {
        while (plot.times[a] < plot.times[k] - 1.0) ++a;
        while (b + 1 < records.size() && plot.times[b + 1] <= plot.times[k] + 1.0) ++b;
        const double seconds = plot.times[b] - plot.times[a];
        // Horizontal distance only; climbing does not add to the ground speed.
        double metres;
        if (!plot.world.empty())
            metres = SurfaceDistance(plot.world[a], plot.world[b]);
        else
            metres = std::hypot(records[b].local_x - records[a].local_x, records[b].local_z - records[a].local_z);
        // seconds is 0 when a and b are the same record, as in a track of one record; the speed is
        // then set to 0 instead of dividing by zero.
        plot.speeds.push_back(seconds > 0 ? metres / seconds * kKnotsPerMetrePerSecond : 0.0);
    }
    return plot;
}

// Reads every input into one flat list, a set adding its tracks in slot order. The first problem
// ends the whole plot by exception, so no map is drawn from part of the inputs.
std::vector<PlotTrack> LoadInputs(const std::vector<std::string> &paths, const std::optional<Origin> &origin) {
    std::vector<PlotTrack> tracks;
    for (const std::string &path : paths) {
        if (!IsSetPath(path)) {
            tracks.push_back(LoadTrack(path, "", origin));
            continue;
        }
        const SetFile set = ReadSet(path);
        if (!set.damage.empty()) throw InputError(path + ": " + set.damage);
        // Entry 0 is not looked at. The index s becomes the label, matching the slot column that
        // vld info prints.
        for (size_t s = 1; s < set.table.size(); ++s) {
            const SetEntry &entry = set.table[s];
            if (!EntryNamesTrack(entry)) continue;
            const std::string track_path = TrackPath(path, entry);
            // An empty path is how TrackPath reports a name it will not resolve.
            if (track_path.empty()) throw InputError(path + ": entry " + std::to_string(s) + ": the plug-in refuses its name");
            tracks.push_back(LoadTrack(track_path, std::to_string(s), origin));
        }
    }
    // At least one path was given, so an empty list means that every input was a set without a
    // track to plot.
    if (tracks.empty()) throw InputError("nothing to plot: the sets name no track");
    // The first track decides the kind. In the loop, t.world.empty() equals world exactly when t
    // is of the other kind: with a world track first, world is true, and a local track's empty()
    // is true as well.
    const bool world = !tracks.front().world.empty();
    for (const PlotTrack &t : tracks)
        if (t.world.empty() == world)
            throw UsageError("world and local tracks cannot share one map: give --origin for the version 1 and 2 tracks");
    return tracks;
}

// The world tracks on a plane around their centre, metres east and north.
struct Projection {
    double latitude = 0, longitude = 0;
    // A flat projection: degrees east shrink by the cosine of the centre's latitude, so at 60
    // degrees north one of them is half as wide as a degree north. The centre's cosine serves
    // every point, so x depends on longitude alone and y on latitude alone, which keeps the grid
    // lines straight.
    Point apply(const WorldPosition &p) const {
        return {(p.longitude - longitude) * kRadians * kEarthRadius * std::cos(latitude * kRadians),
                (p.latitude - latitude) * kRadians * kEarthRadius};
    }
    // This and latitudeOf undo apply, using the same cosine of the centre's latitude; DrawMap
    // needs them to find which degrees the map's edges stand for.
    double longitudeOf(double east) const { return longitude + east / (kRadians * kEarthRadius * std::cos(latitude * kRadians)); }
    double latitudeOf(double north) const { return latitude + north / (kRadians * kEarthRadius); }
};

// Fills the box, so it must come before anything drawn inside it. The first corner is repeated to
// close the outline.
void Frame(Canvas &canvas, const Box &b) {
    canvas.box(b.x, b.y, b.width, b.height, kPanel);
    canvas.polyline({{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}, {b.x, b.y}},
                    kInk, 1.0);
}

// Works in three spaces: degrees, metres on the ground, then pixels. It takes the tracks by
// mutable reference because it fills in ground for world tracks.
void DrawMap(Canvas &canvas, const Box &box, std::vector<PlotTrack> &tracks, bool degrees) {
    const bool world = !tracks.front().world.empty();
    Projection projection;
    if (world) {
        double low_lat = INFINITY, high_lat = -INFINITY, low_lon = INFINITY, high_lon = -INFINITY;
        // A pass of its own, since no point can be projected before the middle of all tracks is
        // known.
        for (const PlotTrack &t : tracks)
            for (const WorldPosition &p : t.world) {
                low_lat = std::min(low_lat, p.latitude), high_lat = std::max(high_lat, p.latitude);
                low_lon = std::min(low_lon, p.longitude), high_lon = std::max(high_lon, p.longitude);
            }
        projection = {(low_lat + high_lat) / 2, (low_lon + high_lon) / 2};
        for (PlotTrack &t : tracks) {
            t.ground.clear();
            for (const WorldPosition &p : t.world) t.ground.push_back(projection.apply(p));
        }
    }
    // Taken from ground, which by now is filled for world and local tracks alike, so everything
    // below treats both kinds the same.
    double low_x = INFINITY, high_x = -INFINITY, low_y = INFINITY, high_y = -INFINITY;
    for (const PlotTrack &t : tracks)
        for (const Point &p : t.ground) {
            low_x = std::min(low_x, p.x), high_x = std::max(high_x, p.x);
            low_y = std::min(low_y, p.y), high_y = std::max(high_y, p.y);
        }
    // One scale on both axes, north up, a margin around the tracks.
    const double span_x = std::max(high_x - low_x, 100.0), span_y = std::max(high_y - low_y, 100.0);
    // The tighter axis decides. In the 1070 by 640 box, tracks spanning 10300 m by 3000 m allow
    // 0.1 and 0.2 pixels a metre, so 0.1 is used and both fit.
    const double scale = std::min((box.width - 40) / span_x, (box.height - 40) / span_y);
    const double centre_x = (low_x + high_x) / 2, centre_y = (low_y + high_y) / 2;
    // Pixel y grows downwards, so north is subtracted from the middle of the box.
    auto to_pixel = [&](const Point &p) {
        return Point{box.x + box.width / 2 + (p.x - centre_x) * scale, box.y + box.height / 2 - (p.y - centre_y) * scale};
    };
    // Half the box in metres, margin included, so the grid reaches the frame and not just the
    // outermost track points.
    const double half_x = box.width / 2 / scale, half_y = box.height / 2 / scale;
    Frame(canvas, box);

    // Grid and tick labels: degrees of longitude and latitude, or metres east and north.
    const double left = centre_x - half_x, right = centre_x + half_x, bottom = centre_y - half_y, top = centre_y + half_y;
    if (world && degrees) {
        const double lon0 = projection.longitudeOf(left), lon1 = projection.longitudeOf(right);
        const double lat0 = projection.latitudeOf(bottom), lat1 = projection.latitudeOf(top);
        const double step_lon = NiceStep(lon1 - lon0, 6), step_lat = NiceStep(lat1 - lat0, 6);
        // Starts at the first whole multiple of the step inside the map: a left edge at 8.43 with
        // step 0.05 gives 8.45. Labels therefore fall on round values, not on the edge.
        for (double lon = std::ceil(lon0 / step_lon) * step_lon; lon <= lon1; lon += step_lon) {
            // Only x is used and it does not depend on latitude, so the centre's latitude merely
            // fills the place.
            const double x = to_pixel(projection.apply({projection.latitude, lon, 0})).x;
            canvas.polyline({{x, box.y}, {x, box.y + box.height}}, kGrid, 1.0);
            canvas.text(x, box.y + box.height + 18, Label(lon, step_lon), kInk, Anchor::kMiddle, 1);
        }
        for (double lat = std::ceil(lat0 / step_lat) * step_lat; lat <= lat1; lat += step_lat) {
            const double y = to_pixel(projection.apply({lat, projection.longitude, 0})).y;
            canvas.polyline({{box.x, y}, {box.x + box.width, y}}, kGrid, 1.0);
            canvas.text(box.x - 6, y + 4, Label(lat, step_lat), kInk, Anchor::kEnd, 1);
        }
        canvas.text(box.x + box.width / 2, box.y + box.height + 36, "longitude (degrees east)", kInk, Anchor::kMiddle, 1);
        canvas.text(box.x - 6, box.y - 8, "latitude (degrees north)", kInk, Anchor::kStart, 1);
    } else {
        // One step for both axes, taken from the longer side; as the scale is shared too, the grid
        // cells are square.
        const double step = NiceStep(std::max(right - left, top - bottom), 8);
        for (double x = std::ceil(left / step) * step; x <= right; x += step) {
            const double px = to_pixel({x, 0}).x;
            canvas.polyline({{px, box.y}, {px, box.y + box.height}}, kGrid, 1.0);
            canvas.text(px, box.y + box.height + 18, Label(x, step), kInk, Anchor::kMiddle, 1);
        }
        for (double y = std::ceil(bottom / step) * step; y <= top; y += step) {
            const double py = to_pixel({0, y}).y;
            canvas.polyline({{box.x, py}, {box.x + box.width, py}}, kGrid, 1.0);
            canvas.text(box.x - 6, py + 4, Label(y, step), kInk, Anchor::kEnd, 1);
        }
        const char *frame_name = world ? "of the map's centre" : "of the local origin";
        canvas.text(box.x + box.width / 2, box.y + box.height + 36, std::string("metres east ") + frame_name, kInk,
                    Anchor::kMiddle, 1);
        canvas.text(box.x - 6, box.y - 8, std::string("metres north ") + frame_name, kInk, Anchor::kStart, 1);
    }

    for (size_t i = 0; i < tracks.size(); ++i) {
        std::vector<Point> pixels;
        for (const Point &p : tracks[i].ground) pixels.push_back(to_pixel(p));
        // Thinning comes after the conversion because its half-pixel limit is meant in pixels, not
        // metres.
        canvas.polyline(Thinned(pixels), kPalette[i % std::size(kPalette)], 2.5);
    }
    // Each set track's slot number at its start, on a tag of its colour.
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].label.empty() || tracks[i].ground.empty()) continue;
        const Point p = to_pixel(tracks[i].ground.front());
        const double w = Canvas::textWidth(tracks[i].label, 2) + 8;
        canvas.box(p.x - w / 2, p.y - 12, w, 24, kPalette[i % std::size(kPalette)]);
        canvas.text(p.x, p.y + 7, tracks[i].label, kBackground, Anchor::kMiddle, 2);
    }

    // Scale bar at the bottom left, about a fifth of the map.
    const double bar = NiceStep(box.width / 5 / scale, 1);
    const double bx = box.x + 20, by = box.y + box.height - 24, length = bar * scale;
    canvas.polyline({{bx, by - 6}, {bx, by}, {bx + length, by}, {bx + length, by - 6}}, kInk, 2.0);
    canvas.text(bx + length / 2, by - 10, Distance(bar), kInk, Anchor::kMiddle, 1);
    // North up.
    const double nx = box.x + box.width - 30, ny = box.y + 20;
    canvas.polyline({{nx - 7, ny + 30}, {nx, ny + 8}, {nx + 7, ny + 30}}, kInk, 2.0);
    canvas.polyline({{nx, ny + 8}, {nx, ny + 40}}, kInk, 2.0);
    canvas.text(nx, ny + 2, "N", kInk, Anchor::kMiddle, 2);
}

// Draws one value of every track over elapsed time. The member pointer picks altitudes or speeds;
// whichever it is must run parallel to times, as LoadTrack builds them.
void DrawProfile(Canvas &canvas, const Box &box, const std::vector<PlotTrack> &tracks,
                 std::vector<double> PlotTrack::*values, const std::string &title, const std::string &unit) {
    // longest starts at 1 so that to_pixel never divides by zero, even when no track lasts any
    // time.
    double longest = 1.0, low = INFINITY, high = -INFINITY;
    for (const PlotTrack &t : tracks) {
        if (!t.times.empty()) longest = std::max(longest, t.times.back());
        for (const double v : t.*values) low = std::min(low, v), high = std::max(high, v);
    }
    // A flat profile has no range of its own and gets one unit, since NiceStep and to_pixel both
    // need high above low.
    if (!(high > low)) high = low + 1.0;
    const double step_y = NiceStep(high - low, 4);
    // Widens the range outwards to whole steps, so the frame's lower and upper edges carry labels:
    // 130 to 2890 gives step 1000 and an axis from 0 to 3000.
    low = std::floor(low / step_y) * step_y;
    high = std::ceil(high / step_y) * step_y;
    // Beyond ten minutes the ticks are counted in minutes: 1500 s is 25 minutes, and ten steps of
    // 2.5 are rounded up to ticks every 5.
    const bool minutes = longest > 600.0;
    const double step_x = NiceStep(minutes ? longest / 60 : longest, 10);
    Frame(canvas, box);
    auto to_pixel = [&](double t, double v) {
        return Point{box.x + t / longest * box.width, box.y + box.height - (v - low) / (high - low) * box.height};
    };
    // The half step of slack keeps the top line when repeated adding lands slightly above high.
    for (double v = low; v <= high + step_y / 2; v += step_y) {
        const double y = to_pixel(0, v).y;
        canvas.polyline({{box.x, y}, {box.x + box.width, y}}, kGrid, 1.0);
        canvas.text(box.x - 6, y + 4, Label(v, step_y), kInk, Anchor::kEnd, 1);
    }
    for (double t = 0; t <= (minutes ? longest / 60 : longest) + 1e-9; t += step_x) {
        // t is in minutes on a long axis, while to_pixel always takes seconds.
        const double x = to_pixel(minutes ? t * 60 : t, low).x;
        canvas.polyline({{x, box.y}, {x, box.y + box.height}}, kGrid, 1.0);
        canvas.text(x, box.y + box.height + 16, Label(t, step_x), kInk, Anchor::kMiddle, 1);
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::vector<Point> pixels;
        for (size_t k = 0; k < tracks[i].times.size(); ++k)
            pixels.push_back(to_pixel(tracks[i].times[k], (tracks[i].*values)[k]));
        canvas.polyline(Thinned(pixels), kPalette[i % std::size(kPalette)], 1.5);
    }
    canvas.text(box.x, box.y - 8, title + " (" + unit + ")", kInk, Anchor::kStart, 1);
    canvas.text(box.x + box.width, box.y + box.height + 32,
                minutes ? "elapsed time (minutes)" : "elapsed time (seconds)", kInk, Anchor::kEnd, 1);
}

void DrawLegend(Canvas &canvas, double x, double y, const std::vector<PlotTrack> &tracks) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        // The row height of 18 must match the legend_height that Run reserves, or the legend would
        // run into the map.
        const double row = y + static_cast<double>(i) * 18;
        canvas.box(x, row - 8, 24, 6, kPalette[i % std::size(kPalette)]);
        const std::string text = (tracks[i].label.empty() ? "" : tracks[i].label + "  ") + tracks[i].name;
        canvas.text(x + 32, row, text, kInk, Anchor::kStart, 1);
    }
}

int Run(const Words &words) {
    const Arguments arguments(words, {"-o", "--origin", "--axes", "--at-time"}, {});
    if (arguments.positional().empty()) throw UsageError("name at least one track or set file");
    const std::string output = arguments.required("-o");
    // Compared as written, so an extension in capitals is refused.
    const std::string extension = Utf8Path(output).extension().string();
    if (extension != ".png" && extension != ".svg") throw UsageError("-o names a .png or .svg file");
    // A day takes its own path and is drawn only when it is the one file named. The check for
    // --at-time has to come after it, since that option is valid here alone.
    if (arguments.positional().size() == 1 && IsDayPath(arguments.positional()[0])) {
        PlotDay(arguments.positional()[0], output, arguments.value("--at-time"));
        std::printf("%s: the day plotted\n", output.c_str());
        return kGood;
    }
    if (arguments.has("--at-time")) throw UsageError("--at-time is for a day file (.vlday)");
    const std::string axes = arguments.value("--axes").value_or("degrees");
    if (axes != "degrees" && axes != "metres") throw UsageError("--axes takes degrees or metres");

    // Loaded before the canvas is made, because the number of tracks decides its height.
    std::vector<PlotTrack> tracks = LoadInputs(arguments.positional(), OptionalOrigin(arguments));
    const int legend_height = static_cast<int>(tracks.size()) * 18;
    const int height = kHeight + legend_height;
    std::unique_ptr<Canvas> canvas =
        extension == ".png" ? MakePngCanvas(kWidth, height, kBackground) : MakeSvgCanvas(kWidth, height, kBackground);

    std::string title;
    for (const std::string &path : arguments.positional())
        title += (title.empty() ? "" : ", ") + Utf8Text(Utf8Path(path).filename());
    canvas->text(kWidth / 2.0, 30, title, kInk, Anchor::kMiddle, 2);
    DrawLegend(*canvas, 100, 60, tracks);
    // Everything below the legend is placed from top. With three tracks the legend takes 54 pixels
    // and top is 144: the map ends at 784, the altitudes span 854 to 1004 and the speeds 1064 to
    // 1174, and the last caption at 1206 still fits the height of 1234.
    const double top = 90 + legend_height;
    // Must run on the full list in the order the legend used, as the colours go by position.
    DrawMap(*canvas, {100, top, kWidth - 130.0, 640}, tracks, axes == "degrees");
    DrawProfile(*canvas, {100, top + 710, kWidth - 130.0, 150}, tracks, &PlotTrack::altitudes, "altitude", "ft");
    DrawProfile(*canvas, {100, top + 920, kWidth - 130.0, 110}, tracks, &PlotTrack::speeds, "ground speed", "kt");
    canvas->save(output);
    std::printf("%s: %zu tracks plotted\n", output.c_str(), tracks.size());
    return kGood;
}

}  // namespace

const Command kPlotCommand = {
    "plot", "a map of tracks or sets with altitude and speed profiles, or of a day, as PNG or SVG",
    "usage: vld plot FILE... -o OUT.png|OUT.svg [--axes degrees|metres] [--origin LAT,LON[,ELEV]]\n"
    "       vld plot DAY.vlday -o OUT.png|OUT.svg [--at-time HH:MM]\n"
    "\n"
    "Draws every track named, and every track of every set named (each tagged with its slot\n"
    "number), in distinct colours on a map with north up and a scale bar, its axes in\n"
    "degrees (default) or in metres from the map's centre; below it, each track's altitude\n"
    "and ground speed over its elapsed time. Version 1 and 2 tracks are drawn in their local\n"
    "frame, or in the world with --origin (the place they were recorded around); both kinds\n"
    "cannot share one map.\n"
    "A day file is drawn as every flight around its airport, coloured by phase; with --at-time\n"
    "(UTC), the flights under way at that moment stand out, each at its place with its callsign.\n",
    Run};

}  // namespace vld
