// The recorder records day traffic as it records any traffic, from the TCAS arrays: a track for
// each flight shown, on that flight's path.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "generated_day.h"
#include "recorder_scenario.h"

namespace {

using namespace recorder_scenario;

// Each test run loads a generated day into the plug-in, lets the recorder capture its traffic for
// ten seconds, then reads the recorded files back. Tracks are matched to flights by geometry:
// OffPath measures how far a record lies from a flight's line, and the flight nearest to a track's
// first record must stay near for the rest.
class DayTrafficRecording : public RecorderScenario {};

// Metres from the record's position to the flight's straight path.
double OffPath(const generated_day::GeneratedFlight &f, const FrameRecord &r) {
    const double scale = std::cos(f.latitude * generated_day::kRadiansPerDegree);
    const double dn = f.north_speed, de = f.east_speed * scale;
    const double pn = r.latitude - f.latitude, pe = (r.longitude - f.longitude) * scale;
    // Time along the path to the point nearest the record. It isn't clamped, so the line runs on
    // past both ends. With dn 3, de 4, pn 3 and pe 0 it is 9/25 = 0.36, leaving (1.92, -1.44), 2.4
    // degrees off.
    const double along = (pn * dn + pe * de) / (dn * dn + de * de);
    return std::hypot(pn - along * dn, pe - along * de) * 111132.954;
}

TEST_F(DayTrafficRecording, EachFlightShownIsRecordedOnItsPath) {
    const auto flights = generated_day::GenerateFlights(3, 10 * 3600.0, 5.0, 120.0);
    generated_day::WriteDay(root_.pluginFolder(), "KSFO_2026-06-01.vlday", flights);
    StartBoth("[CONFIG]\nRecordRate = 10\n", 20);
    // By 10:00:20 all three flights, started five seconds apart, are under way, and their two
    // minutes outlast the recording.
    sim().setDataref("sim/time/zulu_time_sec", 10 * 3600.0 + 20.0);
    ASSERT_TRUE(Pick("Load Day File"));
    const auto list = WidgetIn("Load Day File", -1);
    ASSERT_NE(list.id, nullptr);
    sim().click(list.left + 30, list.top - 6);
    ASSERT_TRUE(sim().clickCaption(" OK"));
    sim().runSeconds(1.0);
    ASSERT_TRUE(PickRecorder("Record Traffic Too"));
    ASSERT_TRUE(PickRecorder("Start Recording"));
    sim().runSeconds(10.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 4u) << "the user's track and one a flight";
    std::set<size_t> recorded;
    for (size_t n = 1; n < names.size(); ++n) {
        SCOPED_TRACE(names[n]);
        const TrackData track = ReadRecording(names[n]);
        // Ten seconds at RecordRate 10 give about 100 records; the check also guards records[0]
        // below.
        ASSERT_GT(track.records.size(), 90u);
        size_t flight = 0;
        for (size_t f = 1; f < flights.size(); ++f)
            if (OffPath(flights[f], track.records[0]) < OffPath(flights[flight], track.records[0])) flight = f;
        for (const FrameRecord &r : track.records) ASSERT_LT(OffPath(flights[flight], r), 2.0);
        recorded.insert(flight);
    }
    // Two tracks on the same flight would leave fewer than three entries.
    EXPECT_EQ(recorded.size(), 3u) << "every flight, each once";
}

}  // namespace
