// Day traffic played by the built module on the stand-in: which flights fly, where, and how
// they follow the simulator's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "day_scenario.h"

namespace {

using namespace day_scenario;

// 30 flights of four minutes, one every ten seconds from 08:00: up to 25 active at once.
std::vector<GeneratedFlight> BusyQuarterHour() { return GenerateFlights(30, 8 * 3600.0, 10.0, 240.0); }

// Tests set the clock, let frames run and compare the aircraft with flights_, the flights expected
// of the running day. A test that calls Start itself instead of StartWithDay has to write the day
// file and fill flights_ first, or the comparison has nothing to go by.
class DayTrafficScenario : public DayScenario {
protected:
    // Every shown aircraft flies an active flight within half a metre of where it was at the
    // time of day, no flight twice, as many as there are aircraft for, and no flight left out is
    // nearer than a shown one by the margin an aircraft keeps its flight with.
    void ExpectNearestActiveFlightsShown(bool fresh) {
        const double t = TimeOfDay();
        const std::vector<size_t> active = ActiveFlights(t);
        const auto shown = FlightsShown(t);
        // With 25 active flights 19 aircraft are expected, with 4 active 4, and with none 0, in
        // which case the distance check below passes too. A failed ASSERT leaves this helper but
        // not the test that called it.
        ASSERT_EQ(AircraftShown(), static_cast<int>(std::min<size_t>(active.size(), 19))) << "at " << t;
        std::set<size_t> on_aircraft;
        for (size_t n = 0; n < shown.size(); ++n) {
            ASSERT_TRUE(shown[n].has_value()) << "aircraft " << n + 1 << " at no flight's place at " << t;
            EXPECT_TRUE(on_aircraft.insert(*shown[n]).second) << "flight " << *shown[n] << " twice";
        }
        double farthest_shown = 0.0, nearest_left_out = 1e12;
        for (const size_t f : active) {
            const double d = FromUser(flights_[f], t);
            // Right after a start the order by distance is strict. Later a shown flight may be
            // somewhat farther than one left out: at 10000 it counts as 8500, so a left-out flight
            // at 8600 passes and one at 8400 fails.
            if (on_aircraft.count(f)) farthest_shown = std::max(farthest_shown, fresh ? d : d * 0.9 - 500.0);
            else nearest_left_out = std::min(nearest_left_out, d);
        }
        EXPECT_LE(farthest_shown, nearest_left_out) << "at " << t;
    }
};

TEST_F(DayTrafficScenario, AtAnyTimeTheNearestActiveFlightsFlyWhereTheyWereThen) {
    // Thirty seconds in, about four flights are active, fewer than there are aircraft; later steps
    // reach more than 19, so both sides of the minimum are tried.
    StartWithDay(BusyQuarterHour(), 8 * 3600.0 + 30.0);
    ExpectNearestActiveFlightsShown(true);
    // Through the quarter hour, a few seconds at a time: flights begin, end and move past
    // one another.
    for (int step = 0; step < 44; ++step) {
        sim().runSeconds(12.5);
        SCOPED_TRACE(step);
        ExpectNearestActiveFlightsShown(false);
    }
    // The 44 steps add 550 seconds and end near 08:09:40. The last flight starts at 08:04:50 and
    // ends at 08:08:50, so the final steps already run with no flight active.
    EXPECT_EQ(AircraftShown(), 0) << "every flight of the day has ended";
}

TEST_F(DayTrafficScenario, AFlightStartsAndEndsAtItsTimesWithinOneFrame) {
    const std::vector<GeneratedFlight> one = GenerateFlights(1, 10 * 3600.0, 10.0, 60.0);
    StartWithDay(one, one[0].start - 0.5);
    // Steps frame by frame and returns the time of day at the first frame with the wanted count,
    // at once if it already holds. The cap of 10000 frames is about 166 seconds, longer than the
    // flight; running into it returns a time that fails the upper bound checked afterwards.
    const auto frames_until = [this](int shown) {
        int frames = 0;
        while (AircraftShown() != shown && frames < 10000) {
            sim().runFrames(1);
            ++frames;
        }
        return TimeOfDay();
    };
    const double frame = 1.0 / 60.0;
    const double began = frames_until(1);
    EXPECT_GE(began, one[0].start);
    EXPECT_LT(began, one[0].start + frame + 0.01);
    const double ended = frames_until(0);
    // Strictly greater, where the start check allows equality: a frame exactly at the end time
    // still shows the flight.
    EXPECT_GT(ended, one[0].start + one[0].duration);
    EXPECT_LT(ended, one[0].start + one[0].duration + frame + 0.01);
}

TEST_F(DayTrafficScenario, AJumpOfTheTimeOfDayPlacesEveryAircraftAtTheNewTimeOnTheNextFrame) {
    // The same quarter hour at 08:00 and at 09:00.
    std::vector<GeneratedFlight> flights = BusyQuarterHour();
    for (GeneratedFlight later : GenerateFlights(30, 9 * 3600.0, 10.0, 240.0)) {
        // The later flights get track names of their own, and the added elevation sets them apart
        // from the 08:00 flights on the same paths. Without it an aircraft left standing at its
        // 08:00 place could pass for the flight an hour later.
        later.track = "late_" + later.track;
        later.elevation += 2000.0;
        flights.push_back(later);
    }
    StartWithDay(flights, 8 * 3600.0 + 200.0);
    ASSERT_EQ(AircraftShown(), 19);
    // From 08:03:20 the first jump lands at 09:03:20, among the later flights, and the second near
    // 08:01:40, where about 11 flights are active and some aircraft have to go.
    for (const double jump : {3600.0, -3600.0 - 100.0}) {
        SCOPED_TRACE(jump);
        sim().setDataref("sim/time/zulu_time_sec", TimeOfDay() + jump);
        sim().runFrames(1);
        ExpectNearestActiveFlightsShown(false);
    }
}

TEST_F(DayTrafficScenario, PauseStopsTheTrafficAndTheSimulationRateSpeedsItUp) {
    const std::vector<GeneratedFlight> one = GenerateFlights(1, 10 * 3600.0, 10.0, 200.0);
    StartWithDay(one, one[0].start + 20.0);
    const auto moved_in_a_second = [this] {
        const LocalPosition from = Aircraft(1);
        sim().runSeconds(1.0);
        return Between(from, Aircraft(1));
    };
    const double speed = moved_in_a_second();
    ASSERT_GT(speed, 10.0);
    sim().setDataref("sim/time/paused", 1);
    EXPECT_EQ(moved_in_a_second(), 0.0);
    sim().setDataref("sim/time/paused", 0);
    sim().setDataref("sim/time/sim_speed", 4);
    // One frame passes first, so the second measured next lies wholly under the new rate.
    sim().runFrames(1);
    EXPECT_NEAR(moved_in_a_second(), 4.0 * speed, 0.01 * speed);
    ExpectNearestActiveFlightsShown(true);
}

TEST_F(DayTrafficScenario, AFlightOverMidnightFliesOnIntoTheNextDay) {
    const std::vector<GeneratedFlight> late = GenerateFlights(1, 86400.0 - 60.0, 10.0, 120.0);
    StartWithDay(late, 86400.0 - 30.0);
    ExpectNearestActiveFlightsShown(true);
    sim().runSeconds(45.0);
    // The flight runs from 23:59:00 to 00:01:00. Starting at 23:59:30, 45 seconds lead to about
    // 00:00:15, where the time of day is smaller than the flight's start.
    EXPECT_LT(TimeOfDay(), 60.0) << "past midnight";
    EXPECT_EQ(AircraftShown(), 1);
    ExpectNearestActiveFlightsShown(true);
}

TEST_F(DayTrafficScenario, AfterTheLocalOriginMovesEveryAircraftStandsWhereItsFlightIs) {
    StartWithDay(BusyQuarterHour(), 8 * 3600.0 + 200.0);
    const double origin = sim().dataref("sim/flightmodel/position/lat_ref");
    sim().setOriginShift(1000.0);
    sim().setUserPosition(37.66, -122.33, 300.0, 0.0);
    sim().runFrames(1);
    // Local coordinates count from this origin. If it had stayed put, aircraft that were never
    // placed anew would pass the check below.
    ASSERT_NE(sim().dataref("sim/flightmodel/position/lat_ref"), origin) << "the origin moved";
    sim().runFrames(1);
    ExpectNearestActiveFlightsShown(false);
}

TEST_F(DayTrafficScenario, WhileADayRunsAPlayingSlotMovesNoAircraftAndAfterItsAircraftPlaysOn) {
    const std::vector<GeneratedFlight> flights = BusyQuarterHour();
    WriteDay(root_.pluginFolder(), kDayName, flights);
    flights_ = flights;
    // Ticks and the extrapolation pass, which comes after the day's frame, both at work.
    Start(12100, "[CONFIG]\nExtrapolation = 1\nFrameRate = 10\n");
    SetTimeOfDay(8 * 3600.0 + 200.0);
    ASSERT_TRUE(Pick("Run"));
    sim().runFrames(2);
    LoadFirst(kLoadFileButton, "Load Volantra File");
    Click(kForwardButton);
    sim().runSeconds(1.0);
    LoadDay(kDayName);
    for (int second = 0; second < 3; ++second) {
        sim().runSeconds(1.0);
        // A slot that still moved its aircraft would take it away from every flight's place, which
        // FlightsShown reports as no flight.
        ExpectNearestActiveFlightsShown(false);
    }
    ASSERT_TRUE(Pick("Stop Day Traffic"));
    // The frame after the stop takes in the change from the flight's place to the slot's track, so
    // the distance measured below is the slot's own playing.
    sim().runFrames(1);
    const LocalPosition stopped = Aircraft(1);
    sim().runSeconds(1.0);
    EXPECT_GT(Between(stopped, Aircraft(1)), 1.0) << "slot 1 plays its aircraft again";
}

TEST_F(DayTrafficScenario, StoppedTheAircraftGoAndTheSlotsHaveThemAgain) {
    StartWithDay(BusyQuarterHour(), 8 * 3600.0 + 200.0);
    ASSERT_EQ(AircraftShown(), 19);
    EXPECT_TRUE(Logged("Day Traffic Started :: KSFO_2026-06-01.vlday, 30 of 30 flights"));
    ASSERT_TRUE(Pick("Stop Day Traffic"));
    sim().runFrames(1);
    // Unlike a running day with no active flight, which shows no aircraft, a stopped day gives all
    // 19 back. No slot has a track here, so they must then stand exactly still.
    EXPECT_EQ(AircraftShown(), 19) << "every aircraft back for the slots";
    EXPECT_TRUE(Logged("Day Traffic Stopped :: KSFO_2026-06-01.vlday"));
    const LocalPosition still = Aircraft(1);
    sim().runSeconds(1.0);
    EXPECT_EQ(Between(still, Aircraft(1)), 0.0) << "nothing moves them";
}

TEST_F(DayTrafficScenario, ARefusedDayFileIsToldAndLoggedAndLeavesTheDayRunningAsItWas) {
    const std::string head = "volantra-day\t1\nairport\tKSFO\t37.6\t-122.3\t4\ndate\t2026-06-01\n";
    const struct {
        const char *why, *text, *box, *log;
    } cases[] = {
        {"unknown version", "volantra-day\t7\n", "Unsupported Day File Version", "Unsupported Day File Version at line 1"},
        {"not a day file", "KSFO\t1\n", "Not a Day File", "Not a Day File at line 1"},
        {"a track outside the plug-in folder", "flight\t../../../Log.txt\ta\tb\tc\td\te\t2026-06-01T08:00:00.0Z"
                                                "\t2026-06-01T08:01:00.0Z\t37\t-122\t37\t-122\tarrival\t\n",
         "Day File Damaged", "Day File Damaged at line 4"},
    };
    StartWithDay(BusyQuarterHour(), 8 * 3600.0 + 200.0);
    ASSERT_EQ(AircraftShown(), 19);
    // With its file gone, the running day can't carry on after a refusal by reading it again.
    fs::remove(root_.pluginFolder() / kDayName);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path refused = root_.pluginFolder() / "KSFO_2026-06-02.vlday";
        std::ofstream(refused, std::ios::binary) << (std::string(c.why).rfind("a track", 0) == 0 ? head : "") << c.text;
        LoadDay(refused.filename().string());
        const auto widgets = sim().widgetList();
        EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(),
                                [&c](const auto &w) { return w.visible && w.descriptor == c.box; }))
            << "a message box saying " << c.box;
        EXPECT_TRUE(Logged(std::string(c.log) + " :: " + refused.string())) << Log();
        ASSERT_TRUE(sim().clickCaption(" OK"));
        sim().runFrames(1);
        ExpectNearestActiveFlightsShown(false);
    }
}

TEST_F(DayTrafficScenario, WithAutoLoadDayTheNearestAirportsNewestDayRunsUntilAnotherAirportTakesOver) {
    std::ofstream(root_.path() + "airports.csv") << "identifier,name,latitude,longitude,elevation\n"
                                                    "KSFO,San Francisco Intl,37.618806,-122.375417,4\n"
                                                    "KOAK,Metropolitan Oakland Intl,37.721278,-122.220722,3\n";
    const std::vector<GeneratedFlight> day = BusyQuarterHour();
    WriteDay(root_.pluginFolder(), "KSFO_2026-05-31.vlday", day);
    WriteDay(root_.pluginFolder(), "KOAK_2026-06-01.vlday", day);
    WriteDay(root_.pluginFolder(), "KSFO_2026-06-01.vlday", day);
    // All three files hold the same flights, so this one list serves whichever day runs; the log
    // tells which it is.
    flights_ = day;
    Start(12100, "[CONFIG]\nAutoLoadDay = 1\nFindAirportUpdateSeconds = 1\n[DEBUG]\nLogFile = 1\n");
    SetTimeOfDay(8 * 3600.0 + 200.0);
    // Longer than two of the one-second airport updates set above.
    sim().runSeconds(2.5);
    EXPECT_TRUE(Logged("Day Traffic Started :: KSFO_2026-06-01.vlday, 30 of 30 flights")) << Log();
    EXPECT_TRUE(Logged("Auto Load Day For KSFO"));
    ExpectNearestActiveFlightsShown(false);

    // KOAK's own position from airports.csv, which makes it the nearest airport.
    sim().setUserPosition(37.721278, -122.220722, 3.0, 0.0);
    sim().runSeconds(2.0);
    EXPECT_TRUE(Logged("Day Traffic Stopped :: KSFO_2026-06-01.vlday"));
    EXPECT_TRUE(Logged("Day Traffic Started :: KOAK_2026-06-01.vlday, 30 of 30 flights"));

    // Far from both listed airports, so the running day has to stop with none to follow it.
    sim().setUserPosition(35.553333, 139.781111, 6.0, 0.0);
    sim().runSeconds(2.0);
    EXPECT_TRUE(Logged("Day Traffic Stopped :: KOAK_2026-06-01.vlday")) << "none in range";
    // The text searched for is the end of a "Day Traffic Started" line, so merely naming the older
    // file elsewhere in the log doesn't count.
    EXPECT_EQ(Log().find("KSFO_2026-05-31.vlday, 30"), std::string::npos) << "the older day never ran";
}

}  // namespace
