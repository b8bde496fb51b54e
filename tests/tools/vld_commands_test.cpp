// vld info, export, cut and set on track and set files in the real formats, and what each
// says of damaged files and wrong command lines.
#include <cmath>
#include <cstring>

#include <volantra_version.h>

#include "tracks/set_format.h"
#include "vld_fixture.h"

namespace vld_test {
namespace {

using CommandsTest = VldTest;

// The search goes on one character behind the last match, so overlapping matches count too: "aa"
// is found twice in "aaa".
size_t Count(const std::string &text, const std::string &what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST_F(CommandsTest, InfoTellsHeaderRecordsTimeBoxSpeedsAndConversion) {
    writeTrack("now.vld", 3, 101);
    writeTrack("old.vld", 2, 51);
    const Outcome run = vld({"info", in("now.vld").string(), in("old.vld").string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("now.vld: track file, version 3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("file type 1, frame offset 7, recorded at 10 frames a second"), std::string::npos);
    EXPECT_NE(run.out.find(std::string("aircraft: ") + kAircraftPath), std::string::npos);
    // 101 records have 100 steps of a tenth of a second between them, hence 10.000 s and not 10.1.
    EXPECT_NE(run.out.find("101 records, 10.000 s from elapsed time 0.000 to 10.000 s"), std::string::npos);
    EXPECT_NE(run.out.find("latitude 47.000000 to 47.003000, longitude 8.000000 to 8.004500, elevation 400.0 to 420.0 m"),
              std::string::npos) << run.out;
    // 3.34 m north and 3.41 m east in each tenth of a second, 0.2 m up: 47.8 m/s throughout.
    EXPECT_NE(run.out.find("speed 47.8 to 47.8 m/s (93 to 93 kt)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("old.vld: track file, version 2, needs conversion to version 3"), std::string::npos);
    // 51 records make 50 steps, each 3.5 m along x and z and 0.2 m up. z falls while the aircraft
    // flies north.
    EXPECT_NE(run.out.find("local x 0.0 to 175.0 m, y 20.0 to 30.0 m, z -175.0 to 0.0 m"), std::string::npos);

    // A version 2 track holds local positions, so info can only give latitudes and longitudes when
    // an origin places them.
    const Outcome placed = vld({"info", in("old.vld").string(), "--origin", "47,8,0"});
    // 175 m north (z is south) and east of the origin.
    EXPECT_NE(placed.out.find("latitude 47.000000 to 47.001574, longitude 8.000000 to 8.002301, elevation 20.0 to 30.0 m"),
              std::string::npos) << placed.out;
}

TEST_F(CommandsTest, InfoListsTheTwentyEntriesOfASetAndWhetherEachTrackExists) {
    writeTrack("here.vld", 3, 30);
    SetTable table{};
    table[1] = {1, "here.vld", 5, 1, 2, 20, 1, {}};
    // No file of this name is written, so its row must say so while the command as a whole still
    // succeeds. The third entry's name is refused for its path instead of being reported as
    // missing.
    table[2] = {1, "gone.vld", 1, 0, 1, 9, 0, {}};
    table[3] = {1, "../outside.vld", 1, 1, 1, 9, 0, {}};
    ASSERT_TRUE(WriteSetTable(in("traffic.vls").string().c_str(), table));
    const Outcome run = vld({"set", "show", in("traffic.vls").string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Rows are counted by the line break and two blanks before them, so unused entries must be
    // listed as well.
    EXPECT_EQ(Count(run.out, "\n  "), 21u) << "a title row and the 20 entries\n" << run.out;
    EXPECT_NE(run.out.find("here.vld                                       5         2        20  yes   yes     found, "
                           "version 3, 30 records"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("gone.vld                                       1         1         9  no    no      missing"),
              std::string::npos);
    EXPECT_NE(run.out.find("refused: leaves the Volantra folder"), std::string::npos);
}

// Each damaged file is named with its fault and its place, as info, export and cut read it;
// nothing is written for it.
TEST_F(CommandsTest, DamagedTracksAreToldWhatAndWhereWithExitCode1AndNothingWritten) {
    // A sound track of 280 + 4 * 144 = 856 bytes, in which record r starts at byte 280 + 144 * r.
    // The positions in the expected messages follow from that: elapsed_time lies 128 bytes into a
    // record, so in record 3 it is at 280 + 432 + 128 = 840.
    const std::string sound = TrackBytes(Header(3), Flight(4, 3));
    // Works on a copy, so each case carries exactly one fault and sound itself stays as it is.
    auto with_double = [&](size_t offset, double value) {
        std::string bytes = sound;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    auto with_float = [&](size_t offset, float value) {
        std::string bytes = sound;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    std::string unterminated = sound;
    // Fills the whole field of 256 bytes, from byte 24 to the header's last byte at 279, so that
    // no zero is left to end the path.
    std::memset(unterminated.data() + 24, 'a', 256);
    std::string version7 = sound;
    // Sets only the lowest byte of the number, which is stored low byte first, so the version
    // reads as 7.
    version7[8] = 7;
    const struct {
        const char *what;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"shorter than a header", sound.substr(0, 100), "byte 100: truncated: a track file starts with a 280-byte header"},
        {"an unknown version", version7, "byte 8: file_version is 7; a track file has version 1, 2 or 3"},
        {"a cut record", sound.substr(0, 280 + 2 * 144 + 50),
         "byte 568: truncated: the last 50 bytes are part of a record of 144 bytes (record 2)"},
        {"a latitude that is no number", with_double(280 + 144, std::nan("")), "byte 424: record 1: latitude is not a number"},
        {"an absurd longitude", with_double(280 + 2 * 144 + 8, 270.0), "byte 576: record 2: longitude 270 lies outside -180 to 180"},
        {"time going back", with_float(280 + 3 * 144 + 128, 0.05f),
         "byte 840: record 3: elapsed_time goes back from 0.200 to 0.050 s"},
        {"an aircraft path without its end", unterminated, "bytes 24 to 279: aircraft_path has no terminating zero"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(in("bad.vld"), c.bytes);
        // Listed after bad.vld is written, so the comparison at the end of the loop shows that
        // neither out.csv nor cut.vld was left behind.
        const auto before = files();
        const Outcome info = vld({"info", in("bad.vld").string()});
        EXPECT_EQ(info.exit_code, 1);
        EXPECT_NE(info.err.find(in("bad.vld").string() + ": " + c.message), std::string::npos) << info.err;
        const Outcome exported = vld({"export", in("bad.vld").string(), "--to", "csv", "-o", in("out.csv").string()});
        EXPECT_EQ(exported.exit_code, 1);
        EXPECT_NE(exported.err.find(c.message), std::string::npos) << exported.err;
        // Frames 1 and 2 are records 0 and 1. Several cases have their fault in record 2 or 3,
        // outside this range, and the cut must still fail: the whole file is checked, not just the
        // part that is kept.
        const Outcome cut = vld({"cut", in("bad.vld").string(), "--from", "1", "--to", "2", "-o", in("cut.vld").string()});
        EXPECT_EQ(cut.exit_code, 1);
        EXPECT_EQ(files(), before);
    }
}

TEST_F(CommandsTest, DamagedSetsAndMissingFilesGiveExitCode1) {
    SetTable table{};
    std::string bytes(reinterpret_cast<const char *>(table.data()), sizeof table);
    // 4000 bytes hold 13 entries of 300, numbers 0 to 12, and the first 100 bytes of entry 13.
    // That is why the message names 13 to 19.
    WriteBytes(in("short.vls"), bytes.substr(0, 4000));
    std::string unterminated = bytes;
    unterminated[2 * 300] = 1;  // entry 2 in use
    // Entry 2 starts at byte 600 and its name 4 bytes later, which gives the 604 of the message.
    // All 256 bytes of the name are filled, so it has no end.
    std::memset(unterminated.data() + 2 * 300 + 4, 'n', 256);
    WriteBytes(in("name.vls"), unterminated);
    const struct {
        const char *file;
        const char *message;
    } cases[] = {
        {"short.vls", "byte 4000: truncated: a set file has 20 entries of 300 bytes; entries 13 to 19 are missing or cut"},
        {"name.vls", "byte 604: entry 2: track_name has no terminating zero"},
        {"none.vld", "cannot be opened: no such file"},
    };
    for (const auto &c : cases) {
        const Outcome run = vld({"info", in(c.file).string()});
        EXPECT_EQ(run.exit_code, 1) << c.file;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Code 2 is for a command line that cannot be carried out as given, in contrast to code 1 for
// damaged or missing files. The inputs here are sound, so a refusal can only come from the
// arguments.
TEST_F(CommandsTest, WrongCommandLinesAreRefusedWithExitCode2) {
    // Ten records give the limits in the messages: cut accepts frames 1 to 10, while the marks of
    // a set entry end at 9, one less than the number of records.
    writeTrack("now.vld", 3, 10);
    writeTrack("old.vld", 2, 10);
    const std::string now = in("now.vld").string(), old = in("old.vld").string(), out = in("out.vld").string();
    const struct {
        std::vector<std::string> arguments;
        const char *message;
    } cases[] = {
        {{}, "usage: vld COMMAND"},
        {{"fly"}, "unknown command \"fly\""},
        {{"info"}, "name at least one track or set file"},
        {{"info", now, "--colour"}, "unknown option --colour"},
        {{"export", now, "--to", "pdf"}, "--to takes csv, kml, gpx or geojson"},
        {{"export", old, "--to", "gpx"}, "is a version 2 track: its positions are local; give --origin"},
        {{"export", now, "--to", "csv", "-o", now}, "is the input itself"},
        {{"convert", old}, "--origin is required"},
        {{"convert", old, "--origin", "91,8"}, "lies outside latitudes -90 to 90"},
        {{"convert", old, "--origin", "north"}, "--origin takes LAT,LON or LAT,LON,ELEV"},
        {{"cut", now, "--from", "0", "--to", "5", "-o", out}, "--from and --to name frames 1 to 10"},
        {{"cut", now, "--from", "6", "--to", "5", "-o", out}, "the first not after the last"},
        {{"cut", now, "--from", "x", "-o", out}, "--from takes a whole number"},
        {{"import", now, "-o", out}, "a flight log ends in .igc, .gpx, .kml or .csv"},
        {{"plot", now, "-o", in("map.jpg").string()}, "-o names a .png or .svg file"},
        {{"set", "new", in("s.vls").string(), "../now.vld"}, "the plug-in refuses this name: it leaves the Volantra folder"},
        {{"set", "new", in("s.vls").string(), "now.vld:1:5:20"}, "marks 5 to 20 must lie within 1 to 9"},
        {{"set", "new", in("s.vld").string(), "now.vld"}, "a set file's name ends in .vls"},
    };
    for (const auto &c : cases) {
        const Outcome run = vld(c.arguments);
        EXPECT_EQ(run.exit_code, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The listing may hold only the two inputs, so no refused command has left an output file, not
    // even an empty one.
    EXPECT_EQ(files(), (std::vector<std::string>{"now.vld", "old.vld"})) << "nothing written";
}

TEST_F(CommandsTest, EveryCommandHasItsHelp) {
    for (const char *command : {"info", "export", "convert", "cut", "set", "import", "plot"}) {
        const Outcome run = vld({command, "--help"});
        EXPECT_EQ(run.exit_code, 0) << command;
        EXPECT_EQ(run.out.rfind(std::string("usage: vld ") + command, 0), 0u) << run.out;
    }
    const Outcome list = vld({"--help"});
    EXPECT_EQ(list.exit_code, 0);
    EXPECT_NE(list.out.find("Exit codes: 0 good, 1 damaged input or failed output, 2 usage."), std::string::npos);
    const Outcome version = vld({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "vld v" VOLANTRA_VERSION " (Volantra)\n");
}

TEST_F(CommandsTest, ExportWritesEveryRecordInEachFormat) {
    writeTrack("now.vld", 3, 25);
    // The samples show the third record, two steps after the first: 0.2 s, latitude 47 + 2 *
    // 0.00003, longitude 8 + 2 * 0.000045 and 400.4 m, which is 1313.312 ft at 3.28 feet to the
    // metre. 0.200000003 is the float nearest to 0.2 with nine digits. The times in kml and gpx
    // are the --start time plus these 0.2 s.
    const struct {
        const char *format;
        const char *record_mark;
        const char *sample;
    } cases[] = {
        {"csv", "\n", "3,0.200000003,47.0000600000,8.0000900000,1313.312000,400.400000,7.000000,20.400000,-7.000000,"},
        {"kml", "<gx:coord>", "<when>2024-05-01T09:30:00.200Z</when>"},
        {"gpx", "<trkpt ", "<trkpt lat=\"47.000060000\" lon=\"8.000090000\"><ele>400.400</ele><time>2024-05-01T09:30:00.200Z"},
        {"geojson", "  [", "[8.000090000, 47.000060000, 400.400]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const fs::path out = in(std::string("now.") + c.format);
        const Outcome run = vld({"export", in("now.vld").string(), "--to", c.format, "-o", out.string(), "--start",
                             "2024-05-01T09:30:00Z"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const std::string text = ReadBytes(out);
        // In csv the line ends are counted, and the title row adds one to the 25 records. The
        // marks of the other formats occur once for each record.
        EXPECT_EQ(Count(text, c.record_mark), c.format == std::string("csv") ? 26u : 25u);
        EXPECT_NE(text.find(c.sample), std::string::npos) << text.substr(0, 1500);
    }
    const std::string csv = ReadBytes(in("now.csv"));
    EXPECT_EQ(csv.rfind("record,elapsed_time_s,latitude_deg,longitude_deg,altitude_ft,elevation_m,local_x_m,local_y_m,"
                        "local_z_m,pitch_deg,roll_deg,heading_deg,landing_gear_0_ratio,",
                        0),
              0u);
    // Without -o the export goes to standard output, and gpx works without --start as well.
    const Outcome to_stdout = vld({"export", in("now.vld").string(), "--to", "gpx"});
    EXPECT_EQ(Count(to_stdout.out, "<trkpt "), 25u);
}

TEST_F(CommandsTest, CutKeepsTheHeaderBytesAndTheRecordsOfTheFramesAsTheyAre) {
    FileHeader header = Header(3);
    // A cut that rebuilt the header from the path as text would lose these bytes, and the
    // comparison of the first 280 bytes would show it.
    std::memset(header.aircraft_path + 60, 'x', 20);  // after the terminating zero: kept too
    const std::vector<FrameRecord> records = Flight(20, 3);
    WriteBytes(in("long.vld"), TrackBytes(header, records));
    ASSERT_EQ(vld({"cut", in("long.vld").string(), "--from", "3", "--to", "7", "-o", in("seg.vld").string()}).exit_code, 0);
    const std::string original = ReadBytes(in("long.vld")), segment = ReadBytes(in("seg.vld"));
    // Both ends count: frames 3 to 7 are five records, which makes 1000 bytes with the header.
    ASSERT_EQ(segment.size(), 280u + 5 * 144);
    EXPECT_EQ(segment.substr(0, 280), original.substr(0, 280));
    EXPECT_EQ(segment.substr(280), original.substr(280 + 2 * 144, 5 * 144)) << "frames 3 to 7: records 2 to 6";

    // A version 1 track stays a version 1 file, its records 132 bytes long.
    WriteBytes(in("v1.vld"), TrackBytes(Header(1), Flight(10, 1)));
    ASSERT_EQ(vld({"cut", in("v1.vld").string(), "--from", "2", "--to", "4", "-o", in("v1seg.vld").string()}).exit_code, 0);
    // Frames 2 to 4 are records 1 to 3, so the expected bytes start one record of 132 bytes behind
    // the header. Stepping by 144 here would cut in the middle of a record.
    EXPECT_EQ(ReadBytes(in("v1seg.vld")), ReadBytes(in("v1.vld")).substr(0, 280) + ReadBytes(in("v1.vld")).substr(280 + 132, 3 * 132));
}

TEST_F(CommandsTest, SetNewWritesTheEntriesThePlugInReads) {
    writeTrack("a.vld", 3, 40);
    writeTrack("b.vld", 3, 60);
    // The numbers behind the name are the offset and the two marks. a.vld gives none and gets
    // offset 1 and marks 1 to 39, one less than its 40 records. --loop applies to both tracks.
    const Outcome run = vld({"set", "new", in("pair.vls").string(), "a.vld", "b.vld:12:3:50", "--loop"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    SetTable table{};
    ASSERT_EQ(ReadSetTable(in("pair.vls").string().c_str(), table), SetReadStatus::kRead);
    // 20 entries of 300 bytes: the file has its full size however few tracks are named.
    EXPECT_EQ(fs::file_size(in("pair.vls")), 6000u);
    // Slot 0 stays empty and the tracks start at slot 1, in the order of the command line. Slot 3
    // stands for the unused rest, which must be zero.
    const struct {
        int slot, in_use;
        const char *name;
        int offset, loaded, mark_in, mark_out, loop;
    } expected[] = {{0, 0, "", 0, 0, 0, 0, 0}, {1, 1, "a.vld", 1, 1, 1, 39, 1}, {2, 1, "b.vld", 12, 1, 3, 50, 1},
                    {3, 0, "", 0, 0, 0, 0, 0}};
    for (const auto &e : expected) {
        const SetEntry &entry = table[static_cast<size_t>(e.slot)];
        EXPECT_EQ(entry.in_use, e.in_use) << e.slot;
        EXPECT_STREQ(entry.track_name, e.name);
        EXPECT_EQ(entry.offset, e.offset);
        EXPECT_EQ(entry.loaded, e.loaded);
        EXPECT_EQ(entry.mark_in, e.mark_in);
        EXPECT_EQ(entry.mark_out, e.mark_out);
        EXPECT_EQ(entry.loop, e.loop);
    }
    // One missing track fails the whole command, although a.vld exists: no set is written with
    // only part of the tracks.
    const Outcome missing = vld({"set", "new", in("x.vls").string(), "a.vld", "nowhere.vld"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("nowhere.vld: cannot be opened"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(in("x.vls")));
}

}  // namespace
}  // namespace vld_test
