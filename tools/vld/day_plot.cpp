/*
 * Draws one day's flights as a map centred on the airport, written as an SVG or PNG picture.
 * PlotDay reads the day file, then the track of each entry, and keeps thinned points in metres
 * east and north of the airport. The farthest of these points sets one scale for both axes, so
 * every track is read before anything is drawn. Drawing the flights also fills the counts that the
 * title and legend print, which is why those two come last.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>

#include "canvas.h"
#include "cli.h"
#include "day_file.h"
#include "day_views.h"
#include "geo.h"
#include "track_input.h"

namespace vld {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr int kWidth = 1100, kHeight = 1130;
constexpr Colour kBackground{255, 255, 255}, kInk{40, 40, 40}, kPanel{250, 250, 247}, kFaint{205, 205, 205};

struct PhaseStyle {
    const char *phase;
    Colour colour;
};
const PhaseStyle kPhases[] = {{"arrival", {31, 119, 180}},    {"departure", {214, 39, 40}}, {"local", {44, 160, 44}},
                              {"overflight", {148, 103, 189}}, {"taxi", {255, 127, 14}}};

// A phase that kPhases does not list is drawn grey; its flight counts in the title's total but in
// no legend entry.
Colour PhaseColour(const std::string &phase) {
    for (const PhaseStyle &s : kPhases)
        if (phase == s.phase) return s.colour;
    return {127, 127, 127};
}

// The entry points into the flights of the DayFile, which must outlive the tracks; ground and
// times run in parallel, one time for each point.
struct DayTrack {
    const DayEntry *entry;
    std::vector<Point> ground;  // metres east and north of the airport, a point a second
    std::vector<double> times;  // UTC seconds of those points
};

// Seconds after midnight.
std::optional<double> TimeOfDay(const std::optional<std::string> &text) {
    if (!text) return std::nullopt;
    int hours, minutes, consumed = 0;
    // %n stores the characters read so far and adds nothing to sscanf's result, hence the 2.
    // Comparing it with the length refuses trailing text: "9:30" passes and gives 34200 s,
    // "12:30x" stops after 5 of its 6 characters.
    if (std::sscanf(text->c_str(), "%2d:%2d%n", &hours, &minutes, &consumed) != 2 ||
        static_cast<size_t>(consumed) != text->size() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        throw UsageError("--at-time takes HH:MM (UTC), not \"" + *text + "\"");
    return hours * 3600.0 + minutes * 60.0;
}

}  // namespace

void PlotDay(const std::string &path, const std::string &output, const std::optional<std::string> &at_time) {
    const std::optional<double> time_of_day = TimeOfDay(at_time);
    const DayFile day = ReadDayFile(path);
    if (day.flights.empty()) throw InputError(path + ": holds no flight to plot");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees north it is
    // half as many metres as a degree of latitude.
    const double east_scale = kRadians * kEarthRadius * std::cos(day.latitude * kRadians), north_scale = kRadians * kEarthRadius;
    std::vector<DayTrack> tracks;
    // The floor of 1000 m keeps a day of short taxi movements from being blown up to fill the box,
    // and the scale's divisor above zero.
    double reach = 1000.0;
    for (const DayEntry &entry : day.flights) {
        const Track track = ReadSoundTrack((folder / entry.track).string());
        DayTrack t{&entry, {}, {}};
        const FrameRecords &records = track.records();
        // Only every tenth record is kept, so up to nine records at a track's end may go undrawn.
        for (size_t k = 0; k < records.size(); k += 10) {
            const Point p{(records[k].longitude - day.longitude) * east_scale, (records[k].latitude - day.latitude) * north_scale};
            t.ground.push_back(p);
            t.times.push_back(entry.start + records[k].elapsed_time);
            reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
        }
        tracks.push_back(std::move(t));
    }
    const bool moment = time_of_day.has_value();
    // Midnight UTC of the day the first flight starts on, plus the time asked for: a start of
    // 90000 s and 09:30 give 86400 + 34200 = 120600.
    const double at = std::floor(day.flights.front().start / 86400.0) * 86400.0 + time_of_day.value_or(0.0);

    std::unique_ptr<Canvas> canvas = std::filesystem::path(output).extension() == ".svg"
                                         ? MakeSvgCanvas(kWidth, kHeight, kBackground)
                                         : MakePngCanvas(kWidth, kHeight, kBackground);
    const double box_x = 60, box_y = 110, box_size = 980;
    // Half the box less a margin of 20 pixels is 470, so a reach of 47000 m gives 0.01 pixel a
    // metre.
    const double scale = (box_size / 2 - 20) / reach;
    // Pixel rows count downwards, so north is subtracted.
    auto to_pixel = [&](const Point &p) { return Point{box_x + box_size / 2 + p.x * scale, box_y + box_size / 2 - p.y * scale}; };
    canvas->box(box_x, box_y, box_size, box_size, kPanel);
    canvas->polyline({{box_x, box_y}, {box_x + box_size, box_y}, {box_x + box_size, box_y + box_size}, {box_x, box_y + box_size}, {box_x, box_y}},
                     kInk, 1.0);

    size_t under_way = 0;
    std::map<std::string, int> counts;
    for (const DayTrack &t : tracks) {
        ++counts[t.entry->phase];
        std::vector<Point> pixels;
        for (size_t k = 0; k < t.ground.size(); ++k)
            if (!moment || t.times[k] <= at) pixels.push_back(to_pixel(t.ground[k]));
        const bool now = moment && t.entry->start <= at && t.entry->end >= at;
        // With a moment given, a flight not under way then is drawn whole and faint, without a
        // marker; one under way is cut off at the moment.
        if (moment && !now) {
            std::vector<Point> all;
            for (const Point &p : t.ground) all.push_back(to_pixel(p));
            canvas->polyline(all, kFaint, 1.0);
            continue;
        }
        canvas->polyline(pixels, PhaseColour(t.entry->phase), moment ? 2.5 : 1.5);
        if (now && !pixels.empty()) {
            ++under_way;
            const Point p = pixels.back();
            canvas->box(p.x - 4, p.y - 4, 8, 8, PhaseColour(t.entry->phase));
            canvas->text(p.x + 8, p.y - 6, t.entry->callsign.empty() ? t.entry->icao24 : t.entry->callsign, kInk,
                         Anchor::kStart, 1);
        }
    }
    // The airport at the centre.
    const Point centre = to_pixel({0, 0});
    canvas->polyline({{centre.x - 12, centre.y}, {centre.x + 12, centre.y}}, kInk, 3.0);
    canvas->polyline({{centre.x, centre.y - 12}, {centre.x, centre.y + 12}}, kInk, 3.0);
    canvas->text(centre.x + 14, centre.y + 20, day.airport, kInk, Anchor::kStart, 2);

    // Scale bar and north arrow.
    double bar = std::pow(10.0, std::floor(std::log10(reach / 2)));
    // The bar is 1, 2 or 5 times a power of ten and at most half the reach: a reach of 60000 m
    // starts from 10000, finds 50000 too long and takes 20000.
    if (bar * 5 <= reach / 2) bar *= 5;
    else if (bar * 2 <= reach / 2) bar *= 2;
    const double bx = box_x + 20, by = box_y + box_size - 24;
    canvas->polyline({{bx, by - 6}, {bx, by}, {bx + bar * scale, by}, {bx + bar * scale, by - 6}}, kInk, 2.0);
    char label[32];
    std::snprintf(label, sizeof label, "%g km (%.1f NM)", bar / 1000.0, bar / 1852.0);
    canvas->text(bx + bar * scale / 2, by - 10, label, kInk, Anchor::kMiddle, 1);
    const double nx = box_x + box_size - 30, ny = box_y + 20;
    canvas->polyline({{nx - 7, ny + 30}, {nx, ny + 8}, {nx + 7, ny + 30}}, kInk, 2.0);
    canvas->polyline({{nx, ny + 8}, {nx, ny + 40}}, kInk, 2.0);
    canvas->text(nx, ny + 2, "N", kInk, Anchor::kMiddle, 2);

    // Title and legend.
    std::string title = day.airport + " " + day.date + ": " + std::to_string(tracks.size()) + " flights";
    if (moment) title += ", " + std::to_string(under_way) + " under way at " + IsoTime(at).substr(11, 5) + " UTC";
    canvas->text(kWidth / 2.0, 40, title, kInk, Anchor::kMiddle, 2);
    double lx = box_x;
    for (const PhaseStyle &s : kPhases) {
        canvas->box(lx, 72, 24, 8, s.colour);
        // The lookup adds a zero for a phase without flights, so the legend names all of kPhases.
        const std::string text = std::string(s.phase) + " " + std::to_string(counts[s.phase]);
        canvas->text(lx + 30, 80, text, kInk, Anchor::kStart, 1);
        lx += 48 + Canvas::textWidth(text, 1);
    }
    canvas->save(output);
}

}  // namespace vld
