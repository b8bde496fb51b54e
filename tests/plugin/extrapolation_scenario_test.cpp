// All slots playing with a monitored track and extrapolation on: between ticks every aircraft
// moves on along its own track, whether the flight data window is shown or not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "windows_scenario.h"

namespace {

using namespace windows_scenario;

constexpr int kRecords = 200;
// With 200 records a track is 199 * 50 = 9950 metres long.
constexpr double kStep = 50.0;  // metres a record

// A straight track along x from x0, heading +1 (east) or -1 (west), at z.
std::vector<FrameRecord> Straight(double x0, int direction, double z) {
    // NumberedRecord fills the remaining fields; position and attitude are replaced so that the
    // path is level and straight.
    std::vector<FrameRecord> records;
    for (int k = 0; k < kRecords; ++k) {
        FrameRecord r = NumberedRecord(k);
        r.local_x = x0 + direction * kStep * k;
        r.local_y = 100.0;
        r.local_z = z;
        r.pitch = r.roll = 0.0f;
        // The heading has to agree with the direction of travel: 90 for growing x, 270 for falling
        // x.
        r.heading = direction > 0 ? 90.0f : 270.0f;
        records.push_back(r);
    }
    return records;
}

// Height is left out because both tracks stay at 100.
struct Position {
    double x, z;
};

class ExtrapolationScenario : public WindowsScenario {
protected:
    // Puts the eastbound track in slot 1 and the westbound one in slot 2. The other entries stay
    // zeroed and so not in use. The marks span records 1 to 199.
    void WriteTwoTrackSet() const {
        WriteTrackFile(root_.pluginFolder() / "east.vld", 2, Straight(0.0, 1, 0.0));
        WriteTrackFile(root_.pluginFolder() / "west.vld", 2, Straight(9000.0, -1, 3000.0));
        SetEntry entries[kSetEntryCount] = {};
        const char *names[] = {"east.vld", "west.vld"};
        for (int slot = 1; slot <= 2; ++slot) {
            SetEntry &e = entries[slot];
            e.in_use = 1;
            std::snprintf(e.track_name, sizeof e.track_name, "%s", names[slot - 1]);
            e.offset = 1;
            e.loaded = 1;
            e.mark_in = 1;
            e.mark_out = kRecords - 1;
        }
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the set is loaded.
        std::ofstream(root_.pluginFolder() / "pair.vls", std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }
    Position At(int slot) const {
        const std::string plane = "sim/multiplayer/position/plane" + std::to_string(slot);
        return {sim_->dataref(plane + "_x"), sim_->dataref(plane + "_z")};
    }
};

// Compares each frame with the one before, once with the flight data window hidden and once with
// it shown.
TEST_F(ExtrapolationScenario, EveryAircraftMovesOnItsOwnTrackBetweenTicks) {
    for (const bool flight_data_shown : {false, true}) {
        SCOPED_TRACE(flight_data_shown ? "flight data window shown" : "flight data window hidden");
        Start(12100, "[CONFIG]\nExtrapolation = 1\nFrameRate = 1\nConversionOverwritesExistingFile = 0\n");
        WriteTwoTrackSet();
        ASSERT_TRUE(Pick("Run"));
        LoadFirstSet();
        ASSERT_EQ(Property(kSlotSelector, PopupSelection), 0) << "a loaded set selects all slots";
        ChooseItem(kMonitorSelector, "None;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;Largest;", 1);
        ASSERT_EQ(Property(kMonitorSelector, PopupSelection), 1);
        if (flight_data_shown) Click(kFlightDataButton);
        Click(kForwardButton);
        // Lets playback get under way before the first positions are taken.
        sim().runSeconds(1.5);

        int frames = 0, east_moved = 0, west_moved = 0;
        Position east = At(1), west = At(2);
        for (int frame = 0; frame < 120; ++frame) {
            sim().runFrames(1);
            const Position e = At(1), w = At(2);
            ++frames;
            // The comparison is strict: an aircraft that stands still or jumps back is not
            // counted.
            if (e.x > east.x) ++east_moved;
            if (w.x < west.x) ++west_moved;
            // Each on its own line, never at the other's place.
            EXPECT_NEAR(e.z, 0.0, 1e-6) << frame;
            EXPECT_NEAR(w.z, 3000.0, 1e-6) << frame;
            // The tracks pass each other at x = 4500, record 90 of both, but stay 3000 apart in z.
            // A distance under 1000 means one aircraft was put on the other's track.
            EXPECT_GT(std::hypot(e.x - w.x, e.z - w.z), 1000.0) << frame;
            east = e;
            west = w;
        }
        // Every frame but the ticks' own moves each aircraft on.
        EXPECT_GE(east_moved, frames - 3);
        // 120 frames last two seconds at the default 60 a second; at least 117 of them must show
        // movement.
        EXPECT_GE(west_moved, frames - 3);
        // Hidden or shown, the window must exist, as at(0) throws on an empty list.
        EXPECT_EQ(FlightDataWindow().at(0).visible, flight_data_shown);
        if (flight_data_shown) {
            EXPECT_EQ(FlightValue("Track Number"), "1");
        }
        // The old simulator object lives until the next Start replaces it, so it is stopped before
        // the second pass.
        sim().stop();
    }
}

}  // namespace
