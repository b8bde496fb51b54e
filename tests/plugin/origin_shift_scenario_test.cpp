// A set played while the user flies 300 km, the local origin moving after the user several
// times: no aircraft moves in the world because the origin moved, with extrapolation and at
// the recorded speed, and the labels stay on their aircraft.
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/simulator.h"
#include "host/objects.h"
#include "label_pixels.h"
#include "plugin_test_support.h"
#include "render/render.h"
#include "sets/set_file.h"
#include "track_line.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;
using namespace track_line;

// Start point of the user's flight and the base of the tracks given in degrees.
constexpr double kStartLatitude = 37.6188, kStartLongitude = -122.375;
// Slot 1 flies east beside the user, 600 m north of its path, 100 m a record at 10 records a
// second; slot 2 (version 2) stands at local coordinates; slot 3 is parked at the start.
constexpr double kEscortNorth = 600.0 / 111195.0;
constexpr double kEscortAltitudeFeet = 3000.0;
// Together these give 1000 m/s, so a frame at 60 frames a second covers about 16.7 m and one at 20
// covers 50 m.
constexpr double kRecordMetres = 100.0, kRecordsPerSecond = 10.0;
constexpr double kSpeed = kRecordMetres * kRecordsPerSecond;
constexpr double kParkedLocal[3] = {-100.0, 100.0, 200.0};
// About 88,075 m to a degree of longitude. It holds only near the start latitude, which is enough
// because the flight and the escort both run due east.
constexpr double kMetresPerDegreeEast = 111195.0 * 0.79208;  // cos(37.6188 degrees)

// SetUp installs the built module and writes the tracks and the set, Start runs the simulator
// until the set is playing, and FlyEast begins a motion that the tests then step frame by frame
// while motionActive() holds. Positions are read back from the simulator and compared with
// escort_, the same records that were written to disk.
class OriginShiftScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path module = root_.pluginFolder() / "64/lin.xpl";
        fs::create_directories(module.parent_path());
        fs::copy_file(fs::path(VOLANTRA_TEST_BINARY_DIR) / "plugin/lin.xpl", module, fs::copy_options::overwrite_existing);
        WriteTracks();
    }
    // The settings are appended to the text under [CONFIG], so callers pass bare key lines without
    // a section header. SetUp must have written Flight.vls and its tracks first, because AutoStart
    // plays the set without any menu pick.
    void Start(const std::string &settings, double shift_metres, int frames_per_second, bool rendering) {
        root_.writeSettings("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = Flight.vls\nDisplayAircraftID = 1\n"
                            "ConversionOverwritesExistingFile = 0\n" +
                            settings);
        xpsim::HostConfig config;
        config.root = root_.path();
        config.originShiftMetres = shift_metres;
        config.framesPerSecond = frames_per_second;
        sim_ = std::make_unique<xpsim::Simulator>(config, rendering);
        // The set starts itself after a second; the user then sets off east with the escort.
        sim_->setUserPosition(kStartLatitude, kStartLongitude, kEscortAltitudeFeet / kFeetPerMetre, 90.0);
        sim_->runSeconds(1.5);
    }
    // Only starts the motion; the caller has to run the frames. The duration comes from the
    // escort's speed, so the user keeps pace with it: 300000 m takes 300 s and adds about 3.41
    // degrees of longitude.
    void FlyEast(double metres) {
        const xpsim::UserPosition from = sim_->userPosition();
        sim_->flyTo(from.latitude, from.longitude + metres / kMetresPerDegreeEast, from.elevation, metres / kSpeed);
    }
    // Local coordinates in the frame in use at the time of the call, so a point read before an
    // origin shift can't be compared with one read after it.
    Point Written(int n) const {
        const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
        return {sim_->dataref(p + "x"), sim_->dataref(p + "y"), sim_->dataref(p + "z")};
    }
    // The tests detect a shift by a change in this value, which suits a flight due east. They
    // compare it exactly, which works because both sides have been through the same cast to float.
    float LonRef() const { return static_cast<float>(sim_->dataref("sim/flightmodel/position/lon_ref")); }
    // How far the point is from the escort's path near record `near`, which it updates.
    double OffEscortPath(const Point &p, size_t &near) const {
        double best = 1e300;
        size_t best_at = near;
        // Searches 40 records, or 4 km, either side of the last match instead of the whole track;
        // near = 100 covers segments 60 to 139. The caller's near must start within that window of
        // the aircraft. The upper bound stops at the last record because segment k ends at k + 1.
        const size_t from = near > 40 ? near - 40 : 0, to = std::min(escort_.size() - 1, near + 40);
        // The records are converted again on every call, since their local positions change
        // whenever the origin moves.
        Point a = LocalOf(escort_[from]);
        for (size_t k = from; k < to; ++k) {
            const Point b = LocalOf(escort_[k + 1]);
            const double d = DistanceToSegment(p, a, b);
            // The strict comparison keeps the earlier segment on a tie, so a point exactly on a
            // record can give the record before it.
            if (d < best) best = d, best_at = k;
            a = b;
        }
        near = best_at;
        return best;
    }

    // Declared before sim_, so the simulator is destroyed first, while the root object whose path
    // it was given still exists.
    SimulatorRoot root_;
    std::unique_ptr<xpsim::Simulator> sim_;
    std::vector<FrameRecord> escort_;

private:
    void WriteTracks() {
        // 3200 records, 320 km: longer than the longest flight, so the escort doesn't reach the
        // end of its track while a test is measuring.
        const int records = static_cast<int>(320000.0 / kRecordMetres);
        escort_ = NumberedRecords(records);
        for (int k = 0; k < records; ++k) {
            FrameRecord &r = escort_[static_cast<size_t>(k)];
            r.latitude = kStartLatitude + kEscortNorth;
            r.longitude = kStartLongitude + k * kRecordMetres / kMetresPerDegreeEast;
            r.altitude = kEscortAltitudeFeet;
            // Stored in some other frame, as vld's imports are.
            r.local_x = 1e6 + k;
            r.local_y = r.local_z = 0.0;
            r.pitch = r.roll = 0.0f;
            r.heading = 90.0f;
            r.elapsed_time = static_cast<float>(k / kRecordsPerSecond);
        }
        // The second track keeps the latitude and longitude NumberedRecords gave it; only its
        // local position and attitude are set here.
        std::vector<FrameRecord> local = NumberedRecords(20), parked = NumberedRecords(20);
        for (int k = 0; k < 20; ++k) {
            FrameRecord &l = local[static_cast<size_t>(k)];
            l.local_x = kParkedLocal[0], l.local_y = kParkedLocal[1], l.local_z = kParkedLocal[2];
            l.pitch = l.roll = 0.0f;
            FrameRecord &p = parked[static_cast<size_t>(k)];
            // 0.01 degrees is about 1.1 km south of the start, and 20 feet is about 6.1 m.
            p.latitude = kStartLatitude - 0.01, p.longitude = kStartLongitude, p.altitude = 20.0;
            // A local position far from the true one: an aircraft placed by it, not by latitude
            // and longitude, would fail the half-metre limit at once.
            p.local_x = 5e5;
            p.pitch = p.roll = 0.0f;
            p.elapsed_time = static_cast<float>(k / kRecordsPerSecond);
        }
        // The escort's file is written by hand so that its header carries the recorded rate of 10,
        // which matches the spacing of elapsed_time.
        FileHeader header = Header(3);
        header.recorded_fps = static_cast<float>(kRecordsPerSecond);
        std::ofstream(root_.pluginFolder() / "escort.vld", std::ios::binary)
            .write(reinterpret_cast<const char *>(&header), sizeof header)
            .write(reinterpret_cast<const char *>(escort_.data()),
                   static_cast<std::streamsize>(escort_.size() * sizeof(FrameRecord)));
        WriteTrackFile(root_.pluginFolder() / "local.vld", 2, local);
        WriteTrackFile(root_.pluginFolder() / "parked.vld", 3, parked);
        // Zeroed, so entry 0 and the entries after slot 3 stay out of use. The null first name
        // lets tracks be indexed by slot number.
        SetEntry entries[kSetEntryCount] = {};
        const char *tracks[] = {nullptr, "escort.vld", "local.vld", "parked.vld"};
        for (int slot = 1; slot <= 3; ++slot) {
            SetEntry &e = entries[slot];
            e.in_use = 1;
            std::snprintf(e.track_name, sizeof e.track_name, "%s", tracks[slot]);
            e.offset = 1;
            e.loaded = 1;
            e.mark_in = 1;
            // Marks are record indices, so the last one is the count less one: 3199 for the
            // escort, 19 for the twenty-record tracks.
            e.mark_out = slot == 1 ? records - 1 : 19;
        }
        std::ofstream(root_.pluginFolder() / "Flight.vls", std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }
};

TEST_F(OriginShiftScenario, AcrossEveryShiftOfA300KilometreFlightNoAircraftMovesInTheWorld) {
    const struct {
        const char *name, *settings;
    } cases[] = {
        {"extrapolation", "Extrapolation = 1\nFrameRate = 10\n"},
        {"recorded speed", "Extrapolation = 1\nReplayAtRecordedSpeed = 1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.settings, xpsim::kDefaultOriginShiftMetres, 60, false);
        FlyEast(300000.0);
        int shifts = 0;
        size_t near = 0;
        double worst_escort = 0.0, worst_parked = 0.0, worst_local = 0.0, worst_step = 0.0;
        float lon_ref = LonRef();
        double before_east = 0.0;
        bool first = true;
        while (sim_->motionActive()) {
            sim_->runFrames(1);
            // The comma keeps both steps under the condition, so one shift is counted once.
            if (LonRef() != lon_ref) ++shifts, lon_ref = LonRef();
            const Point escort = Written(1);
            worst_escort = std::max(worst_escort, OffEscortPath(escort, near));
            double latitude, longitude, elevation;
            // Steps are measured in world coordinates, because local x jumps at a shift even when
            // the aircraft hasn't moved in the world.
            XPLMLocalToWorld(escort.x, escort.y, escort.z, &latitude, &longitude, &elevation);
            const double east = (longitude - kStartLongitude) * kMetresPerDegreeEast;
            // At the recorded speed every frame moves on by the recorded speed; extrapolation
            // moves on between its ticks and jumps to the next record at each.
            if (!first) worst_step = std::max(worst_step, std::abs(east - before_east - kSpeed / 60.0));
            before_east = east, first = false;

            const Point parked = Written(3);
            XPLMLocalToWorld(parked.x, parked.y, parked.z, &latitude, &longitude, &elevation);
            // Differences in degrees are turned into metres, so one limit covers all three axes.
            worst_parked = std::max({worst_parked, std::abs(latitude - (kStartLatitude - 0.01)) * 111195.0,
                                     std::abs(longitude - kStartLongitude) * kMetresPerDegreeEast,
                                     std::abs(elevation - 20.0 / kFeetPerMetre)});
            // A version 2 track has only local coordinates: it keeps them, and so moves with the origin.
            const Point local = Written(2);
            worst_local = std::max({worst_local, std::abs(local.x - kParkedLocal[0]), std::abs(local.y - kParkedLocal[1]),
                                    std::abs(local.z - kParkedLocal[2])});
        }
        EXPECT_GE(shifts, 5) << "the origin moved after the user";
        EXPECT_LE(worst_escort, 0.5) << "metres off the escort's recorded path";
        EXPECT_LE(worst_parked, 0.5) << "metres the parked aircraft moved in the world";
        // Exact equality is fair here: -100, 100 and 200 are represented without rounding in float
        // and double alike.
        EXPECT_EQ(worst_local, 0.0) << "metres a version 2 aircraft left its local coordinates";
        if (std::string(c.name) == "recorded speed")
            EXPECT_LE(worst_step, 0.05) << "metres a frame off the recorded speed";
        else
            EXPECT_LE(worst_step, kRecordMetres) << "at most a record a frame";
        // Destroys this case's simulator before the next Start. Without it make_unique would build
        // the second one while the first still existed, since the assignment releases the old
        // object last.
        sim_.reset();
    }
}

TEST_F(OriginShiftScenario, TheLabelsStayOnTheirAircraftAcrossEachShift) {
    // With a 3 km shift distance the 10 km flight crosses several shifts in 10 s, about 200 frames
    // at this rate.
    Start("Extrapolation = 1\nReplayAtRecordedSpeed = 1\n", 3000.0, 20, true);
    if (!xpsim::render::available()) GTEST_SKIP() << "no OpenGL context";
    xpsim::render::Camera &camera = xpsim::render::camera();
    // camera is a reference to the renderer's own camera, so it is reset first to drop anything
    // set on it earlier.
    camera = {};
    camera.followUser = true;
    camera.x = 0, camera.y = 200, camera.z = 1800;
    FlyEast(10000.0);
    int shifts = 0;
    float lon_ref = LonRef();
    while (sim_->motionActive()) {
        sim_->runFrames(1);
        // Only the frame in which a shift shows up is captured, as that is where a label placed in
        // the old frame would stand far from its aircraft.
        if (LonRef() == lon_ref) continue;
        ++shifts;
        lon_ref = LonRef();
        const std::string path = ::testing::TempDir() + "origin-shift-labels-" + std::to_string(shifts) + ".png";
        ASSERT_TRUE(sim_->screenshot(path));
        label_pixels::Image image;
        ASSERT_TRUE(xpsim::render::readPng(path, image));
        // The label stands at the escort's current record, within a record behind the aircraft.
        const Point aircraft = Written(1);
        // Frames without a shift are skipped, so near can't be carried along and is estimated from
        // the user's progress: 5000 m east gives record 50. max keeps a negative distance from
        // being cast to an unsigned index.
        size_t near = static_cast<size_t>(std::max(0.0, (sim_->userPosition().longitude - kStartLongitude) *
                                                             kMetresPerDegreeEast / kRecordMetres));
        // This call also moves near to the segment the aircraft is on, so it must come before the
        // record is looked up.
        ASSERT_LT(OffEscortPath(aircraft, near), 0.5);
        const Point record = LocalOf(escort_[near]);
        // Horizontal distance only; y is left out.
        EXPECT_LE(std::hypot(aircraft.x - record.x, aircraft.z - record.z), kRecordMetres);
        double x = 0, y = 0;
        ASSERT_TRUE(xpsim::render::projectToScreen(record.x, record.y, record.z, x, y));
        EXPECT_TRUE(label_pixels::TextAt(image, "01", x, y)) << "after shift " << shifts << " at " << x << "," << y << ": " << path;
    }
    EXPECT_GE(shifts, 2);
}

// Drawn as instances, the set's aircraft stay on their paths across every shift as well: the
// built module places each from the flight loop in the local frame in use.
TEST_F(OriginShiftScenario, InstancesStayOnTheirPathsAcrossEveryShift) {
    // The models must be in place before Start, which runs the module.
    fs::copy(fs::path(VOLANTRA_SOURCE_DIR) / "demo/Resources/plugins/Volantra/CSL", root_.pluginFolder() / "CSL",
             fs::copy_options::recursive);
    Start("ReplayAtRecordedSpeed = 1\nAircraftOutput = instances\n", xpsim::kDefaultOriginShiftMetres, 60, false);
    FlyEast(150000.0);
    int shifts = 0;
    size_t near = 0;
    double worst_escort = 0.0, worst_parked = 0.0;
    float lon_ref = LonRef();
    while (sim_->motionActive()) {
        sim_->runFrames(1);
        if (LonRef() != lon_ref) ++shifts, lon_ref = LonRef();
        const auto instances = xpsim::objects::instances();
        // Checked in each frame before indexing. It also requires the three models to have loaded
        // during Start's 1.5 seconds.
        ASSERT_EQ(instances.size(), 3u);
        // Made in slot order once their models had loaded.
        const xpsim::objects::Placement &escort = instances[0]->position, &parked = instances[2]->position;
        worst_escort = std::max(worst_escort, OffEscortPath({escort.x, escort.y, escort.z}, near));
        double latitude, longitude, elevation;
        XPLMLocalToWorld(parked.x, parked.y, parked.z, &latitude, &longitude, &elevation);
        // Unlike the first test, this leaves elevation out and checks only the horizontal
        // position.
        worst_parked = std::max({worst_parked, std::abs(latitude - (kStartLatitude - 0.01)) * 111195.0,
                                 std::abs(longitude - kStartLongitude) * kMetresPerDegreeEast});
        EXPECT_EQ(Written(1).x, 0.0) << "no multiplayer aircraft is written";
    }
    EXPECT_GE(shifts, 2) << "the origin moved after the user";
    EXPECT_LE(worst_escort, 0.5) << "metres off the escort's recorded path";
    EXPECT_LE(worst_parked, 0.5) << "metres the parked aircraft moved in the world";
    EXPECT_EQ(xpsim::objects::placementsRefused(), 0);
}

}  // namespace
