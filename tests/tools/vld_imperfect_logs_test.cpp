// vld import of the logs pilots really have (tests/tools/logs): cut by a logger that lost
// power, with a satellite glitch, a gap in one flight, without elevations, timed only by
// Placemarks, in a MultiGeometry, and times of day without a date.
#include <cmath>

#include "vld_fixture.h"

namespace vld_test {
namespace {

// The logs are read where they lie in the source tree, whose path comes in at compile time, so the
// temporary folder holds only what the import writes and files() can be compared exactly.
const fs::path kLogs = fs::path(VOLANTRA_SOURCE_DIR) / "tests/tools/logs";

// Each import goes to the same o.vld in the temporary folder, so a test that runs several has to
// read or remove the track before the next one.
class ImperfectLogsTest : public VldTest {
protected:
    Outcome import(const std::string &log, const std::vector<std::string> &options = {}) const {
        std::vector<std::string> arguments = {"import", (kLogs / log).string(), "-o", in("o.vld").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return vld(arguments);
    }
};

// Metres a second between neighbouring records, at most.
double PeakSpeed(const TrackData &track) {
    // The speed is the straight distance in three dimensions over the time step, and the largest
    // one wins. With fewer than two records the loop does not run and the peak stays 0. Two
    // records at one time but in different places would divide by zero and give infinity, which
    // fails the caller's limit as a jump should.
    double peak = 0;
    for (size_t k = 1; k < track.records.size(); ++k) {
        const FrameRecord &a = track.records[k - 1], &b = track.records[k];
        const double dt = b.elapsed_time - a.elapsed_time;
        peak = std::max(peak, std::hypot(b.local_x - a.local_x, b.local_y - a.local_y, b.local_z - a.local_z) / dt);
    }
    return peak;
}

// The record counts stand for durations: ten records a second plus the one at the start, so 381
// records are 38.0 s and 901 are 90.0 s. A fix wrongly kept, dropped or moved in time at either
// end would change the count.
TEST_F(ImperfectLogsTest, EachLogImportsAsOneFlightAndSaysWhatItLeftOut) {
    const struct {
        const char *log;
        std::vector<std::string> options;
        size_t records;
        const char *told;
    } cases[] = {
        {"cut.igc", {}, 381, "cut.igc: 1 partial last line ignored (the log was cut)"},
        {"glitch.igc", {}, 591, "glitch.igc: 1 fixes off the path left out as glitches"},
        {"gap.igc", {}, 601, "gap.igc: 1 gaps flown across in a straight line (--gaps bridge)"},
        {"no_elevation.gpx", {}, 551, "no_elevation.gpx: 12 fixes without an elevation placed on the ground at the field"},
        {"placemarks.kml", {}, 901, ""},
        {"multigeometry.kml", {}, 901, ""},
        {"time_of_day.csv", {}, 701, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.log);
        const Outcome run = import(c.log, c.options);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        // An empty told is found at position 0 of whatever was printed, so the logs with nothing
        // to report pass here whatever standard error holds.
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        EXPECT_EQ(files(), std::vector<std::string>{"o.vld"}) << "one flight, one track";
        const TrackData track = ReadTrack(in("o.vld"));
        // The count alone would not show a fix in the wrong place, since resampling fills the same
        // time span with the same number of records; the peak speed below catches that.
        EXPECT_EQ(track.records.size(), c.records);
        // Each fixture flies at most 60 m/s: a glitch or a misplaced fix would be faster.
        EXPECT_LT(PeakSpeed(track), 61.0);
        EXPECT_LT(track.records.front().latitude, track.records.back().latitude) << "northward, in the order of time";
        // Removed so that the next log's listing and track can only come from its own import.
        fs::remove(in("o.vld"));
    }
}

// Without options the fixes lie on a field at 0 m, and with a field elevation of 420 they lie on
// that field, taxi lights on in both cases. An elevation of 1500 above a field at 0 puts the
// aircraft in the air, so the taxi lights go off.
TEST_F(ImperfectLogsTest, AGpxTrackWithoutElevationsStandsOnTheFieldOrFliesAtTheOneGiven) {
    const struct {
        std::vector<std::string> options;
        double metres;
        int taxi_lights;
    } cases[] = {
        {{}, 0.0, 1},
        {{"--field-elevation", "420"}, 420.0, 1},
        {{"--elevation", "1500", "--field-elevation", "0"}, 1500.0, 0},
    };
    // The passes share o.vld without removing it or giving --force, so the second and third
    // altitude only fit if the named output is replaced by the new track.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        ASSERT_EQ(import("no_elevation.gpx", c.options).exit_code, 0);
        const TrackData track = ReadTrack(in("o.vld"));
        // Record 275 is the middle of the 551 this log gives, 27.5 s in. The stored altitude is
        // metres times 3.28, so the 420 m case expects 1377.6.
        const FrameRecord &middle = track.records[275];
        EXPECT_NEAR(middle.altitude, c.metres * 3.28, 1e-6);
        EXPECT_EQ(middle.taxi_lights, c.taxi_lights);
    }
}

// The log has fixes up to 19 s, none for 22 s, and then fixes from 41 s to 60 s. The second
// stretch is therefore 19 s long, which makes 191 records, against 601 when the gap is flown
// across.
TEST_F(ImperfectLogsTest, GapsSplitTheFlightOnlyWhenAskedAndSeveralGpxTracksStaySeveral) {
    ASSERT_EQ(import("gap.igc", {"--gaps", "split"}).exit_code, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"o_1.vld", "o_2.vld"}));
    EXPECT_EQ(ReadTrack(in("o_2.vld")).records.size(), 191u);
    fs::remove(in("o_1.vld"));
    fs::remove(in("o_2.vld"));

    // One digit k fills both the last decimal of the latitude and the last digit of the seconds,
    // so it has to stay below 10; a k of 10 would write the seconds as 010.
    const std::string point = "<trkpt lat=\"47.000%d\" lon=\"8\"><ele>100</ele><time>2024-05-01T09:30:0%dZ</time></trkpt>";
    auto segment = [&](int from) {
        std::string text = "<trk><trkseg>";
        for (int k = from; k < from + 3; ++k) {
            char row[256];
            std::snprintf(row, sizeof row, point.c_str(), k, k);
            text += row;
        }
        return text + "</trkseg></trk>";
    };
    // The two trk elements cover seconds 0 to 2 and 5 to 7. They come out as _trk1 and _trk2, not
    // with the plain _1 and _2 of a flight split at a gap.
    WriteBytes(in("two.gpx"), "<gpx>" + segment(0) + segment(5) + "</gpx>");
    ASSERT_EQ(vld({"import", in("two.gpx").string(), "-o", in("o.vld").string()}).exit_code, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"o_trk1.vld", "o_trk2.vld", "two.gpx"}));
}

// In gap.igc an end at +30 falls into the gap and leaves the 191 records before it, and a start at
// 11:00 lies before the first fix and cuts nothing. The time_of_day.csv log runs over midnight:
// 201 records up to 23:59:50 put its start at 23:59:30, and 401 from 00:00 on put its end at
// 00:00:40, together the 70 s of its 701 records.
TEST_F(ImperfectLogsTest, StartAndEndTakeSecondsAfterTheFirstFixTimesOfDayAndIsoTimes) {
    const struct {
        const char *log;
        const char *option, *value;
        size_t records;
    } cases[] = {
        {"gap.igc", "--end", "+30", 191},
        {"gap.igc", "--start", "+41", 191},
        {"gap.igc", "--end", "12:00:19", 191},
        {"gap.igc", "--start", "2023-07-14T12:00:41Z", 191},
        {"gap.igc", "--start", "11:00", 601},
        {"time_of_day.csv", "--start", "00:00", 401},
        {"time_of_day.csv", "--end", "23:59:50", 201},
        {"time_of_day.csv", "--end", "+20", 201},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.log) + " " + c.option + " " + c.value);
        const Outcome run = import(c.log, {c.option, c.value});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(ReadTrack(in("o.vld")).records.size(), c.records);
    }
    // A bare 300 has no plus sign, +- 5 is no count of seconds after the first fix, and 25:00 is
    // no hour. Such a value ends with exit code 2, apart from the 1 that a bad log gives.
    for (const char *unclear : {"300", "+", "+-5", "25:00", "noon"}) {
        SCOPED_TRACE(unclear);
        const Outcome run = import("gap.igc", {"--end", unclear});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.err.find("--end takes +SECONDS (after the first fix), HH:MM[:SS] (UTC) or an ISO 8601 time, not \"" +
                               std::string(unclear) + "\""),
                  std::string::npos)
            << run.err;
    }
}

// Each message has to be missing from a plain import and present in a verbose one, so a detail
// that slipped into the normal output would fail as well.
TEST_F(ImperfectLogsTest, VerboseTellsTheFateOfEachFixLeftOutOrChanged) {
    const struct {
        const char *log;
        const char *told;
    } cases[] = {
        {"cut.igc", "cut.igc: line 49: the partial last line B1200394630168N007 ignored (the log was cut)"},
        {"glitch.igc", "glitch.igc: line 40: the fix at 2023-07-14T12:00:30.000Z left out as a glitch: off the path"},
        {"gap.igc", "gap.igc: line 30: a gap of 22 s after 2023-07-14T12:00:19.000Z flown across in a straight line"},
        {"no_elevation.gpx", "no_elevation.gpx: line 7: a fix without an elevation placed at 0 m"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.log);
        const Outcome quiet = import(c.log);
        EXPECT_EQ(quiet.err.find(c.told), std::string::npos) << quiet.err;
        // The plain import has just left its o.vld in the folder, and --force lets this one write
        // over it.
        const Outcome verbose = import(c.log, {"--verbose", "--force"});
        ASSERT_EQ(verbose.exit_code, 0) << verbose.err;
        EXPECT_NE(verbose.err.find(c.told), std::string::npos) << verbose.err;
    }
}

// The 591 records span 590 steps of a tenth of a second, hence 59.0 s. The start is printed in
// full ISO form, date included.
TEST_F(ImperfectLogsTest, TheLogsDateIsToldForExportToGiveItBack) {
    const Outcome run = import("glitch.igc");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_NE(run.out.find("o.vld: 591 records, 59.0 s, from 2023-07-14T12:00:00.000Z"), std::string::npos) << run.out;
    const Outcome undated = import("time_of_day.csv");
    EXPECT_EQ(undated.out.find(", from"), std::string::npos) << "a log without a date says none: " << undated.out;
}

}  // namespace
}  // namespace vld_test
