// vld day's cutting of one aircraft's stream into flights, case by case, and its handling of
// damaged and truncated archive parts.
#include <gtest/gtest.h>

#include "state_vector_fixture.h"

namespace vld_test {
namespace {

// A stretch of a stream: rows every 10 s heading north at a speed.
struct Leg {
    // A row falls at the leg's start and every 10 s before its end, so 300 s give 30 rows, the
    // last at 290 s.
    double seconds;
    double speed;  // m/s
    bool ground;
    double altitude;       // metres
    std::string callsign;  // "" keeps the one before
    bool rows = true;      // false: a gap
};

// Time, distance flown and callsign carry over from leg to leg. A leg without rows still advances
// the clock, and the next leg goes on from where the aircraft had got to.
std::vector<StateRow> Stream(const std::string &icao24, double start, const std::vector<Leg> &legs) {
    std::vector<StateRow> rows;
    double time = start, north = 0;
    std::string callsign;
    for (const Leg &leg : legs) {
        if (!leg.callsign.empty()) callsign = leg.callsign;
        // The row takes the position before the step is added, so the first row lies at latitude
        // 37.50 exactly. Dividing by 111195 turns metres north into degrees of latitude.
        for (double t = 0; t < leg.seconds; t += 10, time += 10, north += leg.speed * 10)
            if (leg.rows)
                rows.push_back({time, icao24, callsign, 37.50 + north / 111195.0, -122.30, leg.speed, 0, 0,
                                leg.ground ? 0.0 : leg.altitude, leg.ground});
    }
    return rows;
}

const double kStart = kDayStart + 8 * 3600;
// kStop and kParked differ only in length. At 60 s the halt belongs to the taxi in; at 600 s it
// ends the flight.
const Leg kApproach{300, 70, false, 500, "UAL1"}, kTaxi{60, 8, true, 0, ""}, kStop{60, 0, true, 0, ""};
const Leg kParked{600, 0, true, 0, ""}, kDeparture{300, 80, false, 500, ""}, kCruise{200, 100, false, 3000, "UAL1"};

// Empty phases mean that the run must find no flight and fail, not that the phases go unchecked.
struct SplitCase {
    const char *name;
    std::vector<StateRow> rows;
    std::vector<std::string> phases;  // of the flights found, in time order
};

// Takes the rows by value, so the change touches a copy. The index counts rows, not seconds: row
// 10 of two cruises is 100 s into the first.
std::vector<StateRow> WithRow(std::vector<StateRow> rows, size_t at, void (*change)(StateRow &)) {
    change(rows[at]);
    return rows;
}

// The runs set no --max-gap, so the gap cases lean on its default. A 400 s gap after a cruise
// leaves 410 s between rows and must split; a 200 s gap leaves 210 s and must not. The shifted
// fixes jump some 26 km and 33 km, far more than the 1 km an aircraft at 100 m/s covers between
// rows.
std::vector<SplitCase> Cases() {
    return {
        {"a stop on the way in stays with the arrival; parking ends it", Stream("a00001", kStart, {kApproach, kTaxi, kStop, kTaxi, kParked}), {"arrival"}},
        {"parked between an arrival and a departure", Stream("a00001", kStart, {kApproach, kTaxi, kParked, kTaxi, kDeparture}), {"arrival", "departure"}},
        {"a gap longer than --max-gap", Stream("a00001", kStart, {kCruise, {400, 0, false, 3000, "", false}, kCruise}), {"overflight", "overflight"}},
        {"a gap shorter than --max-gap", Stream("a00001", kStart, {kCruise, {200, 0, false, 3000, "", false}, kCruise}), {"overflight"}},
        {"a new callsign", Stream("a00001", kStart, {kCruise, {200, 100, false, 3000, "DAL2"}}), {"overflight", "overflight"}},
        {"one garbled callsign", WithRow(Stream("a00001", kStart, {kCruise, kCruise}), 10, [](StateRow &r) { r.callsign = "UAI1"; }), {"overflight"}},
        {"a flipped flag while taxiing is no landing: the long stop stays",
         WithRow(Stream("a00001", kStart, {{100, 8, true, 0, "SWA3"}, {180, 0, true, 0, ""}, {100, 8, true, 0, ""}}), 3,
                 [](StateRow &r) { r.on_ground = false; }),
         {"taxi"}},
        {"a fix far off its track", WithRow(Stream("a00001", kStart, {kCruise, kCruise}), 12, [](StateRow &r) { r.longitude += 0.3; }), {"overflight"}},
        {"the first fix far off", WithRow(Stream("a00001", kStart, {kCruise}), 0, [](StateRow &r) { r.latitude -= 0.3; }), {"overflight"}},
        {"a vehicle", Stream("a00001", kStart, {{600, 8, true, 0, ""}}), {}},
        {"an aircraft standing", Stream("a00001", kStart, {{600, 0, true, 0, "UAL9"}}), {}},
        {"taxiing under a flight number", Stream("a00001", kStart, {{300, 8, true, 0, "UAL9"}}), {"taxi"}},
    };
}

class DaySplitTest : public VldTest {};

TEST_F(DaySplitTest, CutsStreamsIntoFlights) {
    for (const SplitCase &c : Cases()) {
        SCOPED_TRACE(c.name);
        const fs::path out = in(std::string("out-") + std::to_string(&c - &Cases()[0]));
        // Each case starts from an empty folder, so a day file of the case before can neither be
        // read as this one's result nor spoil the emptiness check.
        fs::remove_all(in("out"));
        fs::create_directory(in("out"));
        WriteBytes(in("states.csv"), Csv(c.rows));
        // The field elevation is given as 0 to match Stream, which puts ground rows at altitude 0.
        const Outcome run = vld({"day", "KSFO", "--at", "37.62,-122.30", "--field-elevation", "0", "-o",
                                 in("out").string(), in("states.csv").string()});
        if (c.phases.empty()) {
            EXPECT_EQ(run.exit_code, 1) << run.out;
            EXPECT_NE(run.err.find("no flight"), std::string::npos) << run.err;
            EXPECT_TRUE(fs::is_empty(in("out")));
            continue;
        }
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the EXPECTs let
        // the loop go on.
        ASSERT_EQ(run.exit_code, 0) << run.err;
        std::vector<std::string> phases;
        // Field 0 is the record's kind, which puts the phase at 13.
        for (const auto &f : DayRecords(in("out") / "KSFO_2026-06-01.vlday", "flight")) phases.push_back(f[13]);
        EXPECT_EQ(phases, c.phases) << run.out;
    }
}

TEST_F(DaySplitTest, ParkingEndsTheArrivalWhereItStopped) {
    // The rows run as approach from 08:00:00, taxi from 08:05:00, parked from 08:06:00 to
    // 08:15:50, then taxi again from 08:16:00. The arrival must end at the first parked row and
    // the departure start at the last one, with the time between in neither.
    const std::vector<StateRow> rows = Stream("a00001", kStart, {kApproach, kTaxi, kParked, kTaxi, kDeparture});
    WriteBytes(in("states.csv"), Csv(rows));
    fs::create_directory(in("out"));
    const Outcome run = vld({"day", "KSFO", "--at", "37.62,-122.30", "--field-elevation", "0", "-o", in("out").string(),
                             in("states.csv").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto flights = DayRecords(in("out") / "KSFO_2026-06-01.vlday", "flight");
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0][8], "2026-06-01T08:06:00.0Z") << "the arrival ends as it stops";
    EXPECT_EQ(flights[1][7], "2026-06-01T08:15:50.0Z") << "the departure starts from its last row at rest";
}

// Hour 08 as a tar of two parts: flight A ends within the first; flight B goes on into the
// second, which is cut off.
class DamagedPartTest : public VldTest {
protected:
    // Flight A has rows from 08:00:00 to 08:03:10, flight B from 08:10:00 to 08:16:30. The cut at
    // 700 s leaves B's first ten rows in the first part and its other thirty in the second, so B
    // is under way when the damage comes.
    void SetUp() override {
        const std::vector<StateRow> a = Stream("a0000a", kStart, {kCruise}), b = Stream("a0000b", kStart + 600, {kCruise, kCruise});
        std::vector<StateRow> first, second;
        for (const StateRow &r : ByTime([&] { auto all = a; all.insert(all.end(), b.begin(), b.end()); return all; }()))
            (r.time < kStart + 700 ? first : second).push_back(r);
        first_ = Gzip(Csv(first));
        second_ = Gzip(Csv(second));
        fs::create_directory(in("out"));
    }
    // The first part is stored whole in each run; just the second varies. The archive overwrites
    // the one before.
    Outcome day(const std::string &second_part) const {
        WriteBytes(in("states.csv.tar"), Tar({{"part1.csv.gz", first_}, {"part2.csv.gz", second_part}}));
        return vld({"day", "KSFO", "--at", "37.62,-122.30", "-o", in("out").string(), in("states.csv.tar").string()});
    }
    std::string first_, second_;
};

TEST_F(DamagedPartTest, KeepsOnlyTheFlightsCompletedBeforeTheDamage) {
    struct Damage {
        const char *name;
        std::string bytes;
        const char *message;
    };
    std::string corrupt = second_;
    // Inverting 20 bytes from offset 40 leaves the gzip signature at the front intact, so the part
    // still opens as gzip and the damage shows up further in.
    for (size_t k = 40; k < 60; ++k) corrupt[k] = static_cast<char>(~corrupt[k]);
    const Damage damages[] = {
        {"truncated", second_.substr(0, second_.size() / 2), "states.csv.tar:part2.csv.gz: line "},
        {"corrupt", corrupt, "states.csv.tar:part2.csv.gz: line "},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.name);
        fs::remove_all(in("out"));
        fs::create_directory(in("out"));
        const Outcome run = day(d.bytes);
        // Damage gives exit code 1 although a day file is written, so the test checks the failure
        // and the flight that was kept.
        EXPECT_EQ(run.exit_code, 1) << run.err;
        EXPECT_NE(run.err.find(d.message), std::string::npos) << run.err;
        const auto flights = DayRecords(in("out") / "KSFO_2026-06-01.vlday", "flight");
        ASSERT_EQ(flights.size(), 1u) << run.err;
        EXPECT_EQ(flights[0][2], "a0000a");
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(in("out"))) names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted before they are compared
        // with the list, which has the day file first.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"KSFO_2026-06-01.vlday", flights[0][1]})) << "nothing half-written";
    }
}

TEST_F(DamagedPartTest, ReadsBothPartsWhole) {
    const Outcome run = day(second_);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // B's rows at 690 s and 700 s lie in different parts. Two flights rather than three show that
    // it was joined across them.
    EXPECT_EQ(DayRecords(in("out") / "KSFO_2026-06-01.vlday", "flight").size(), 2u);
}

TEST_F(DamagedPartTest, RefusesInputThatIsNoStateVectorTable) {
    struct Refusal {
        const char *name;
        std::string bytes;
        const char *message;
    };
    // A tar header takes 512 bytes, so the cut at 700 falls inside the data of the first member
    // rather than in its header.
    const Refusal refusals[] = {
        {"states.csv", "time,lat,lon\n1,2,3\n", "states.csv: line 1: the header names no time, icao24, lat and lon"},
        {"states.csv.tar", std::string(2048, 'x'), "states.csv.tar: byte 0: not a tar archive"},
        {"states.csv.tar", Tar({{"part1.csv.gz", first_}}).substr(0, 700), "the archive ends within this member"},
    };
    for (const Refusal &r : refusals) {
        // Traced by message because two of the refusals share a file name.
        SCOPED_TRACE(r.message);
        WriteBytes(in(r.name), r.bytes);
        const Outcome run = vld({"day", "KSFO", "--at", "37.62,-122.30", "-o", in("out").string(), in(r.name).string()});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        // The folder is not emptied between refusals, so whatever an earlier one left behind would
        // also fail here.
        EXPECT_TRUE(fs::is_empty(in("out")));
        fs::remove(in(r.name));
    }
}

}  // namespace
}  // namespace vld_test
