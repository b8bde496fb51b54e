// Moving the user aircraft: straight lines over a time and along track data files.
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <cstring>

#include "driver/simulator.h"
#include "driver/track_file.h"
#include "driver_test_root.h"

namespace xpsim {
namespace {

using testing::TestRoot;

// Moves the user aircraft and checks where it is after a number of simulated seconds, on straight
// lines and along track files built byte by byte. Record values go through trackFile into a file
// under the test's root, the simulator reads that file back, and runSeconds advances the motion. A
// motion ends when its time is up or when a position is set directly, and the aircraft then stays
// where it was put. The TrackPath tests call the reader alone, without a simulator.
struct Record {
    double latitude = 0, longitude = 0, altitudeFeet = 0;
    double x = 0, y = 0, z = 0;
    float heading = 0, elapsed = 0;
};

// A track data file of the given version: a 280-byte header, then 144-byte records (132 for
// version 1), with only the fields that moving the aircraft reads filled in.
std::string trackFile(int version, float recordedFps, const std::vector<Record> &records, size_t trailing = 0) {
    std::string bytes(280, '\0');
    // The type of the value decides how many bytes are written, so callers must pass exactly the
    // width the format has: int32_t and float take 4 bytes, double takes 8. The bytes must already
    // exist, since put does not grow the string.
    auto put = [&bytes](size_t offset, auto value) { std::memcpy(&bytes[offset], &value, sizeof value); };
    put(0, int32_t{280});
    put(4, int32_t{144});
    put(8, int32_t{version});
    put(20, recordedFps);
    // The elapsed time at offset 128 is the last field that fits a version 1 record: 128 + 4 =
    // 132. A field added beyond it would need a check on the version.
    const size_t length = version == 1 ? 132 : 144;
    for (const Record &record : records) {
        const size_t at = bytes.size();
        // Growing by a whole record first gives put room to write and leaves the unnamed fields
        // zero.
        bytes.resize(at + length, '\0');
        put(at + 0, record.latitude);
        put(at + 8, record.longitude);
        put(at + 16, record.altitudeFeet);
        put(at + 24, record.x);
        put(at + 32, record.y);
        put(at + 40, record.z);
        put(at + 56, record.heading);
        put(at + 128, record.elapsed);
    }
    // Trailing bytes stand for a record cut short, and being non-zero they would show up as odd
    // values if they were read as one.
    bytes.resize(bytes.size() + trailing, '\x7f');
    return bytes;
}

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostConfig config;
        config.root = root_.root();
        simulator_ = std::make_unique<Simulator>(config, false);
    }
    TestRoot root_;
    std::unique_ptr<Simulator> simulator_;
};

TEST_F(MotionTest, FliesAStraightLineOverTheSeconds) {
    simulator_->setUserPosition(37.6, -122.4, 100, 90);
    simulator_->flyTo(37.7, -122.4, 1100, 10);
    EXPECT_TRUE(simulator_->motionActive());
    // Halfway through the 10 seconds the latitude is midway between 37.6 and 37.7, and the
    // elevation is (100 + 1100) / 2 = 600.
    simulator_->runSeconds(5);
    UserPosition half = simulator_->userPosition();
    EXPECT_NEAR(half.latitude, 37.65, 1e-9);
    EXPECT_NEAR(half.longitude, -122.4, 1e-9);
    EXPECT_NEAR(half.elevation, 600, 1e-6);
    EXPECT_NEAR(half.heading, 0, 1e-3);  // due north along the line
    // This reaches 11 seconds, past the end of the line, so the aircraft must stop at the target
    // and not fly on.
    simulator_->runSeconds(6);
    EXPECT_FALSE(simulator_->motionActive());
    EXPECT_NEAR(simulator_->userPosition().latitude, 37.7, 1e-9);
    EXPECT_NEAR(simulator_->dataref("sim/flightmodel/position/elevation"), 1100, 1e-6);
}

TEST_F(MotionTest, SettingThePositionEndsTheMotion) {
    simulator_->flyTo(37.7, -122.4, 1100, 10);
    simulator_->setUserPosition(37.5, -122.3, 50, 180);
    EXPECT_FALSE(simulator_->motionActive());
    // A motion that was still running would move the aircraft away from 37.5 during this second.
    simulator_->runSeconds(1);
    EXPECT_NEAR(simulator_->userPosition().latitude, 37.5, 1e-9);
}

TEST_F(MotionTest, FliesAVersion3TrackByItsWorldPositionAndElapsedTimes) {
    // The elapsed times 5, 7 and 9 count from the first record, which gives 0, 2 and 4 seconds.
    // The recorded rate of 10 would put the end at 0.2 seconds instead, so the end time shows
    // which of the two was used. The 100 trailing bytes are less than a record and must be
    // dropped.
    root_.write("track.vld", trackFile(3, 10,
                                       {{37.60, -122.40, 328, 0, 0, 0, 350, 5.0f},
                                        {37.62, -122.40, 656, 0, 0, 0, 10, 7.0f},
                                        {37.62, -122.38, 656, 0, 0, 0, 90, 9.0f}},
                                       100));
    std::string error;
    ASSERT_TRUE(simulator_->flyTrack((root_.path() / "track.vld").string(), error)) << error;
    EXPECT_NEAR(simulator_->motionEndTime(), 4.0, 1e-9);
    simulator_->runSeconds(1);
    const UserPosition p = simulator_->userPosition();
    EXPECT_NEAR(p.latitude, 37.61, 1e-9);
    EXPECT_NEAR(p.elevation, 150, 1e-6);  // 328 and 656 feet at 3.28 feet a metre
    EXPECT_NEAR(p.heading, 0, 1e-3);      // the short way from 350 to 10
    simulator_->runSeconds(3);
    EXPECT_FALSE(simulator_->motionActive());
    EXPECT_NEAR(simulator_->userPosition().longitude, -122.38, 1e-9);
}

TEST_F(MotionTest, OlderTracksArePlacedByTheirLocalCoordinatesAtTheRecordedRate) {
    // Latitude and longitude are zero here, so the aircraft can reach the expected place only
    // through the local coordinates.
    root_.write("old.vld", trackFile(2, 2, {{0, 0, 0, 0, 100, 0, 0, 0}, {0, 0, 0, 500, 100, -500, 45, 0}}));
    std::string error;
    ASSERT_TRUE(simulator_->flyTrack((root_.path() / "old.vld").string(), error)) << error;
    EXPECT_NEAR(simulator_->motionEndTime(), 0.5, 1e-9);  // no rising times: 2 records a second
    simulator_->runSeconds(1);
    EXPECT_NEAR(simulator_->dataref("sim/flightmodel/position/local_x"), 500, 0.01);
    EXPECT_NEAR(simulator_->dataref("sim/flightmodel/position/local_y"), 100, 0.01);
    EXPECT_NEAR(simulator_->dataref("sim/flightmodel/position/local_z"), -500, 0.01);
}

TEST(TrackPath, ReadsVersion1RecordsWithTheirShorterLength) {
    TestRoot root;
    // Three records of 132 bytes make 396 bytes after the header. Read as 144-byte records they
    // would give only two whole ones.
    root.write("v1.vld", trackFile(1, 1, {{}, {}, {}}));
    std::string error;
    EXPECT_EQ(readTrackPath((root.path() / "v1.vld").string(), error).size(), 3u);
}

TEST(TrackPath, RefusesFilesWithoutARecord) {
    TestRoot root;
    // 143 bytes after the header are one short of a record, the largest remainder that must still
    // count as none.
    root.write("empty.vld", trackFile(3, 1, {}, 143));
    root.write("short.vld", std::string(100, '\0'));
    struct Case {
        const char *file, *reason;
    };
    for (const Case &c : {Case{"empty.vld", "holds no frame record"}, Case{"short.vld", "shorter than a track header"},
                          Case{"missing.vld", "cannot open"}}) {
        std::string error;
        EXPECT_TRUE(readTrackPath((root.path() / c.file).string(), error).empty()) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace xpsim
