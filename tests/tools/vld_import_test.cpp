// vld import: flight logs of each format as version 3 tracks, the reconstruction model, gaps,
// state vectors of many aircraft, the round trip through CSV, and damaged logs.
#include <cmath>
#include <numbers>

#include "vld_fixture.h"

namespace vld_test {
namespace {

// Import reads back out.vld only, so it suits logs that give one track. Each call replaces the one
// before, and the returned TrackData is what a test keeps.
class ImportTest : public VldTest {
protected:
    // Imports and reads back; the import must succeed.
    TrackData Import(const std::string &log, std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {"import", in(log).string(), "-o", in("out.vld").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // The exit code is checked with EXPECT because gtest's ASSERT macros can only be used in
        // functions returning void. After a failed import the reading below still runs and may add
        // a second failure.
        const Outcome run = vld(arguments);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return ReadTrack(in("out.vld"));
    }
};

// Three fixes ten seconds apart, 500 m north each time, climbing 5 m/s from 100 m.
constexpr double kLatitudes[] = {47.0, 47.0045, 47.009};

TEST_F(ImportTest, EachFormatGivesTheSameTrackResampledAtTheRate) {
    // The same three moments are written in each format's own way. In IGC 4700270N is 47 degrees
    // and 00.270 minutes, and 0.270 / 60 = 0.0045 degrees; its two altitudes are pressure first,
    // then satellite. The last GPX time, 11:30:20+02:00, is 09:30:20 UTC, and so is 1714555820 in
    // the CSV, which mixes three ways to write a time. The LineString has only a begin and an end,
    // so its middle point has to come out at 10 s.
    const struct {
        const char *file;
        const char *text;
    } cases[] = {
        {"flight.igc", "AXXX001\nHFDTE010524\nB0930004700000N00800000EA0015000100\n"
                       "B0930104700270N00800000EA0020000150\nB0930204700540N00800000EA0025000200\n"},
        {"flight.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><name>a &amp; b</name><trkseg>\n"
                       "<trkpt lat=\"47.0\" lon=\"8.0\"><ele>100</ele><time>2024-05-01T09:30:00Z</time></trkpt>\n"
                       "<trkpt lat=\"47.0045\" lon=\"8.0\"><ele>150</ele><time>2024-05-01T09:30:10Z</time></trkpt>\n"
                       "<!-- a comment -->\n"
                       "<trkpt lat='47.009' lon='8.0'><ele>200</ele><time>2024-05-01T11:30:20+02:00</time></trkpt>\n"
                       "</trkseg></trk></gpx>\n"},
        {"track.kml", "<kml xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document><Placemark><gx:Track>\n"
                      "<when>2024-05-01T09:30:00Z</when><when>2024-05-01T09:30:10Z</when><when>2024-05-01T09:30:20Z</when>\n"
                      "<gx:coord>8.0 47.0 100</gx:coord><gx:coord>8.0 47.0045 150</gx:coord><gx:coord>8.0 47.009 200</gx:coord>\n"
                      "</gx:Track></Placemark></Document></kml>\n"},
        {"line.kml", "<kml><Placemark><TimeSpan><begin>2024-05-01T09:30:00Z</begin><end>2024-05-01T09:30:20Z</end></TimeSpan>\n"
                     "<LineString><coordinates>8.0,47.0,100 8.0,47.0045,150\n 8.0,47.009,200</coordinates></LineString>"
                     "</Placemark></kml>\n"},
        {"flight.csv", "Time,Lat,Lon,Alt\n2024-05-01T09:30:00Z,47.0,8.0,100\n2024-05-01 09:30:10,47.0045,8.0,150\n"
                       "1714555820,47.009,8.0,200\n"},
    };
    // The files stay in the folder between passes, since flight.igc is imported again below with
    // the other altitude.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(in(c.file), c.text);
        const TrackData track = Import(c.file, {"--aircraft", "Aircraft/Heavy/Jumbo.acf"});
        EXPECT_EQ(track.header.file_version, 3);
        EXPECT_EQ(track.header.file_type, 1);
        EXPECT_EQ(track.header.recorded_fps, 10.0f);
        EXPECT_STREQ(track.header.aircraft_path, "Aircraft/Heavy/Jumbo.acf");
        // Twenty seconds at ten records a second plus the first give 201. This is an ASSERT
        // because the checks below index the records directly.
        ASSERT_EQ(track.records.size(), 201u);
        for (int fix = 0; fix < 3; ++fix) {
            // The fixes are 10 s apart, so fix 0, 1 and 2 fall exactly on records 0, 100 and 200,
            // and resampling must return them unchanged there.
            const FrameRecord &r = track.records[static_cast<size_t>(fix) * 100];
            EXPECT_NEAR(r.latitude, kLatitudes[fix], 1e-9) << fix;
            EXPECT_NEAR(r.longitude, 8.0, 1e-9);
            EXPECT_NEAR(r.altitude, (100.0 + 50 * fix) * 3.28, 1e-6);
            EXPECT_FLOAT_EQ(r.elapsed_time, 10.0f * fix);
        }
        // Record 150 is at 15 s, halfway between the last two fixes, so it shows interpolated
        // values: the latitude is 47.00675.
        const FrameRecord &middle = track.records[150];
        EXPECT_NEAR(middle.latitude, (kLatitudes[1] + kLatitudes[2]) / 2, 1e-9);
        EXPECT_NEAR(middle.heading, 0.0, 0.01) << "north";
        // 500 m in 10 s, 5 m/s up: a path 5.7 degrees up, and 3 degrees of angle of attack.
        EXPECT_NEAR(middle.pitch, std::atan(0.1) * 180 / std::numbers::pi + 3.0, 0.05);
        // From the first fix it is 0.00675 degrees north, at about 111195 m a degree 750.6 m, and
        // the sign is negative because z grows to the south.
        EXPECT_NEAR(middle.local_z, -750.6, 1.0) << "local positions around the first fix; z is south";
    }
    // The pressure altitude of the IGC records, 50 m above the satellite one.
    const TrackData pressure = Import("flight.igc", {"--altitude", "pressure"});
    EXPECT_NEAR(pressure.records[0].altitude, 150.0 * 3.28, 1e-6);
}

// A constant-rate climbing turn to the right: 60 m/s on a circle of 1000 m, 5 m/s up.
TEST_F(ImportTest, AttitudeFollowsTheModelOfACoordinatedTurn) {
    std::string csv = "time,lat,lon,alt\n";
    for (int t = 0; t <= 120; ++t) {
        // At 60 m/s on a radius of 1000 m the aircraft turns 60 / 1000 = 0.06 radians a second.
        // East and north start at 0 with the centre 1000 m to the east, so it sets off to the
        // north and curves right, and its heading equals this angle.
        const double angle = 0.06 * t;  // radians flown around the centre, clockwise
        const double east = 1000.0 * (1 - std::cos(angle)), north = 1000.0 * std::sin(angle);
        char row[128];
        // A degree of latitude is 111194.93 m on a sphere of 6371 km radius, and a degree of
        // longitude is shorter by the cosine of the latitude. Without that factor the circle would
        // become an ellipse, and speed, heading and roll would vary along it.
        std::snprintf(row, sizeof row, "%d,%.10f,%.10f,%.3f\n", t, 47.0 + north / 111194.93,
                      8.0 + east / (111194.93 * std::cos(47.0 * std::numbers::pi / 180)), 2000.0 + 5.0 * t);
        csv += row;
    }
    WriteBytes(in("turn.csv"), csv);
    const TrackData track = Import("turn.csv", {"--field-elevation", "0"});
    ASSERT_EQ(track.records.size(), 1201u);
    // The samples at 30, 60 and 90 s lie well inside the 120 s flight, away from the ends where a
    // fix has neighbours on one side only.
    for (const size_t k : {300u, 600u, 900u}) {
        SCOPED_TRACE(k);
        const FrameRecord &r = track.records[k];
        // Record 600 is 60 s in, where 0.06 x 60 = 3.6 radians give a heading of 206.3 degrees;
        // records 300 and 900 expect 103.1 and 309.4.
        const double heading = std::fmod(0.06 * (k / 10.0) * 180 / std::numbers::pi, 360.0);
        EXPECT_NEAR(r.heading, heading, 0.5) << "along the circle";
        // tan roll = v x turn rate / g = 60 x 0.06 / 9.81: 20 degrees to the right.
        EXPECT_NEAR(r.roll, 20.1, 0.5);
        // The path climbs at atan(5 / 60) = 4.8 degrees and the default angle of attack adds 3, so
        // the nose is about 7.8 degrees up.
        EXPECT_NEAR(r.pitch, std::atan(5.0 / 60.0) * 180 / std::numbers::pi + 3.0, 0.1);
        EXPECT_EQ(r.landing_gear[0], 0.0f) << "2000 m above the field";
        EXPECT_EQ(r.landing_gear[9], 0.0f);
        EXPECT_EQ(r.flaps, 0.0f);
        EXPECT_EQ(r.landing_lights, 0);
        EXPECT_EQ(r.taxi_lights, 0);
        EXPECT_EQ(r.strobe_lights, 1);
        EXPECT_EQ(r.beacon_lights, 1);
        EXPECT_EQ(r.nav_lights, 1);
    }
    // The limit of 10 degrees cuts the 20.1 the turn needs, and the result is the limit itself,
    // hence the narrow tolerance. With --alpha 0 the pitch is the path angle alone, about 4.8
    // degrees.
    const TrackData steep = Import("turn.csv", {"--field-elevation", "0", "--max-roll", "10", "--alpha", "0"});
    EXPECT_NEAR(steep.records[600].roll, 10.0, 1e-4);
    EXPECT_NEAR(steep.records[600].pitch, std::atan(5.0 / 60.0) * 180 / std::numbers::pi, 0.1);
}

// A flight from gate to gate along a line east: the phases by the model's heights and speeds.
TEST_F(ImportTest, GearFlapsSpoilersAndLightsFollowThePhasesOfTheFlight) {
    // Within a leg the speed changes evenly from speed_from to speed_to while the climb rate stays
    // constant. The climb of 180 s at 5 m/s and the descent of 225 s at 4 m/s both make 900 m, so
    // the flight ends at the height it began; changing one leg means changing the other and the
    // times in the table below.
    struct Leg {
        double seconds, speed_from, speed_to, climb;  // m/s, m/s, m/s
    } const legs[] = {
        {60, 5, 5, 0},     // taxi out, to t = 60
        {30, 5, 65, 0},    // take-off roll, to 90
        {180, 65, 65, 5},  // climb to 900 m, to 270
        {60, 65, 65, 0},   // cruise, to 330
        {225, 65, 65, -4}, // descent and approach to the runway, to 555
        {20, 65, 10, 0},   // roll-out, to 575
        {60, 5, 5, 0},     // taxi in, to 635
    };
    std::string csv = "time,lat,lon,alt\n";
    double t = 0, east = 0, height = 0;
    for (const Leg &leg : legs) {
        // The time t runs on across the legs while s starts again in each. That gives one fix a
        // second, 635 in all, from t = 0 to 634.
        for (int s = 0; s < leg.seconds; ++s, ++t) {
            char row[96];
            // The row is written before the position moves on, so it holds the place at the start
            // of its second. The divisor is about the number of metres in a degree of longitude at
            // 47 degrees north, which keeps the flown speed close to the leg's.
            std::snprintf(row, sizeof row, "%.0f,47.0,%.9f,%.3f\n", t, 8.0 + east / 75820.0, height);
            csv += row;
            // Taking the speed at the middle of each second makes the sum exact for an even
            // acceleration: the take-off roll covers 30 x 35 = 1050 m, the mean of 5 and 65 times
            // its duration.
            const double speed = leg.speed_from + (leg.speed_to - leg.speed_from) * (s + 0.5) / leg.seconds;
            east += speed;
            height += leg.climb;
        }
    }
    WriteBytes(in("circuit.csv"), csv);
    const TrackData track = Import("circuit.csv");
    // The times follow from the legs: the climb starts at 90 s, so 200 m is reached at 90 + 200 /
    // 5 = 130 s and 400 m at 170 s. The descent starts at 330 s from 900 m, so 430 s is 500 m and
    // 517 s is 152 m. The pairs show that height alone does not decide: the flaps are at 0.25 on
    // the way up through 400 m but at 0.5 on the way down through 500 m.
    const struct {
        const char *phase;
        double time;
        float gear, flaps, spoilers;
        int taxi, landing, strobes;
    } cases[] = {
        {"taxiing out", 30, 1, 0, 0, 1, 0, 0},
        {"rolling for take-off", 85, 1, 0.25f, 0, 1, 1, 1},
        {"climbing through 200 m", 130, 1, 0.25f, 0, 0, 1, 1},
        {"climbing through 400 m", 170, 0, 0.25f, 0, 0, 0, 1},
        {"cruising at 900 m", 300, 0, 0, 0, 0, 0, 1},
        {"descending through 500 m", 430, 0, 0.5f, 0, 0, 0, 1},
        {"on final at 150 m", 517, 1, 1, 0, 0, 1, 1},
        {"rolling out", 560, 1, 1, 1, 1, 1, 1},
        {"taxiing in", 610, 1, 0, 0, 1, 0, 0},
    };
    for (const auto &c : cases) {
        // Ten records a second make the index ten times the time, so 130 s is record 1300.
        const FrameRecord &r = track.records[static_cast<size_t>(c.time * 10)];
        // Gear, flaps and spoilers are compared exactly, so each sampled time has to lie where the
        // setting is fully reached. A time moved close to a change of phase could meet a value on
        // its way.
        EXPECT_EQ(r.landing_gear[0], c.gear) << c.phase;
        EXPECT_EQ(r.flaps, c.flaps) << c.phase;
        EXPECT_EQ(r.speedbrake, c.spoilers) << c.phase;
        EXPECT_EQ(r.taxi_lights, c.taxi) << c.phase;
        EXPECT_EQ(r.landing_lights, c.landing) << c.phase;
        EXPECT_EQ(r.strobe_lights, c.strobes) << c.phase;
        EXPECT_NEAR(r.heading, 90.0, 0.5) << c.phase;
    }
}

// The public archives' layout: rows of all aircraft by time, some without a position.
constexpr const char *kStateVectors =
    "time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,alert,spi,squawk,baroaltitude,geoaltitude,"
    "lastposupdate,lastcontact\n"
    "1714555800,A0B1C2,47.0,8.0,8,0,0,TAXI1,true,false,false,1000,400,420,1714555800,1714555800\n"
    "1714555800,d3e4f5,47.5,8.5,120,90,0,HIGH2,false,false,false,1000,3000,3050,1714555800,1714555800\n"
    "1714555805,a0b1c2,,,8,0,0,TAXI1,true,false,false,1000,,,1714555800,1714555805\n"
    "1714555810,a0b1c2,47.0007,8.0,8,0,0,TAXI1,true,false,false,1000,400,420,1714555810,1714555810\n"
    "1714555810,d3e4f5,47.5,8.516,120,90,0,HIGH2,false,false,false,1000,3000,3050,1714555810,1714555810\n"
    "1714555820,d3e4f5,47.5,8.532,120,90,0,HIGH2,false,false,false,1000,3000,3050,1714555820,1714555820\n";

// The two aircraft alternate in the log, and one is written both as A0B1C2 and a0b1c2, which must
// count as the same. Its row at 5 s has no position and is left out with a note, so its fixes at 0
// and 10 s give 101 records; the other has fixes at 0, 10 and 20 s and gives 201.
TEST_F(ImportTest, StateVectorsGiveOneTrackPerAircraftOrTheOneAskedFor) {
    WriteBytes(in("states.csv"), kStateVectors);
    const Outcome run = vld({"import", in("states.csv").string(), "-o", in("traffic.vld").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("1 rows without a position or altitude left out"), std::string::npos) << run.err;
    // The id is added to the output name in lower case, even though the log's first row has it in
    // capitals.
    const TrackData taxi = ReadTrack(in("traffic_a0b1c2.vld"));
    const TrackData high = ReadTrack(in("traffic_d3e4f5.vld"));
    ASSERT_EQ(taxi.records.size(), 101u);
    ASSERT_EQ(high.records.size(), 201u);
    EXPECT_NEAR(taxi.records[0].altitude, 420 * 3.28, 1e-6) << "the geometric altitude by default";
    // Record 50 is at 5 s, the very time of the row without a position, so this heading comes from
    // the fixes on either side.
    EXPECT_NEAR(taxi.records[50].heading, 0.0, 0.1);
    EXPECT_NEAR(high.records[100].heading, 90.0, 0.1);
    const struct {
        const char *what;
        // The records are held by reference, so taxi and high have to outlive this table and must
        // not be changed while it is in use.
        const FrameRecord &record;
        float gear;
        int taxi_lights, strobes, landing_lights;
    } cases[] = {
        {"taxiing, on the ground by its flag", taxi.records[50], 1.0f, 1, 0, 0},
        {"cruising", high.records[100], 0.0f, 0, 1, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.record.landing_gear[0], c.gear) << c.what;
        EXPECT_EQ(c.record.taxi_lights, c.taxi_lights) << c.what;
        EXPECT_EQ(c.record.strobe_lights, c.strobes) << c.what;
        EXPECT_EQ(c.record.landing_lights, c.landing_lights) << c.what;
        EXPECT_EQ(c.record.roll, 0.0f) << c.what;
    }

    // The id is given in capitals while the log has it in small letters, and it must still match.
    // With one aircraft asked for, the track takes the -o name without an id, and the pressure
    // altitude is the 3000 m of the baroaltitude column, not the 3050 of the geometric one.
    const Outcome one = vld({"import", in("states.csv").string(), "-o", in("one.vld").string(), "--icao24", "D3E4F5",
                             "--altitude", "pressure"});
    ASSERT_EQ(one.exit_code, 0) << one.err;
    EXPECT_NEAR(ReadTrack(in("one.vld")).records[0].altitude, 3000 * 3.28, 1e-6);
    // A well-formed id that is not in the log is a failure with exit code 1 and not an import of
    // nothing.
    const Outcome none = vld({"import", in("states.csv").string(), "-o", in("none.vld").string(), "--icao24", "ffffff"});
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_NE(none.err.find("no aircraft with icao24 ffffff"), std::string::npos);
}

// The 30 s between the fixes at 10 and 40 s are the gap; the steps of 5 s are not. Split keeps
// both stretches of 10 s with 101 records each, end keeps only the first, and bridge fills the
// whole 50 s with 501.
TEST_F(ImportTest, GapsSplitEndOrAreBridgedAsAsked) {
    std::string csv = "time,lat,lon,alt\n";
    for (const int t : {0, 5, 10, 40, 45, 50}) csv += std::to_string(t) + ",47.0," + std::to_string(8.0 + t * 1e-4) + ",500\n";
    WriteBytes(in("gap.csv"), csv);
    const struct {
        const char *mode;
        std::vector<std::pair<std::string, size_t>> tracks;  // file, records
    } cases[] = {
        {"split", {{"out_1.vld", 101}, {"out_2.vld", 101}}},
        {"end", {{"out.vld", 101}}},
        {"bridge", {{"out.vld", 501}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        const Outcome run = vld({"import", in("gap.csv").string(), "-o", in("out.vld").string(), "--gaps", c.mode});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        for (const auto &[file, records] : c.tracks) EXPECT_EQ(ReadTrack(in(file)).records.size(), records) << file;
        // The one file besides the tracks is gap.csv, so a stretch written under another name, or
        // a second track in the end mode, would show here.
        EXPECT_EQ(files().size(), 1 + c.tracks.size());
        // The tracks are removed because the next mode counts the files again, and an out_1.vld
        // left from the split would spoil its count.
        for (const auto &[file, records] : c.tracks) fs::remove(in(file));
    }
    // With 60 s allowed between fixes, the 30 s are no longer a gap, so the flight stays whole
    // without a --gaps mode.
    const Outcome longer = vld({"import", in("gap.csv").string(), "-o", in("out.vld").string(), "--max-gap", "60"});
    EXPECT_EQ(longer.exit_code, 0);
    EXPECT_EQ(ReadTrack(in("out.vld")).records.size(), 501u);
}

// The log here is the tool's own export, so the test holds both commands to the same columns and
// units: a factor applied in one direction only would move the altitudes.
TEST_F(ImportTest, ExportedCsvImportsBackToTheSamePositions) {
    writeTrack("original.vld", 3, 300);
    ASSERT_EQ(vld({"export", in("original.vld").string(), "--to", "csv", "-o", in("original.csv").string()}).exit_code, 0);
    const TrackData back = Import("original.csv");
    const TrackData original = ReadTrack(in("original.vld"));
    // The original has 300 records over 29.9 s, already at ten a second, so resampling should meet
    // the old times again. The counts must be equal before the loop uses one index for both
    // tracks.
    ASSERT_EQ(back.records.size(), original.records.size());
    for (size_t k = 0; k < original.records.size(); ++k) {
        // A difference of 1e-9 degrees of latitude is about a tenth of a millimetre, so the CSV
        // has to carry enough decimals; a few digits fewer would fail here.
        EXPECT_NEAR(back.records[k].latitude, original.records[k].latitude, 1e-9) << k;
        EXPECT_NEAR(back.records[k].longitude, original.records[k].longitude, 1e-9) << k;
        EXPECT_NEAR(back.records[k].altitude, original.records[k].altitude, 1e-5) << k;
        EXPECT_NEAR(back.records[k].elapsed_time, original.records[k].elapsed_time, 1e-5) << k;
    }
}

TEST_F(ImportTest, DamagedLogsAreToldWhatAndWhereAndWriteNothing) {
    const std::string igc = "AXXX001\nHFDTE010524\nB0930004700000N00800000EA0015000100\n";
    const struct {
        const char *file;
        std::string text;
        // Only a part of the message is looked for, but it includes the line number where the
        // fault has one, so a fault told on the wrong line fails.
        const char *message;
    } cases[] = {
        {"short.igc", igc + "B0930104700270N0080\n", "line 4: not a B record of time, position and altitudes"},
        {"letters.igc", igc + "B09301047OO270N00800000EA0015000100\n", "line 4: not a B record"},
        {"minutes.igc", igc + "B0930104799999N00800000EA0015000100\n", "line 4: time or minutes out of range"},
        {"back.igc", igc + "B0929504700270N00800000EA0015000100\n",
         "line 4: time goes back from 2024-05-01T09:30:00.000Z to 2024-05-01T09:29:50.000Z"},
        {"date.igc", "AXXX001\nHFDTEDATE:\n", "line 2: the date record HFDTEDATE: holds no date DDMMYY"},
        {"picture.igc", "\x89PNG\r\n", "line 1: not an IGC file: it does not start with the logger's A record"},
        {"other.gpx", "<kml><Placemark/></kml>", "not a GPX file: its root element is <kml>, not <gpx>"},
        {"text.csv", "time,lat,lon,alt\n0,47,8,100\n1,north,8,100\n", "line 3: latitude \"north\" is not a number"},
        {"absurd.csv", "time,lat,lon,alt\n0,47,8,100\n1,123,8,100\n", "line 3: latitude 123 lies outside -90 to 90"},
        {"high.csv", "time,lat,lon,alt\n0,47,8,100\n1,47,8,90000\n", "line 3: elevation 90000 lies outside -1000 to 30000 m"},
        {"back.csv", "time,lat,lon,alt\n10,47,8,100\n5,47,8,100\n", "line 3: time goes back"},
        {"fields.csv", "time,lat,lon,alt\n0,47,8\n", "line 2: 3 fields where the header has 4"},
        {"columns.csv", "when,where\n0,1\n", "line 1: the header names no time, latitude, longitude and altitude"},
        {"empty.csv", "", "empty: a CSV file starts with a header"},
        {"single.csv", "time,lat,lon,alt\n0,47,8,100\n", "no stretch of two or more fixes"},
        {"cut.gpx", "<gpx><trk><trkseg><trkpt lat=\"47\" lon=\"8\"><ele>1</ele>", "is never closed"},
        {"untimed.gpx", "<gpx><trk><trkseg>\n<trkpt lat=\"47\" lon=\"8\"><ele>1</ele></trkpt></trkseg></trk></gpx>",
         "line 2: a track point without a time"},
        {"counts.kml", "<kml><Track><when>2024-05-01T09:30:00Z</when><when>2024-05-01T09:30:01Z</when>"
                       "<coord>8 47 1</coord></Track></kml>",
         "a gx:Track with 2 times and 1 positions"},
        {"untimed.kml", "<kml><Placemark><LineString><coordinates>8,47,1 8,47.1,1</coordinates></LineString></Placemark></kml>",
         "a LineString without a TimeSpan has no times to replay"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(in(c.file), c.text);
        const Outcome run = vld({"import", in(c.file).string(), "-o", in("out.vld").string()});
        // A damaged log gives exit code 1, while the option values the tool cannot read give 2.
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The good fixes before the damage must not be saved as a shorter track.
        EXPECT_FALSE(fs::exists(in("out.vld")));
        fs::remove(in(c.file));
    }
}

}  // namespace
}  // namespace vld_test
