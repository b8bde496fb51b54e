// The day file reader: what it takes from a day file, and the files it refuses with the line
// at fault.
#include <gtest/gtest.h>

#include <string>

#include "tracks/day_file.h"

namespace {

const std::string kHead = "volantra-day\t1\nairport\tKSFO\t37.618806\t-122.375417\t4.2\ndate\t2026-06-01\n";

// One flight record of fifteen fields separated by tabs. The defaults make a valid record, so a
// case that changes one argument is refused for that field alone. An empty model still leaves its
// field in place, as the record then ends with a tab.
std::string Flight(const std::string &track = "KSFO_1.vld", const std::string &start = "2026-06-01T08:00:00.0Z",
                   const std::string &end = "2026-06-01T08:03:10.5Z", const std::string &model = "",
                   const std::string &latitude = "37.56") {
    return "flight\t" + track + "\ta1b2c1\tUAL101\tB738\tUAL\tN101UA\t" + start + "\t" + end + "\t" + latitude +
           "\t-122.28\t37.62\t-122.38\tarrival\t" + model + "\n";
}

TEST(DayFileReader, TakesTheFlightsWithTheirTimesOfDayAndSkipsWhatItDoesNotKnow) {
    // Mixes what the reader must put up with: a byte order mark, both kinds of line end (Flight
    // ends its line without a carriage return), a comment, an empty line, the unknown source and
    // runway records, and a sixteenth field on the second flight. That flight also leaves its
    // callsign, type, operator and registration empty.
    const std::string text = "\xEF\xBB\xBFvolantra-day\t1\r\n# a comment\r\n\r\n"
                             "airport\tKSFO\t37.618806\t-122.375417\t4.2\r\ndate\t2026-06-01\r\n"
                             "source\tstates.csv.tar\r\nrunway\t28L\t\r\n" +
                             Flight("KSFO_1.vld", "2026-06-01T08:00:00.0Z", "2026-06-01T08:03:10.5Z",
                                    "Aircraft/Twinjet/twinjet.acf") +
                             "flight\tKSFO_2.vld\tA1B2\t\t\t\t\t2026-06-01T23:59:00.0Z\t2026-06-02T00:01:00.0Z\t37.6"
                             "\t-122.3\t37.6\t-122.4\tlocal\t\tfield of a later version\n";
    DayFileData day;
    const DayFileOutcome outcome = ParseDayText(text, day);
    ASSERT_EQ(outcome.status, DayFileStatus::kRead) << outcome.line;
    EXPECT_EQ(day.airport, "KSFO");
    EXPECT_EQ(day.date, "2026-06-01");
    ASSERT_EQ(day.flights.size(), 2u);
    const DayFlight &first = day.flights[0];
    EXPECT_EQ(first.track, "KSFO_1.vld");
    EXPECT_EQ(first.callsign, "UAL101");
    EXPECT_EQ(first.type_code, "B738");
    EXPECT_EQ(first.operator_code, "UAL");
    // The address is hexadecimal text in the file and a number once read.
    EXPECT_EQ(first.icao24, 0xa1b2c1u);
    EXPECT_EQ(first.phase, "arrival");
    EXPECT_EQ(first.model, "Aircraft/Twinjet/twinjet.acf");
    EXPECT_DOUBLE_EQ(first.start_of_day, 8 * 3600.0);
    // From 08:00:00.0 to 08:03:10.5 is 3 * 60 + 10.5 seconds.
    EXPECT_DOUBLE_EQ(first.duration, 190.5);
    // Over midnight: the time of day of its start, the whole span.
    EXPECT_DOUBLE_EQ(day.flights[1].start_of_day, 86400.0 - 60.0);
    // 23:59 to 00:01 is two minutes only when the dates count: the times of day alone would give
    // 60 - 86340, a negative span.
    EXPECT_DOUBLE_EQ(day.flights[1].duration, 120.0);
    EXPECT_EQ(day.flights[1].callsign, "");
    EXPECT_EQ(day.flights[1].icao24, 0u) << "an address of four digits is none";
}

// A track has to be a plain file name, without folder, drive or dots alone. A model may name
// folders, as the accepted flight above does, but may neither start at the root nor climb out with
// "..".
TEST(DayFileReader, RefusesAnotherFormatAnUnknownVersionAndDamagedRecordsWithTheirLine) {
    const struct {
        const char *why;
        // A std::string, as the track file case holds zero bytes: its length of 7 is given so that
        // the text does not end at the first of them.
        std::string text;
        // A first line with another version number is told apart from one with no version, which
        // does not count as a day file at all.
        DayFileStatus status;
        // Counted from 1. It is 0 where a required record is absent, since no single line is at
        // fault then.
        int32_t line;
    } cases[] = {
        {"empty", "", DayFileStatus::kNotADayFile, 1},
        {"a track file", std::string("VLD\x03\0\0\0", 7), DayFileStatus::kNotADayFile, 1},
        {"version 2", "volantra-day\t2\n", DayFileStatus::kUnknownVersion, 1},
        {"no version", "volantra-day\n", DayFileStatus::kNotADayFile, 1},
        {"no date", "volantra-day\t1\nairport\tKSFO\t37.6\t-122.3\t4\n", DayFileStatus::kDamaged, 0},
        {"no airport", "volantra-day\t1\ndate\t2026-06-01\n", DayFileStatus::kDamaged, 0},
        {"bad date", "volantra-day\t1\ndate\t2026-13-01\n", DayFileStatus::kDamaged, 2},
        {"airport latitude", "volantra-day\t1\nairport\tKSFO\tnorth\t-122.3\t4\n", DayFileStatus::kDamaged, 2},
        {"short flight", kHead + "flight\tKSFO_1.vld\ta1b2c1\n", DayFileStatus::kDamaged, 4},
        {"bad time", kHead + Flight("KSFO_1.vld", "2026-06-01T08:00:00Z"), DayFileStatus::kDamaged, 4},
        {"hour 24", kHead + Flight("KSFO_1.vld", "2026-06-01T24:00:00.0Z"), DayFileStatus::kDamaged, 4},
        {"ends first", kHead + Flight("KSFO_1.vld", "2026-06-01T08:00:00.0Z", "2026-06-01T07:59:59.9Z"),
         DayFileStatus::kDamaged, 4},
        {"latitude 91", kHead + Flight("a.vld", "2026-06-01T08:00:00.0Z", "2026-06-01T08:01:00.0Z", "", "91"),
         DayFileStatus::kDamaged, 4},
        {"latitude text", kHead + Flight("a.vld", "2026-06-01T08:00:00.0Z", "2026-06-01T08:01:00.0Z", "", "37.5x"),
         DayFileStatus::kDamaged, 4},
        {"track up", kHead + Flight("..\\Volantra.ini"), DayFileStatus::kDamaged, 4},
        {"track dots", kHead + Flight(".."), DayFileStatus::kDamaged, 4},
        {"track in a folder", kHead + Flight("tracks/a.vld"), DayFileStatus::kDamaged, 4},
        {"track absolute", kHead + Flight("/etc/passwd"), DayFileStatus::kDamaged, 4},
        {"track drive", kHead + Flight("C:a.vld"), DayFileStatus::kDamaged, 4},
        {"no track", kHead + Flight(""), DayFileStatus::kDamaged, 4},
        {"model up", kHead + Flight("a.vld", "2026-06-01T08:00:00.0Z", "2026-06-01T08:01:00.0Z", "../../x.acf"),
         DayFileStatus::kDamaged, 4},
        {"model absolute", kHead + Flight("a.vld", "2026-06-01T08:00:00.0Z", "2026-06-01T08:01:00.0Z", "/x.acf"),
         DayFileStatus::kDamaged, 4},
        {"second flight damaged", kHead + Flight() + Flight("b.vld", "yesterday"), DayFileStatus::kDamaged, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        DayFileData day;
        day.airport = "kept";
        const DayFileOutcome outcome = ParseDayText(c.text, day);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.line, c.line);
        EXPECT_EQ(day.airport, "kept") << "a refused file leaves the day as it was";
    }
}

TEST(DayFileReader, AMissingFileCannotBeOpened) {
    DayFileData day;
    // The folder does not exist either, so opening fails before there is any text to judge, and
    // the status differs from that of an empty file, which is kNotADayFile.
    EXPECT_EQ(ReadDayFile("/nonexistent/KSFO_2026-06-01.vlday", day).status, DayFileStatus::kCannotOpen);
}

}  // namespace
