// A recording survives what ends or holds it unplanned: the simulator killed in the middle, a
// disk that fills up, a pause, a disabled plug-in, the user's aircraft moved elsewhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "file_test_support.h"
#include "recorder_scenario.h"

namespace {

using namespace recorder_scenario;

// Each test starts a recording, disturbs it, then judges the result from the .vld files left in
// the plug-in folder rather than from the recorder's own state. File sizes or record counts show
// how much was kept, and the times and latitudes inside the records show that nothing was skipped
// or mixed in. The simulator has to run before the disturbance, so that there are records to lose.
class RecorderFailures : public RecorderScenario {
protected:
    // Each time is compared with k * period, not with the record before, so small delays cannot
    // add up unseen. A sample may miss its due time by one frame of 1/60 second. An empty track
    // passes, so callers check the count themselves.
    void ExpectWholeRecordsOneAPeriod(const TrackData &track, double period) const {
        for (size_t k = 0; k < track.records.size(); ++k) {
            EXPECT_NEAR(track.records[k].elapsed_time, k * period, 1.0 / 60 + 1e-4) << "record " << k;
            EXPECT_NEAR(track.records[k].latitude, 37.6188, 0.01) << "record " << k;
        }
    }
};

TEST_F(RecorderFailures, KilledSimulatorLeavesAValidTrackOfEveryWholeRecordSampled) {
    // The child inherits root_, so both processes use the same folder; the parent starts no
    // simulator and only reads what the child left.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The simulator's process, killed two and a half seconds into the recording.
        StartBoth("[CONFIG]\nRecordRate = 10\n");
        sim().runSeconds(0.5);
        sim().runCommand("volantra/recorder/start");
        sim().flyTo(37.64, -122.35, 500.0, 10.0);
        sim().runSeconds(2.5);
        // SIGKILL cannot be caught: no destructor or TearDown runs, so the folder stays for the
        // parent and buffers still held in the process are lost.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 1u);
    const TrackData track = ReadRecording(names[0]);
    EXPECT_EQ(track.header.file_version, 3);
    // 150 frames of recording: samples at 0, 0.1, ... 2.4 seconds.
    EXPECT_EQ(track.records.size(), 25u);
    EXPECT_EQ(fs::file_size(root_.pluginFolder() / names[0]), 280u + 25u * 144u) << "no piece of a record";
    ExpectWholeRecordsOneAPeriod(track, 0.1);
}

TEST_F(RecorderFailures, FullDiskCutsTheTornRecordOffStopsAndSaysSoInBothLogs) {
    // The recorder's own log is off by default; the failure reaches it and Log.txt all the same.
    StartBoth("[CONFIG]\nRecordRate = 20\n");
    ASSERT_TRUE(PickRecorder("Start Recording"));
    sim().runSeconds(0.5);
    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 1u);
    // With 10 records written this is 1720 bytes: the limit becomes 2202, and the file must end at
    // 2152, after record 13.
    const uintmax_t written = FileSize(names[0]);
    {
        // Room for three more records and a piece of the fourth.
        file_test_support::FileSizeLimit limit(written + 3 * 144 + 50);
        sim().runSeconds(1.0);
    }
    EXPECT_EQ(RecorderMenu().at(0), "Start Recording") << "the recording stopped";
    const size_t records = (written - 280) / 144 + 3;
    EXPECT_EQ(FileSize(names[0]), 280 + records * 144) << "no piece of the fourth record";
    // One string spans two log lines, so the search also demands that they follow each other
    // directly.
    const std::string failure = "Recording stopped: cannot write " + names[0] +
                                " (File too large); it ends at its last whole record (" + std::to_string(records) +
                                " records)\nRecording stopped :: 1 tracks\n";
    EXPECT_NE(RecorderLog().find(failure), std::string::npos) << RecorderLog();
    EXPECT_NE(SimulatorLog().find(failure), std::string::npos) << SimulatorLog();
    const TrackData track = ReadRecording(names[0]);
    EXPECT_EQ(track.records.size(), records);
    ExpectWholeRecordsOneAPeriod(track, 0.05);

    sim().runSeconds(1.0);
    EXPECT_EQ(FileSize(names[0]), 280 + records * 144) << "nothing written after the stop";
}

TEST_F(RecorderFailures, PausedSimulatorAddsNeitherRecordsNorTime) {
    StartBoth("");
    ASSERT_TRUE(PickRecorder("Start Recording"));
    sim().runSeconds(1.0);
    sim().setDataref("sim/time/paused", 1);
    sim().runSeconds(3.0);
    sim().setDataref("sim/time/paused", 0);
    sim().runSeconds(1.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));
    const TrackData track = ReadRecording(Recordings(".vld").at(0));
    // Ten records from each running second; counting the pause would give about 50. Record 10 must
    // be stamped near 1.0 second, not 4.0.
    EXPECT_EQ(track.records.size(), 20u);
    ExpectWholeRecordsOneAPeriod(track, 0.1);
}

TEST_F(RecorderFailures, DisablingThePlugInEndsTheRecordingAndKeepsIt) {
    StartBoth("");
    ASSERT_TRUE(sim().runCommand("volantra/recorder/toggle"));
    sim().runSeconds(1.0);
    // No stop command comes first: ending the simulator has to close the recording.
    sim().stop();
    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 1u);
    const TrackData track = ReadRecording(names[0]);
    EXPECT_NEAR(static_cast<double>(track.records.size()), 10.0, 1.0);
    ExpectWholeRecordsOneAPeriod(track, 0.1);
}

TEST_F(RecorderFailures, TheUsersAircraftMovedElsewhereGoesOnInATrackOfItsOwn) {
    StartBoth("");
    ASSERT_TRUE(PickRecorder("Start Recording"));
    sim().runSeconds(2.0);
    sim().setUserPosition(51.47, -0.45, 25.0, 270.0);  // another airport, another continent
    sim().runSeconds(2.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 2u);
    // Dropping the four characters of ".vld" turns "a.vld" into "a_2.vld".
    EXPECT_EQ(names[1], names[0].substr(0, names[0].size() - 4) + "_2.vld");
    const double latitudes[] = {37.6188, 51.47};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const TrackData track = ReadRecording(names[i]);
        EXPECT_NEAR(static_cast<double>(track.records.size()), 20.0, 1.0);
        // Checking every record proves that neither track holds a sample from the other place.
        for (const FrameRecord &r : track.records) EXPECT_NEAR(r.latitude, latitudes[i], 0.01);
    }
}

}  // namespace
