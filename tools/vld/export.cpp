// vld export: a track's records as CSV, KML, GPX or GeoJSON.
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "geo.h"
#include "output_file.h"
#include "progress.h"
#include "text_escape.h"
#include "track_input.h"
#include "utf8_path.h"

namespace vld {

namespace {

// What the formats in world coordinates need of a track.
struct Export {
    // A reference, not a copy: the track must outlive the Export, as it does in Run, where both
    // are locals and the track comes first.
    const Track &track;
    // When filled, it is indexed by record number alongside the track's records. WriteCsv alone
    // checks for an empty one; the other writers index it straight away, so Run fills it for them
    // in every case.
    std::vector<WorldPosition> positions;  // empty for older tracks without an origin
    double start_time;                     // seconds since 1970 of elapsed time 0
    std::string name;
};

// Each row must give the header's 32 columns in the same order: 12 up to the heading, 10 for the
// landing gear and 10 from the flaps to the strobe lights. A value that is not there leaves its
// column empty, so that the later ones do not shift.
void WriteCsv(const Export &e, OutputFile &out) {
    out.write("record,elapsed_time_s,latitude_deg,longitude_deg,altitude_ft,elevation_m,local_x_m,local_y_m,"
              "local_z_m,pitch_deg,roll_deg,heading_deg");
    // The 10 has to match the number of gear values in a record, since the rows loop over the
    // record's own array.
    for (int g = 0; g < 10; ++g) out.print(",landing_gear_%d_ratio", g);
    out.write(",flaps_ratio,speedbrake_ratio,elevator_ratio,aileron_ratio,rudder_ratio,taxi_lights,"
              "landing_lights,beacon_lights,nav_lights,strobe_lights\n");
    const auto &records = e.track.records();
    Progress progress("export", records.size());
    for (size_t k = 0; k < records.size(); ++k) {
        const FrameRecord &r = records[k];
        // Records count from 1, as in the error messages of Run. Nine significant digits are
        // enough to bring a float back exactly.
        out.print("%zu,%.9g", k + 1, r.elapsed_time);
        if (e.positions.empty()) {
            // Four commas stand for latitude, longitude, altitude and elevation; each later piece
            // of the row brings its own leading comma.
            out.write(",,,,");
        } else {
            const WorldPosition &p = e.positions[k];
            out.print(",%.10f,%.10f,%.6f,%.6f", p.latitude, p.longitude, p.elevation * kFeetPerMetre, p.elevation);
        }
        out.print(",%.6f,%.6f,%.6f,%.9g,%.9g,%.9g", r.local_x, r.local_y, r.local_z, r.pitch, r.roll, r.heading);
        for (float gear : r.landing_gear) out.print(",%.9g", gear);
        out.print(",%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d", r.flaps, r.speedbrake, r.elevator, r.aileron, r.rudder,
                  r.taxi_lights, r.landing_lights);
        // Version 1 tracks get empty beacon, nav and strobe columns rather than zeros, which would
        // read as lights switched off.
        if (e.track.version() == 1)
            out.write(",,,\n");
        else
            out.print(",%d,%d,%d\n", r.beacon_lights, r.nav_lights, r.strobe_lights);
        progress.at(k);
    }
}

// A gx:Track lists all its times first and then all its coordinates, and pairs them by position.
// Both loops therefore run over the same records in the same order, and neither may leave one out.
void WriteKml(const Export &e, OutputFile &out) {
    const auto &records = e.track.records();
    // KML writes colours as alpha, blue, green, red, so ff0080ff is an opaque orange. The names
    // and the aircraft path are escaped because a character such as & or < would break the XML.
    out.print("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
              "<Document>\n<name>%s</name>\n"
              "<Style id=\"flight\"><LineStyle><color>ff0080ff</color><width>3</width></LineStyle></Style>\n"
              "<Placemark>\n<name>%s</name>\n<description>%s</description>\n<styleUrl>#flight</styleUrl>\n"
              "<gx:Track>\n<altitudeMode>absolute</altitudeMode>\n",
              XmlEscaped(e.name).c_str(), XmlEscaped(e.name).c_str(),
              XmlEscaped(AircraftPath(e.track.data.header)).c_str());
    // Two passes share one progress count: with 100 records the times report 0 to 99 and the
    // coordinates 100 to 199.
    Progress progress("export", records.size() * 2);
    for (size_t k = 0; k < records.size(); ++k) {
        out.print("<when>%s</when>\n", IsoTime(e.start_time + records[k].elapsed_time).c_str());
        progress.at(k);
    }
    for (size_t k = 0; k < records.size(); ++k) {
        const WorldPosition &p = e.positions[k];
        // KML puts longitude before latitude; the elevation is in metres, which the absolute
        // altitude mode takes as height above sea level.
        out.print("<gx:coord>%.9f %.9f %.3f</gx:coord>\n", p.longitude, p.latitude, p.elevation);
        progress.at(records.size() + k);
    }
    out.write("</gx:Track>\n</Placemark>\n</Document>\n</kml>\n");
}

void WriteGpx(const Export &e, OutputFile &out) {
    const auto &records = e.track.records();
    out.print("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"vld\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
              "<trk>\n<name>%s</name>\n<desc>%s</desc>\n<trkseg>\n",
              XmlEscaped(e.name).c_str(), XmlEscaped(AircraftPath(e.track.data.header)).c_str());
    Progress progress("export", records.size());
    for (size_t k = 0; k < records.size(); ++k) {
        const WorldPosition &p = e.positions[k];
        // The GPX schema fixes the order of the children: ele comes before time.
        out.print("<trkpt lat=\"%.9f\" lon=\"%.9f\"><ele>%.3f</ele><time>%s</time></trkpt>\n", p.latitude,
                  p.longitude, p.elevation, IsoTime(e.start_time + records[k].elapsed_time).c_str());
        progress.at(k);
    }
    out.write("</trkseg>\n</trk>\n</gpx>\n");
}

// GeoJSON has no place for a time in a coordinate, so the elapsed times go into a property array
// of their own. Entry k of that array belongs to coordinate k, and adding it to "start" gives the
// record's date.
void WriteGeoJson(const Export &e, OutputFile &out) {
    const auto &records = e.track.records();
    const FileHeader &h = e.track.data.header;
    out.print("{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\",\n"
              " \"properties\": {\"name\": \"%s\", \"aircraft\": \"%s\", \"file_version\": %d, \"file_type\": %d,\n"
              "  \"frame_offset\": %d, \"recorded_fps\": %.9g, \"records\": %zu, \"start\": \"%s\",\n"
              "  \"elapsed_time_s\": [",
              JsonEscaped(e.name).c_str(), JsonEscaped(AircraftPath(h)).c_str(), h.file_version, h.file_type,
              h.frame_offset, h.recorded_fps, records.size(), IsoTime(e.start_time).c_str());
    Progress progress("export", records.size() * 2);
    for (size_t k = 0; k < records.size(); ++k) {
        // Here the comma goes before every value but the first, while the coordinates put it after
        // every one but the last; JSON allows no trailing comma.
        out.print("%s%.9g", k == 0 ? "" : ", ", records[k].elapsed_time);
        progress.at(k);
    }
    out.write("]},\n \"geometry\": {\"type\": \"LineString\", \"coordinates\": [\n");
    for (size_t k = 0; k < records.size(); ++k) {
        const WorldPosition &p = e.positions[k];
        // Longitude comes first in GeoJSON as well, the reverse of the CSV columns.
        out.print("  [%.9f, %.9f, %.3f]%s\n", p.longitude, p.latitude, p.elevation,
                  k + 1 < records.size() ? "," : "");
        progress.at(records.size() + k);
    }
    out.write(" ]}}]}\n");
}

// Arguments are checked before the track is read, and the track's times and positions before the
// output is set up, so a refused command or track fails before a writer has started.
int Run(const Words &words) {
    const Arguments arguments(words, {"--to", "-o", "--origin", "--start"}, {});
    if (arguments.positional().size() != 1) throw UsageError("name one track file");
    const std::string format = arguments.required("--to");
    const std::string path = arguments.positional()[0];
    // Without -o the name is empty, which stands for standard output.
    const std::string output = arguments.value("-o").value_or("");
    RefuseOverwritingInput(output, path);
    double start_time = 946684800.0;  // 2000-01-01 00:00 UTC
    if (const auto text = arguments.value("--start")) {
        const auto parsed = ParseIsoTime(*text);
        if (!parsed) throw UsageError("--start takes a time like 2024-05-01T09:30:00Z, not \"" + *text + "\"");
        start_time = *parsed;
    }
    // A new format needs its name here, in the message below, in the dispatch to the writers and
    // in the usage text.
    if (format != "csv" && format != "kml" && format != "gpx" && format != "geojson")
        throw UsageError("--to takes csv, kml, gpx or geojson, not \"" + format + "\"");

    const Track track = ReadSoundTrack(path);
    // The formats with times give each record its date.
    if (format != "csv")
        for (size_t k = 0; k < track.records().size(); ++k) {
            const double time = start_time + track.records()[k].elapsed_time;
            // Written as a negated range so that a NaN time, for which every comparison is false,
            // is refused too. This also keeps nan and inf out of the GeoJSON numbers. CSV skips
            // the check because it writes no dates.
            if (!(time >= kEarliestTime && time < kLatestTime))
                throw InputError(path + ": record " + std::to_string(k + 1) + ": elapsed time " +
                                 std::to_string(track.records()[k].elapsed_time) + " s after --start " +
                                 IsoTime(start_time) + " lies outside the years 0 to 9999");
        }
    const std::optional<Origin> origin = OptionalOrigin(arguments);
    Export e{track, {}, start_time, Utf8Text(Utf8Path(path).stem())};
    // CSV carries the local fields as they stand; the other formats are world positions only.
    if (format != "csv" || track.version() >= 3 || origin) e.positions = WorldPositions(track, origin);

    OutputFile out(output);
    // The format was checked above, so exactly one of these four runs.
    if (format == "csv") WriteCsv(e, out);
    if (format == "kml") WriteKml(e, out);
    if (format == "gpx") WriteGpx(e, out);
    if (format == "geojson") WriteGeoJson(e, out);
    // Reached only when the writer has returned; an exception on the way skips the commit.
    out.commit();
    return kGood;
}

}  // namespace

// Ties the command's name, summary and usage text to Run, which is local to this file and reached
// through this entry.
const Command kExportCommand = {
    "export", "a track's records as CSV, KML, GPX or GeoJSON",
    "usage: vld export FILE.vld --to csv|kml|gpx|geojson [-o OUT] [--origin LAT,LON[,ELEV]]\n"
    "                  [--start TIME]\n"
    "\n"
    "  csv      every field of every record, one row each, columns named with their units\n"
    "           (latitude_deg, altitude_ft, local_x_m, pitch_deg, flaps_ratio, ...)\n"
    "  kml      the path at its altitude with a time stamp per point (a gx:Track)\n"
    "  gpx      track points with elevation and time\n"
    "  geojson  a LineString of [longitude, latitude, elevation in metres] with the header\n"
    "           and the elapsed times as properties\n"
    "\n"
    "Without -o the text goes to standard output. Version 1 and 2 tracks hold local positions:\n"
    "--origin names the place they were recorded around, which every format but CSV needs\n"
    "(CSV then leaves the world columns empty). Times are the records' elapsed times after\n"
    "--start (an ISO 8601 time, default 2000-01-01T00:00:00Z).\n",
    Run};

}  // namespace vld
