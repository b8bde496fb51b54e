// vld day on a day of state vectors sampled from the demo's flights with the archive's quirks:
// the flights found, their tracks, the splitting rules, and damaged input.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "state_vector_fixture.h"

namespace vld_test {
namespace {

constexpr const char *kAt = "37.618806,-122.375417";

// Fractions of an hour count, so Hour(9.5) is 09:30.
double Hour(double hours) { return kDayStart + hours * 3600.0; }

// Reads fixed columns: 08:06:00.0 gives 8 * 3600 + 6 * 60 + 0 = 29160 s after kDayStart. The date
// is checked with EXPECT, since ASSERT cannot be used in a function that returns a value.
double Seconds(const std::string &day_time) {
    // yyyy-mm-ddThh:mm:ss.sZ on the fixture's day
    EXPECT_EQ(day_time.substr(0, 11), "2026-06-01T") << day_time;
    return kDayStart + std::stoi(day_time.substr(11, 2)) * 3600.0 + std::stoi(day_time.substr(14, 2)) * 60.0 +
           std::stod(day_time.substr(17, 4));
}

// What one flight must come out as. An empty type means that neither of the fixture's tables gives
// one for this aircraft.
struct Expected {
    Sampled flight;
    std::string phase, type;
};

class DayTest : public VldTest {
protected:
    // The day: six demo flights and an overflight, and what must be left out.
    void SetUp() override {
        // The order of the calls matters: further down, expected_[0] is taken as the arrival at
        // 08:00 and expected_[4] as the departure from Oakland.
        auto add = [&](const std::string &track, double start, const std::string &icao24, const std::string &callsign,
                       const std::string &phase, const std::string &type) {
            expected_.push_back({SampleDemoFlight(track, start, icao24, callsign), phase, type});
        };
        add("KSFO_28L_arrival.vld", Hour(8), "a1b2c1", "UAL101", "arrival", "B738");
        add("KSFO_01R_departure.vld", Hour(8) + 60, "a1b2c2", "SWA202", "departure", "A320");
        add("KSFO_taxi_to_01L.vld", Hour(8.5), "a1b2c6", "AAL404", "taxi", "");
        add("KOAK_30_arrival.vld", Hour(9) - 60, "a1b2c3", "DAL303", "arrival", "E75L");
        add("KOAK_30_departure.vld", Hour(9) + 600, "a1b2c4", "N123AB", "departure", "C172");
        add("KOAK_28R_circuit.vld", Hour(9) + 1200, "a1b2c5", "N55XY", "local", "");
        // An airliner crossing at 5000 m.
        Sampled over{"overflight", {}, Hour(9.5), Hour(9.5) + 300};
        // A step of 0.0207 degrees of latitude is about 2300 m, which in 10 s agrees with the
        // reported 230 m/s. The 31 rows cover both ends of the 300 s.
        for (int k = 0; k <= 30; ++k)
            over.rows.push_back({Hour(9.5) + 10 * k, "a1b2c8", "BAW9", 37.3 + 0.0207 * k, -122.375, 230, 0, 0, 5000, false});
        expected_.push_back({over, "overflight", ""});

        std::vector<StateRow> rows;
        // The loop works on references, so the values blanked here are blank in expected_ too, and
        // the track test can tell which fixes have no altitude or speed to compare.
        for (Expected &e : expected_) {
            std::vector<StateRow> &r = e.flight.rows;
            if (e.flight.rows.front().icao24 == "a1b2c1") {
                // This runs before the flag of row 3 is flipped. The other way round, that
                // airborne row would lose its altitude as well.
                for (StateRow &row : r)
                    if (row.on_ground) row.altitude = NAN;  // surface positions come without altitude
                r[3].on_ground = true;                     // a flipped flag in the air
            }
            if (r.front().icao24 == "a1b2c2") {
                // Every third row, from row 0 on, loses speed and track together, so the flight
                // also starts on a row without them.
                for (size_t k = 0; k < r.size(); k += 3) r[k].velocity = r[k].track = NAN;
            }
            // Single rows without a callsign in the middle of a flight must not split it.
            if (r.front().icao24 == "a1b2c3") r[5].callsign = r[9].callsign = "";
            if (r.front().icao24 == "a1b2c2") {
                outlier_ = r[8];  // far off its track
                // A shift of 0.2 degrees is about 22 km. The moved row goes into the input but
                // leaves the expected fixes, and the first test looks for it as the one outlier
                // reported.
                outlier_.latitude += 0.2;
                r.erase(r.begin() + 8);  // not a fix the track passes through
                rows.push_back(outlier_);
            }
            // Rows are gathered aircraft by aircraft here; ByTime puts them in order further down,
            // so the order of these insertions does not matter.
            rows.insert(rows.end(), r.begin(), r.end());
        }
        // A gap shorter than --max-gap: five rows of the departure from Oakland lost.
        auto lost = [](const StateRow &r) { return r.icao24 == "a1b2c4" && r.time > Hour(9) + 700 && r.time < Hour(9) + 760; };
        // Takes out what lies strictly between 09:11:40 and 09:12:40, while the rows at either end
        // stay.
        std::erase_if(rows, lost);
        // The expected fixes lose the same rows, so the two around the gap become neighbours and
        // the speed check of the track test runs across the whole gap.
        std::erase_if(expected_[4].flight.rows, lost);
        // A tow truck with a transponder, an aircraft parked all day, one far away, one above the ceiling.
        Sampled vehicle = SampleDemoFlight("KOAK_taxi_to_28R.vld", Hour(8.2), "ffff01", "");
        rows.insert(rows.end(), vehicle.rows.begin(), vehicle.rows.end());
        // Rows from 08:00:00 to 08:59:50 with a callsign but no speed: a flight number alone must
        // not make a flight.
        for (int k = 0; k < 360; ++k) rows.push_back({Hour(8) + 10 * k, "a1b2d0", "SKW55", 37.6150, -122.3880, 0, 90, 0, NAN, true});
        // The row is copied, so moving it 3 degrees north, some 330 km, leaves the expected
        // arrival as it was.
        for (StateRow row : expected_[0].flight.rows) {
            row.icao24 = "c0ffee", row.latitude += 3.0;
            rows.push_back(row);
        }
        // Follows the overflight's path at 12000 m instead of 5000 m, so its height is what must
        // keep it out.
        for (int k = 0; k <= 60; ++k) rows.push_back({Hour(9.6) + 10 * k, "a1b2c9", "AFR7", 37.3 + 0.0207 * k, -122.375, 240, 0, 0, 12000, false});
        // Every seventh row twice.
        const size_t count = rows.size();
        for (size_t k = 0; k < count; k += 7) rows.push_back(rows[k]);
        rows = ByTime(rows);

        // Hours 08 (gzip, holding a few rows of 09), 09 (tar of two gzip parts), 10 (plain),
        // given in the order 10, 08, 09.
        std::vector<StateRow> h8, h9a, h9b, h10;
        for (const StateRow &r : rows) {
            // The limit is 09:00:15, not 09:00:00, so the file of hour 08 also holds the rows of
            // 09:00:00 and 09:00:10.
            if (r.time < Hour(9) + 15) h8.push_back(r);
            else if (r.time < Hour(9.5)) h9a.push_back(r);
            else if (r.time < Hour(10)) h9b.push_back(r);
            else h10.push_back(r);
        }
        // The archive's hour ends a little early for some aircraft: those rows come with the next hour.
        std::vector<StateRow> late;
        // Moves the rows of a1b2c3 after 08:59:30 and before 09:00:00. Its rows from 09:00:00 on
        // stay in hour 08, so the next file brings rows older than some already read for the same
        // aircraft.
        std::erase_if(h8, [&](const StateRow &r) {
            const bool move = r.icao24 == "a1b2c3" && r.time > Hour(9) - 30 && r.time < Hour(9);
            if (move) late.push_back(r);
            return move;
        });
        // Appended without sorting again, so they stand at the end of the first part, behind rows
        // of up to half past nine.
        h9a.insert(h9a.end(), late.begin(), late.end());
        WriteBytes(in("states_2026-06-01-08.csv.gz"), Gzip(Csv(h8)));
        WriteBytes(in("states_2026-06-01-09.csv.tar"),
                   Tar({{"states_2026-06-01-09.csv.gz", Gzip(Csv(h9a))}, {"states_2026-06-01-09.part2.csv.gz", Gzip(Csv(h9b))}}));
        WriteBytes(in("states_2026-06-01-10.csv"), Csv(h10));
        // Has no line for a1b2c3, whose type and registration must therefore come from the flight
        // list. One model name holds doubled quotes and a comma, so splitting at every comma would
        // shift its type code.
        WriteBytes(in("aircraft.csv"),
                   "'icao24','registration','manufacturericao','model','typecode','operatoricao'\n"
                   "'a1b2c1','N101UA','BOEING','737-800','B738','UAL'\n"
                   "'a1b2c2','N202SW','AIRBUS','A320 \"neo\", 2019','A320','SWA'\n"
                   "'a1b2c4','N123AB','CESSNA','172','C172',''\n");
        // Both lines name the same callsign and aircraft but different types. The flight starts at
        // 08:59, inside the first line's 07:30 to 09:05, so E75L is right and B739 would mean the
        // time was ignored.
        WriteBytes(in("flights.csv"),
                   "callsign,number,icao24,registration,typecode,origin,destination,firstseen,lastseen,day\n"
                   "DAL303,,a1b2c3,N303DQ,E75L,KSEA,KOAK,2026-06-01 07:30:00+00:00,2026-06-01 09:05:00+00:00,2026-06-01\n"
                   "DAL303,,a1b2c3,N303DQ,B739,KOAK,KSEA,2026-06-01 13:30:00+00:00,2026-06-01 15:05:00+00:00,2026-06-01\n");
        WriteBytes(in("models.txt"), "; type  model\nB738 Aircraft/Airliners/Twinjet 200/twinjet200.acf\n");
        fs::create_directory(in("day"));
    }

    // The files are named out of time order on purpose, and extra options follow them. With no
    // field elevation given, the tool has to find one from the fixes.
    Outcome day(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"day", "KSFO", "--at", kAt, "-o", in("day").string(),
                                         in("states_2026-06-01-10.csv").string(), in("states_2026-06-01-08.csv.gz").string(),
                                         in("states_2026-06-01-09.csv.tar").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return vld(args);
    }

    std::vector<Expected> expected_;
    StateRow outlier_{};
};

TEST_F(DayTest, FindsEveryFlightOfTheAreaWithItsTimesPhaseAndType) {
    const Outcome run = day({"--aircraft-db", in("aircraft.csv").string(), "--flights", in("flights.csv").string(),
                             "--models", in("models.txt").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("1 outliers"), std::string::npos) << run.out;
    const fs::path file = in("day") / "KSFO_2026-06-01.vlday";
    ASSERT_TRUE(fs::exists(file)) << run.out;
    const std::string text = ReadBytes(file);
    EXPECT_EQ(text.substr(0, text.find('\n')), "volantra-day\t1");
    ASSERT_EQ(DayRecords(file, "date").size(), 1u);
    EXPECT_EQ(DayRecords(file, "date")[0][1], "2026-06-01");
    EXPECT_EQ(DayRecords(file, "source").size(), 3u);
    const auto airport = DayRecords(file, "airport");
    ASSERT_EQ(airport.size(), 1u);
    EXPECT_EQ(airport[0][1], "KSFO");
    EXPECT_NEAR(std::stod(airport[0][4]), 4.2, 0.01) << "the lowest fix on the ground: the circuit's touch-down";

    const auto flights = DayRecords(file, "flight");
    std::map<std::string, std::vector<std::string>> by_icao24;
    for (const auto &f : flights) {
        // The field count is checked before the fields are used by index below.
        ASSERT_EQ(f.size(), 15u);
        // emplace refuses a key it already holds, so a second flight of the same aircraft fails
        // here instead of replacing the first.
        EXPECT_TRUE(by_icao24.emplace(f[2], f).second) << "split: " << f[2];
    }
    ASSERT_EQ(by_icao24.size(), expected_.size()) << text;
    for (const Expected &e : expected_) {
        const std::string &id = e.flight.rows.front().icao24;
        SCOPED_TRACE(e.flight.track);
        // Counted first because the map's operator[] would add an empty record for a missing
        // aircraft, and reading its fields would run past the end.
        ASSERT_EQ(by_icao24.count(id), 1u) << text;
        const auto &f = by_icao24[id];
        EXPECT_EQ(f[3], e.flight.rows.front().callsign);
        EXPECT_EQ(f[13], e.phase);
        EXPECT_EQ(f[4], e.type);
        // Ten seconds is the spacing of the rows, so a flight may begin or end one row away from
        // the sampled time.
        EXPECT_NEAR(Seconds(f[7]), e.flight.start, 10.0);
        EXPECT_NEAR(Seconds(f[8]), e.flight.end, 10.0);
        EXPECT_TRUE(fs::exists(in("day") / f[1]));
        // The models file lists B738 alone; other types leave the field empty.
        EXPECT_EQ(f[14], e.type == "B738" ? "Aircraft/Airliners/Twinjet 200/twinjet200.acf" : "");
    }
    EXPECT_EQ(by_icao24["a1b2c1"][5], "UAL");
    EXPECT_EQ(by_icao24["a1b2c1"][6], "N101UA");
    EXPECT_EQ(by_icao24["a1b2c3"][6], "N303DQ") << "the flight list's flight of that time";
    EXPECT_EQ(by_icao24["a1b2c6"][5], "AAL") << "the operator of a flight number";
    // Lists the folder above the output: the inputs and the day folder, with no temporary file
    // left beside them.
    EXPECT_EQ(files(), (std::vector<std::string>{"aircraft.csv", "day", "flights.csv", "models.txt",
                                                 "states_2026-06-01-08.csv.gz", "states_2026-06-01-09.csv.tar",
                                                 "states_2026-06-01-10.csv"}));
}

TEST_F(DayTest, TracksPassThroughEveryFixAtTheReportedSpeed) {
    const Outcome run = day();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const fs::path file = in("day") / "KSFO_2026-06-01.vlday";
    std::map<std::string, std::vector<std::string>> by_icao24;
    for (const auto &f : DayRecords(file, "flight")) by_icao24[f[2]] = f;
    for (const Expected &e : expected_) {
        SCOPED_TRACE(e.flight.track);
        const auto &f = by_icao24[e.flight.rows.front().icao24];
        // An aircraft missing from the day gets an empty record from operator[] above, and this
        // stops the test before f[1] is read.
        ASSERT_FALSE(f.empty());
        const fs::path track = in("day") / f[1];
        // The header is copied out with memcpy because the bytes come as a string. That string is
        // a temporary and lives until the end of the memcpy statement, long enough for the copy.
        const FileHeader header = [&] {
            FileHeader h{};
            std::memcpy(&h, ReadBytes(track).data(), sizeof h);
            return h;
        }();
        EXPECT_EQ(header.file_version, 3);
        // Ten records a second is what the index arithmetic below rests on.
        EXPECT_EQ(header.recorded_fps, 10.0f);
        const TrackData data = ReadTrack(track);
        const auto &records = data.records;
        const double start = Seconds(f[7]);
        const std::vector<StateRow> &rows = e.flight.rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A fix 20 s after the start is record 200. Rounding rather than truncating keeps a
            // product such as 199.9999 from landing one record early.
            const long k = std::lround((rows[i].time - start) * 10.0);
            if (k < 0 || k >= static_cast<long>(records.size())) continue;  // a stop trimmed off its end
            const FrameRecord &r = records[static_cast<size_t>(k)];
            EXPECT_NEAR(r.elapsed_time, rows[i].time - start, 1e-3);
            EXPECT_LT(Distance(r.latitude, r.longitude, rows[i].latitude, rows[i].longitude), 0.1) << "fix " << i;
            if (!rows[i].on_ground && !std::isnan(rows[i].altitude) && i != 3) {
                // The records hold feet and the rows metres, so the record is converted before
                // comparing.
                EXPECT_NEAR(r.altitude / kFeetPerMetre, rows[i].altitude, 0.1) << "fix " << i;
            }
            // The last fix has no successor, and a pair with a missing speed at either end gives
            // no range to hold the track to.
            if (i + 1 == rows.size() || std::isnan(rows[i].velocity) || std::isnan(rows[i + 1].velocity)) continue;
            // Between two fixes, the speed flown stays near the speeds reported at both.
            const double low = std::min(rows[i].velocity, rows[i + 1].velocity), high = std::max(rows[i].velocity, rows[i + 1].velocity);
            const long next = std::lround((rows[i + 1].time - start) * 10.0);
            for (long j = k; j < next && j + 1 < static_cast<long>(records.size()); ++j) {
                const FrameRecord &a = records[static_cast<size_t>(j)], &b = records[static_cast<size_t>(j + 1)];
                // Neighbouring records are 0.1 s apart, so the distance between them divided by
                // 0.1 is the speed in m/s.
                const double speed = Distance(a.latitude, a.longitude, b.latitude, b.longitude) / 0.1;
                // With 230 m/s reported at both fixes, the speed must stay between 206.5 and
                // 253.5. The fixed 0.5 matters at rest, where 10 percent of zero would leave no
                // room at all.
                EXPECT_GE(speed, 0.9 * low - 0.5) << "record " << j;
                EXPECT_LE(speed, 1.1 * high + 0.5) << "record " << j;
            }
        }
    }
}

}  // namespace
}  // namespace vld_test

namespace vld_test {
namespace {

TEST_F(DayTest, InfoTellsTheBusiestQuarterHourAndTheMostAtOnce) {
    // Without the flight list a1b2c3 has no type, so it joins a1b2c5, a1b2c6 and a1b2c8 in the
    // four unknown ones expected below.
    ASSERT_EQ(day({"--aircraft-db", in("aircraft.csv").string()}).exit_code, 0);
    const std::string file = (in("day") / "KSFO_2026-06-01.vlday").string();
    const Outcome run = vld({"info", file});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The arrival starts at 08:00 and the departure at 08:01, which gives two flights in the first
    // quarter hour and the peak of two at the moment the second begins.
    for (const char *line : {"  airport KSFO at 37.618806, -122.375417, field elevation 4.2 m; date 2026-06-01\n",
                             "  7 flights: 2 arrival 2 departure 1 local 1 overflight 1 taxi\n",
                             "  types: unknown 4, A320 1, B738 1, C172 1\n",
                             "  busiest quarter hour: 08:00 to 08:15 UTC, 2 flights under way\n",
                             "  most aircraft at once: 2, at 08:01:00 UTC\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;

    // Deletes one track but leaves its record in the day file, so the file itself still reads well
    // and the error must come from looking for the tracks.
    fs::remove(in("day") / DayRecords(file, "flight")[0][1]);
    const Outcome missing = vld({"info", file});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("1 of its tracks are missing"), std::string::npos) << missing.err;
}

TEST_F(DayTest, PlotsTheDayAndAMoment) {
    ASSERT_EQ(day().exit_code, 0);
    const std::string file = (in("day") / "KSFO_2026-06-01.vlday").string();
    // The first round plots the whole day, the second a single moment; both write to the same
    // day.png.
    for (const std::vector<std::string> &extra : {std::vector<std::string>{}, {"--at-time", "08:02"}}) {
        std::vector<std::string> args = {"plot", file, "-o", in("day.png").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome run = vld(args);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        // A PNG starts with one non-text byte followed by these three letters, hence the offset of
        // 1.
        EXPECT_EQ(ReadBytes(in("day.png")).substr(1, 3), "PNG");
    }
    const Outcome svg = vld({"plot", file, "-o", in("day.svg").string(), "--at-time", "08:02"});
    ASSERT_EQ(svg.exit_code, 0) << svg.err;
    const std::string drawing = ReadBytes(in("day.svg"));
    EXPECT_NE(drawing.find("2 under way at 08:02 UTC"), std::string::npos);
    EXPECT_NE(drawing.find(">UAL101<"), std::string::npos) << "the callsigns of the aircraft under way";
    // The taxiing flight begins at 08:30, so its label must be absent at 08:02.
    EXPECT_EQ(drawing.find(">AAL404<"), std::string::npos) << "not yet under way";
    // A malformed option gives exit code 2, apart from the 1 that the tests expect for unusable
    // data.
    EXPECT_EQ(vld({"plot", file, "-o", in("day.png").string(), "--at-time", "8h"}).exit_code, 2);
}

// Day files of other producers: what a reader takes and refuses.
TEST_F(VldTest, DayFileReadersRefuseOtherFormatsAndSkipUnknownKinds) {
    const std::string airport = "airport\tKSFO\t37.6\t-122.4\t4\ndate\t2026-06-01\n";
    struct DayCase {
        const char *name;
        std::string text;
        const char *refusal;  // nullptr: read
    };
    // Each refused text is wrong in one respect, so its message can come from that check alone.
    // The first case must read through a comment and two unknown kinds of line.
    const DayCase cases[] = {
        {"a later kind of line", "volantra-day\t1\n" + airport + "# comment\nrunway\t28L\nfuture\n", nullptr},
        {"another format", "volantra-set\t1\n" + airport, "line 1: not a day file"},
        {"no airport", "volantra-day\t1\ndate\t2026-06-01\n", "no airport record"},
        {"a later version", "volantra-day\t2\n" + airport, "line 1: a day file of version 2"},
        {"a track outside the folder",
         "volantra-day\t1\n" + airport + "flight\t../x.vld\ta\t\t\t\t\t2026-06-01T08:00:00.0Z\t2026-06-01T08:01:00.0Z\t0\t0\t0\t0\ttaxi\t\n",
         "line 4: the track \"../x.vld\" is not a file name"},
        {"a short flight record", "volantra-day\t1\n" + airport + "flight\tx.vld\ta\n", "line 4: a flight record has 15 fields"},
        {"a bad time",
         "volantra-day\t1\n" + airport + "flight\tx.vld\ta\t\t\t\t\t08:00\t2026-06-01T08:01:00.0Z\t0\t0\t0\t0\ttaxi\t\n",
         "line 4: the time \"08:00\" is not yyyy-mm-ddThh:mm:ss.sZ"},
    };
    for (const DayCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(in("d.vlday"), c.text);
        const Outcome run = vld({"info", in("d.vlday").string()});
        if (c.refusal == nullptr) {
            EXPECT_EQ(run.exit_code, 0) << run.err;
            // Reading succeeds with no flight records at all; unknown lines must not be counted as
            // flights.
            EXPECT_NE(run.out.find("0 flights"), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace vld_test
