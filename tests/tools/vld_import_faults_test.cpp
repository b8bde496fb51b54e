// vld import against logs made to break it: names of many tracks that must neither collide
// nor leave the output folder, time spans no track can hold, and times no date can carry.
#include "state_vector_fixture.h"
#include "vld_fixture.h"

namespace vld_test {
namespace {

// The logs are written by the tests into the same temporary folder as the tracks, so the listings
// from files() include the log itself.
class ImportFaultsTest : public VldTest {
protected:
    // State vectors of the aircraft, two fixes a second apart each, 0.001 degrees north.
    void writeStates(const std::string &name, const std::vector<std::string> &ids) const {
        // The rows are grouped by aircraft, so the time falls from 1 back to 0 at each new id.
        // That works only because fixes are told apart by icao24 before their order in time
        // matters. Each aircraft gets one second of flight, which is 11 records.
        std::string csv = "time,icao24,lat,lon,geoaltitude\n";
        for (const std::string &id : ids)
            for (const char *row : {"0,%s,47.000,8,100\n", "1,%s,47.001,8,100\n"}) {
                char text[512];
                // The row is the format string and the id its only argument. The buffer has room
                // for the 300-character id used below with the rest of its row; a much longer one
                // would be cut by snprintf and lose its position.
                std::snprintf(text, sizeof text, row, id.c_str());
                csv += text;
            }
        WriteBytes(in(name), csv);
    }
};

// Aircraft a has fixes at 0 to 2 s and at 30 to 31 s, and the 28 s between them split it into two
// stretches without any option. The second one takes the suffix _2, the very text in which the
// other aircraft's id ends.
TEST_F(ImportFaultsTest, EveryTrackGetsANameOfItsOwnAndNoneIsLost) {
    // The second stretch of a and the aircraft a_2 once shared t_a_2.vld.
    WriteBytes(in("c.csv"), "time,icao24,lat,lon,geoaltitude\n0,a,47.000,8,100\n1,a,47.001,8,100\n2,a,47.002,8,100\n"
                            "30,a,47.010,8,100\n31,a,47.011,8,100\n0,a_2,47.000,8,100\n1,a_2,47.001,8,100\n"
                            "2,a_2,47.002,8,100\n");
    const Outcome run = vld({"import", in("c.csv").string(), "-o", in("t.vld").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The id a_2 loses its underscore in the file name, which keeps t_a2.vld apart from the second
    // stretch in t_a_2.vld. The list is in byte order, where the digit 2 sorts before the
    // underscore. The record counts below, 21, 11 and 21, show which flight went into which file.
    EXPECT_EQ(files(), (std::vector<std::string>{"c.csv", "t_a.vld", "t_a2.vld", "t_a_2.vld"}));
    EXPECT_EQ(ReadTrack(in("t_a.vld")).records.size(), 21u);
    EXPECT_EQ(ReadTrack(in("t_a_2.vld")).records.size(), 11u) << "a's second stretch";
    EXPECT_EQ(ReadTrack(in("t_a2.vld")).records.size(), 21u);
}

// Only the name that is taken moves on: a goes to t_a_2.vld while b still gets its plain name, and
// the import succeeds.
TEST_F(ImportFaultsTest, ANameTakenOnDiskGetsTheNextFreeSuffixUnlessForced) {
    writeStates("s.csv", {"a", "b"});
    WriteBytes(in("t_a.vld"), "the user's own file");
    ASSERT_EQ(vld({"import", in("s.csv").string(), "-o", in("t.vld").string()}).exit_code, 0);
    EXPECT_EQ(ReadBytes(in("t_a.vld")), "the user's own file");
    EXPECT_EQ(ReadTrack(in("t_a_2.vld")).records.size(), 11u);
    EXPECT_EQ(ReadTrack(in("t_b.vld")).records.size(), 11u);

    const Outcome again = vld({"import", in("s.csv").string(), "-o", in("t.vld").string(), "--force"});
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(ReadTrack(in("t_a.vld")).records.size(), 11u) << "replaced, as --force asks";
    // The four are the log, t_a.vld, t_a_2.vld from the first import and t_b.vld. A suffix chosen
    // in spite of --force would make five.
    EXPECT_EQ(files().size(), 4u) << "no new names";
}

TEST_F(ImportFaultsTest, IdsFromTheLogNeverFormAPath) {
    // With this folder in place, an id pasted unchanged would give out/e_z/../../escaped.vld, a
    // path that resolves to a file beside out. Without it the path could not be opened, and the
    // test would pass even if ids were used as they are.
    fs::create_directories(in("out/e_z"));
    const struct {
        const char *what;
        std::string id;
        // A null name marks the case that is checked on its own after the loop, because its
        // expected name is built at run time.
        const char *name;
    } cases[] = {
        {"slashes and dots", "z/../../escaped", "e_zescaped.vld"},
        {"back slashes and a drive", "c:\\windows\\x", "e_cwindowsx.vld"},
        {"bytes that are no UTF-8", "\xff\xfe" "ab", "e_ab.vld"},
        {"nothing safe", "../..", "e_1.vld"},
        {"300 characters", std::string(300, 'f'), nullptr},
    };
    std::vector<std::string> ids = {"first"};
    for (const auto &c : cases) ids.push_back(c.id);
    writeStates("e.csv", ids);
    const Outcome run = vld({"import", in("e.csv").string(), "-o", in("out/e.vld").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const auto &c : cases)
        if (c.name != nullptr) {
            EXPECT_TRUE(fs::exists(in("out") / c.name)) << c.what << "\n" << run.out;
        }
    EXPECT_TRUE(fs::exists(in("out") / ("e_" + std::string(64, 'f') + ".vld"))) << "cut to 64 characters";
    // Six aircraft, the one called first and the five cases, plus the folder e_z make seven
    // entries. Two ids reduced to one name, or a track put elsewhere, would give fewer.
    EXPECT_EQ(std::distance(fs::directory_iterator(in("out")), fs::directory_iterator()), 7) << run.out;
    EXPECT_EQ(files(), (std::vector<std::string>{"e.csv", "out"})) << "nothing beside the output folder";
}

// The first track can be written and the second cannot, so this shows that one failure undoes the
// whole import: neither a nor c may remain, and the exit code is 1.
TEST_F(ImportFaultsTest, AFailedWriteTakesBackTheTracksWrittenBeforeIt) {
    writeStates("s.csv", {"a", "b", "c"});
    fs::create_directories(in("keep"));
    // A folder where the second track's temporary file would go: its write fails.
    fs::create_directories(in("keep/t_b.vld.tmp"));
    const Outcome run = vld({"import", in("s.csv").string(), "-o", in("keep/t.vld").string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("no track was written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(in("keep/t_a.vld")));
    EXPECT_FALSE(fs::exists(in("keep/t_c.vld")));
}

// With --force the old t_a.vld may be replaced, but the write of b fails after a's turn. The old
// bytes survive only if a's new track waits in a temporary file until b and c are written too.
TEST_F(ImportFaultsTest, TracksTakeTheirPlacesOnlyOnceEveryOneIsWritten) {
    writeStates("s.csv", {"a", "b", "c"});
    WriteBytes(in("t_a.vld"), "the user's own file");
    // The folder blocks the temporary name of b. It is the test's own, so it is still in the
    // listing at the end, while temporary files of the import must be gone.
    fs::create_directories(in("t_b.vld.tmp"));
    const Outcome run = vld({"import", in("s.csv").string(), "-o", in("t.vld").string(), "--force"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("t_b.vld: could not be written"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no track was written"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(in("t_a.vld")), "the user's own file") << "--force replaces only when every track is whole";
    EXPECT_EQ(files(), (std::vector<std::string>{"s.csv", "t_a.vld", "t_b.vld.tmp"})) << "no temporary file left";
}

TEST_F(ImportFaultsTest, SpansNoTrackCanHoldAreRefusedBeforeAnythingIsBuilt) {
    const struct {
        const char *file;
        std::string text;
        std::vector<std::string> options;
        const char *message;
    } cases[] = {
        {"far.csv", "time,lat,lon,alt\n0,47,8,100\n1e300,47.1,8,100\n", {"--gaps", "bridge"},
         "line 3: time 1e+300 lies outside the years 0 to 9999"},
        {"late.csv", "time,lat,lon,alt\n0,47,8,100\n1e10,47.1,8,100\n", {"--gaps", "bridge"},
         "spans 2777778 hours; a track holds at most 48"},
        {"year.kml",
         "<kml><Placemark><gx:Track><when>2022-07-14T12:00:00Z</when><when>2023-07-14T12:00:00Z</when>"
         "<when>2023-07-14T12:00:10Z</when><gx:coord>8 47 100</gx:coord><gx:coord>8 47.001 100</gx:coord>"
         "<gx:coord>8 47.002 100</gx:coord></gx:Track></Placemark></kml>",
         {}, "the flight from 2022-07-14T12:00:00.000Z to 2023-07-14T12:00:10.000Z spans 8760 hours"},
        {"dense.csv", "time,lat,lon,alt\n0,47,8,100\n40000,47.1,8,100\n", {"--rate", "1000"},
         "takes 40000001 records at --rate 1000; a track holds at most 10000000"},
        {"back.csv", "time,lat,lon,alt\n10,47,8,100\n1e77,47,8,100\n5,47,8,100\n", {},
         "line 3: time 1e+77 lies outside the years 0 to 9999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The logs stay in the folder after their pass, since year.kml is imported once more
        // below.
        WriteBytes(in(c.file), c.text);
        std::vector<std::string> arguments = {"import", in(c.file).string(), "-o", in("out.vld").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome run = vld(arguments);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(in("out.vld")));
    }
    // With the year cut away, the rest of the flight imports.
    const Outcome part = vld({"import", in("year.kml").string(), "-o", in("out.vld").string(), "--start",
                              "2023-07-14T00:00:00Z"});
    EXPECT_EQ(part.exit_code, 0) << part.err;
    // The fix of 2022 falls before the start, and the two left are 10 s apart, which gives 101
    // records.
    EXPECT_EQ(ReadTrack(in("out.vld")).records.size(), 101u);
}

// The contrast is between a cut and a fault. Three fields at the very end, with no line break
// after them, are a partial last line and are dropped; the same three fields on a finished line in
// the middle stop the import.
TEST_F(ImportFaultsTest, StateVectorRowsAreReadAsVldDayReadsThemButAFaultStopsTheImport) {
    const std::string header = "time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,alert,spi,squawk,"
                               "baroaltitude,geoaltitude,lastposupdate,lastcontact\n";
    const std::string rows = "0,a0b1c2,47.000,8,50,0,0,AB1 ,false,false,false,1000,90,100,0,0\n"
                             "1,a0b1c2,47.001,8,50,0,0,AB1 ,false,false,false,1000,90,100,1,1\n";
    const struct {
        const char *file;
        std::string text;
        std::vector<std::string> options;
        const char *told;  // on standard error
        bool imports;
    } cases[] = {
        {"cut.csv", header + rows + "2,a0b1c2,47.0", {}, "1 partial last line ignored (the log was cut)", true},
        {"gzipped.csv", Gzip(header + rows), {"--format", "csv"}, "", true},
        {"short.csv", header + "0,a0b1c2,47.0\n" + rows, {}, "line 2: 3 fields where the header has 16", false},
        {"text.csv", header + rows + "2,a0b1c2,47.002,8,fast,0,0,AB1,false,false,false,1000,90,100,2,2\n" + rows, {},
         "line 4: \"fast\" is not a number", false},
        {"anonymous.csv", header + rows + "2,,47.002,8,50,0,0,AB1,false,false,false,1000,90,100,2,2\n", {},
         "line 4: a row without an icao24", false},
        {"where.csv", header + "0,a0b1c2,95,8,50,0,0,AB1,false,false,false,1000,90,100,0,0\n" + rows, {},
         "line 2: the position \"95,8\" is no latitude and longitude", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(in(c.file), c.text);
        std::vector<std::string> arguments = {"import", in(c.file).string(), "-o", in("t.vld").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome run = vld(arguments);
        EXPECT_EQ(run.exit_code, c.imports ? 0 : 1) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        // With a single aircraft and a single stretch the track takes the name given by -o,
        // without the id.
        if (c.imports) EXPECT_EQ(ReadTrack(in("t.vld")).records.size(), 11u);
        else EXPECT_FALSE(fs::exists(in("t.vld")));
        // Removing a file that does not exist is no error for fs::remove, so this also serves the
        // cases that were refused.
        fs::remove(in("t.vld"));
    }
}

// Index 2 of the records is told to the user as record 3, counted from 1. The time 1e29 is a
// finite float that a track file can hold, so the fault only shows when it has to become a date.
TEST_F(ImportFaultsTest, ExportRefusesTimesNoDateCanCarry) {
    std::vector<FrameRecord> records = Flight(3, 3);
    records[2].elapsed_time = 1e29f;
    WriteBytes(in("far.vld"), TrackBytes(Header(3), records));
    for (const char *format : {"gpx", "kml", "geojson"}) {
        SCOPED_TRACE(format);
        const Outcome run = vld({"export", in("far.vld").string(), "--to", format, "-o", in("far.out").string()});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find("record 3: elapsed time"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("lies outside the years 0 to 9999"), std::string::npos) << run.err;
        // Not even a started output may remain, although the first two records could have been
        // exported.
        EXPECT_FALSE(fs::exists(in("far.out")));
    }
}

}  // namespace
}  // namespace vld_test
