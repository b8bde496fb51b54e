// GPX track points and KML tracks (gx:Track, a LineString with a TimeSpan, or Points with a
// TimeStamp each).
#include <algorithm>
#include <cmath>
#include <sstream>

#include "cli.h"
#include "flight_log.h"
#include "geo.h"
#include "xml_scan.h"

namespace vld {

namespace {

std::string Where(const XmlElement &element) { return "line " + std::to_string(element.line); }

// Text of nothing but blanks becomes empty: find_first_not_of gives npos, and the first erase
// takes everything.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

// Turns text that is no number into an InputError with file, line and the name of the value, so
// callers need no check of their own.
double Number(const std::string &path, const XmlElement &element, const std::string &text, const char *what) {
    const std::string trimmed = Trimmed(text);
    const auto value = ParseNumber(trimmed);
    if (!value) throw InputError(path + ": " + Where(element) + ": " + what + " \"" + trimmed + "\" is not a number");
    return *value;
}

double Time(const std::string &path, const XmlElement &element) {
    const std::string trimmed = Trimmed(element.text);
    const auto value = ParseIsoTime(trimmed);
    if (!value) throw InputError(path + ": " + Where(element) + ": time \"" + trimmed + "\" is not an ISO 8601 time");
    return *value;
}

// "lon,lat[,alt]" or "lon lat [alt]".
Fix Coordinates(const std::string &path, const XmlElement &element, const std::string &text) {
    // With commas turned into blanks, one extraction reads both forms. "8.5,47.4" gives longitude
    // 8.5, latitude 47.4 and an empty third part, so the elevation is NaN.
    std::string spaced = text;
    for (char &c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    std::string parts[3];
    in >> parts[0] >> parts[1] >> parts[2];
    // The time stays 0 here; the caller must set it before handing the fix on.
    Fix fix{};
    fix.longitude = Number(path, element, parts[0], "longitude");
    fix.latitude = Number(path, element, parts[1], "latitude");
    fix.elevation = parts[2].empty() ? NAN : Number(path, element, parts[2], "altitude");
    fix.line = element.line;
    return fix;
}

// The document's root element names its kind.
void ExpectRoot(const std::string &path, const std::vector<XmlElement> &elements, const char *root, const char *kind) {
    if (elements.empty() || elements.front().name != root)
        throw InputError(path + ": not a " + kind + " file: its root element is " +
                         (elements.empty() ? std::string("missing") : "<" + elements.front().name + ">") + ", not <" +
                         root + ">");
}

}  // namespace

std::vector<FlightLog> ReadGpx(const std::string &path, ImportReport &report) {
    const std::vector<XmlElement> elements = ScanXml(path, ReadText(path));
    ExpectRoot(path, elements, "gpx", "GPX");
    std::vector<FlightLog> logs;
    FixChecker checker(report);
    for (size_t i = 0; i < elements.size(); ++i) {
        const XmlElement &e = elements[i];
        // A new trk starts a new log. Its segments are not told apart, so their points run on in
        // the same log.
        if (e.name == "trk") {
            logs.emplace_back();
            continue;
        }
        if (e.name != "trkpt") continue;
        // Points that come before any trk still need a log to go into, and logs.back() below
        // relies on one.
        if (logs.empty()) logs.emplace_back();
        const auto lat = e.attributes.find("lat"), lon = e.attributes.find("lon");
        if (lat == e.attributes.end() || lon == e.attributes.end())
            throw InputError(path + ": " + Where(e) + ": a track point without lat and lon");
        Fix fix{};
        fix.line = e.line;
        fix.latitude = Number(path, e, lat->second, "latitude");
        fix.longitude = Number(path, e, lon->second, "longitude");
        fix.elevation = NAN;
        bool has_time = false;
        // Elements stand in document order, so those after the point that lie deeper are its
        // descendants, and the first at its own depth or above ends them.
        for (size_t j = i + 1; j < elements.size() && elements[j].depth > e.depth; ++j) {
            if (elements[j].name == "ele") {
                fix.elevation = Number(path, elements[j], elements[j].text, "elevation");
            } else if (elements[j].name == "time") {
                fix.time = Time(path, elements[j]);
                has_time = true;
            }
        }
        // A point must have a time, while a missing elevation is passed on as NaN.
        if (!has_time) throw InputError(path + ": " + Where(e) + ": a track point without a time");
        checker.add(logs.back(), fix, Where(e));
    }
    // A single log keeps its empty id. With several, a trk without points is numbered as well, so
    // the numbers follow the file.
    if (logs.size() > 1)
        for (size_t k = 0; k < logs.size(); ++k) logs[k].id = "trk" + std::to_string(k + 1);
    return logs;
}

namespace {

// One past the last descendant of elements[i].
size_t EndOf(const std::vector<XmlElement> &elements, size_t i) {
    // Relies on document order: with depths 1, 2, 3, 2 and i = 1, the scan passes the 3 and stops
    // at the next 2, giving 3.
    size_t j = i + 1;
    while (j < elements.size() && elements[j].depth > elements[i].depth) ++j;
    return j;
}

// The name of the element that holds elements[i].
const std::string &ParentName(const std::vector<XmlElement> &elements, size_t i) {
    // Walking back over siblings and their descendants, the first shallower element is the parent.
    // The root has none and gives its own name.
    size_t j = i;
    while (j > 0 && elements[j - 1].depth >= elements[i].depth) --j;
    return elements[j > 0 ? j - 1 : i].name;
}

// The fixes of the gx:Track at elements[i], added to the log.
void AddTrack(const std::string &path, const std::vector<XmlElement> &elements, size_t i, FlightLog &log,
              FixChecker &checker) {
    // A gx:Track lists its times and positions as separate elements, paired by their order, so it
    // does not matter whether they alternate or stand in two blocks.
    std::vector<double> whens;
    std::vector<Fix> coords;
    for (size_t j = i + 1; j < EndOf(elements, i); ++j) {
        if (elements[j].name == "when") whens.push_back(Time(path, elements[j]));
        if (elements[j].name == "coord") coords.push_back(Coordinates(path, elements[j], elements[j].text));
    }
    // With unequal counts the pairing would be a guess, so the whole file is refused before any
    // fix of this track is added.
    if (whens.size() != coords.size())
        throw InputError(path + ": " + Where(elements[i]) + ": a gx:Track with " + std::to_string(whens.size()) +
                         " times and " + std::to_string(coords.size()) + " positions");
    for (size_t k = 0; k < coords.size(); ++k) {
        coords[k].time = whens[k];
        checker.add(log, coords[k], "line " + std::to_string(coords[k].line));
    }
}

// A LineString timed by its Placemark's TimeSpan: the points spread over the span by
// distance, as flown at an even speed.
void AddTimedLine(const std::string &path, const XmlElement &line, const XmlElement *begin, const XmlElement *end,
                  FlightLog &log, FixChecker &checker) {
    if (begin == nullptr || end == nullptr)
        throw InputError(path + ": " + Where(line) + ": a LineString without a TimeSpan has no times to replay");
    // Blanks separate the points of a LineString, while the commas within a point are left to
    // Coordinates().
    std::istringstream in(line.text);
    std::vector<Fix> points;
    for (std::string tuple; in >> tuple;) points.push_back(Coordinates(path, line, tuple));
    // One point gives no distance to spread the time over. The log stays empty and ReadKml drops
    // it.
    if (points.size() < 2) return;
    // Distance flown up to each point, summed leg by leg with altitude 0 at both ends, so climbs
    // do not count.
    std::vector<double> along(points.size(), 0.0);
    for (size_t k = 1; k < points.size(); ++k)
        along[k] = along[k - 1] + SurfaceDistance({points[k - 1].latitude, points[k - 1].longitude, 0},
                                                  {points[k].latitude, points[k].longitude, 0});
    const double t0 = Time(path, *begin), t1 = Time(path, *end);
    // Equal times are refused as well, since all points would fall on one instant. Written as a
    // negation, the test also catches NaN.
    if (!(t1 > t0)) throw InputError(path + ": " + Where(*end) + ": the TimeSpan ends before it begins");
    for (size_t k = 0; k < points.size(); ++k) {
        Fix fix = points[k];
        // With a span of 100 to 200 and distances 0, 30 and 120, the times are 100, 125 and 200.
        // If all points lie in one place the total is 0, and they are spaced evenly by number
        // instead of dividing by it.
        fix.time = t0 + (t1 - t0) * (along.back() > 0 ? along[k] / along.back() : double(k) / double(points.size() - 1));
        checker.add(log, fix, Where(line));
    }
}

}  // namespace

// Each Placemark is one flight: its timed tracks (one, or several in a MultiGeometry or
// gx:MultiTrack) or its timed LineString. Placemarks of a Point with a TimeStamp each are
// the fixes of one more flight, in the order of their times.
std::vector<FlightLog> ReadKml(const std::string &path, ImportReport &report) {
    const std::vector<XmlElement> elements = ScanXml(path, ReadText(path));
    ExpectRoot(path, elements, "kml", "KML");
    std::vector<FlightLog> logs;
    std::vector<Fix> points;
    FixChecker checker(report);
    for (size_t i = 0; i < elements.size(); ++i) {
        const XmlElement &e = elements[i];
        if (e.name == "Track") {
            // A track outside any Placemark.
            logs.emplace_back();
            AddTrack(path, elements, i, logs.back(), checker);
            // One less than the end, because the loop's ++i takes the last step; the track's
            // children are not visited again.
            i = EndOf(elements, i) - 1;
            continue;
        }
        if (e.name != "Placemark") continue;
        const size_t end_of_placemark = EndOf(elements, i);
        FlightLog log;
        bool tracked = false;
        // These point into elements, which is not changed after the scan. Where a Placemark holds
        // several of a kind, the last one is kept.
        const XmlElement *begin = nullptr, *end = nullptr, *line = nullptr, *when = nullptr, *point = nullptr;
        for (size_t j = i + 1; j < end_of_placemark; ++j) {
            const XmlElement &d = elements[j];
            // The parent decides what an element means: coordinates occur in both Point and
            // LineString, and a when counts here only inside a TimeStamp.
            const std::string &parent = ParentName(elements, j);
            if (d.name == "Track") {
                // Several tracks of one Placemark go into the same log, one after another in
                // document order.
                AddTrack(path, elements, j, log, checker);
                tracked = true;
                j = EndOf(elements, j) - 1;
            } else if (d.name == "begin") {
                begin = &d;
            } else if (d.name == "end") {
                end = &d;
            } else if (d.name == "when" && parent == "TimeStamp") {
                when = &d;
            } else if (d.name == "coordinates" && parent == "LineString") {
                line = &d;
            } else if (d.name == "coordinates" && parent == "Point") {
                point = &d;
            }
        }
        i = end_of_placemark - 1;
        // A track wins over a LineString, and a LineString over a Point. A Placemark with none of
        // them, or a Point without a TimeStamp, is passed over without an error.
        if (tracked) {
            logs.push_back(std::move(log));
        } else if (line != nullptr) {
            AddTimedLine(path, *line, begin, end, log, checker);
            if (!log.fixes.empty()) logs.push_back(std::move(log));
        } else if (point != nullptr && when != nullptr) {
            Fix fix = Coordinates(path, *point, point->text);
            fix.time = Time(path, *when);
            // Kept aside until the whole document is read, since the points of this flight are
            // spread over many Placemarks.
            points.push_back(fix);
        }
    }
    if (!points.empty()) {
        // Placemarks may stand in any order, so the fixes are sorted before the checker sees them;
        // the stable sort keeps document order among equal times.
        std::stable_sort(points.begin(), points.end(), [](const Fix &a, const Fix &b) { return a.time < b.time; });
        FlightLog log;
        for (const Fix &fix : points) checker.add(log, fix, "line " + std::to_string(fix.line));
        logs.push_back(std::move(log));
    }
    // Numbers follow the order in which the logs were added, so the flight made of single points
    // comes last.
    if (logs.size() > 1)
        for (size_t k = 0; k < logs.size(); ++k) logs[k].id = "track" + std::to_string(k + 1);
    return logs;
}

}  // namespace vld
