// What a playback tick and an extrapolation pass cannot do without, done through the same SDK
// calls on the same stand-in as the plug-in, to measure the plug-in against. Per slot, a tick
// reads the next record, places it with one XPLMWorldToLocal and writes the aircraft's 17
// values; a pass moves position and attitude on by the deltas and writes these six again; a
// frame at the recorded speed places each record once and writes the point between two.
#pragma once
#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>

#include <vector>

#include "playback/datarefs.h"
#include "tracks/track_format.h"

namespace bench_support {

class NecessaryWork {
public:
    // Each slot reads its own copy of the track, as each loaded slot holds one.
    NecessaryWork(int slots, const std::vector<FrameRecord> &records)
        : slots_(slots), tracks_(static_cast<size_t>(slots) + 1, records),
          zulu_time_(XPLMFindDataRef("sim/time/zulu_time_sec")) {}

    void Tick() {
        index_ = (index_ + 1) % static_cast<int>(tracks_[0].size());
        for (int slot = 1; slot <= slots_; ++slot) {
            const FrameRecord &r = tracks_[static_cast<size_t>(slot)][static_cast<size_t>(index_)];
            Frame &f = frames_[slot];
            XPLMWorldToLocal(r.latitude, r.longitude, r.altitude / kFeetPerMetre, &f.x, &f.y, &f.z);
            f.pitch = r.pitch;
            f.roll = r.roll;
            f.heading = r.heading;
            f.record = &r;
            Write(slot, f);
        }
    }

    void ExtrapolationPass() {
        const float now = XPLMGetDataf(zulu_time_);
        const float dt = now - last_time_;
        last_time_ = now;
        for (int slot = 1; slot <= slots_; ++slot) {
            Frame &f = frames_[slot];
            f.x += dt * kDelta;
            f.y += dt * kDelta;
            f.z += dt * kDelta;
            f.pitch += kDelta * dt;
            f.roll += kDelta * dt;
            f.heading += kDelta * dt;
            WriteMoved(slot, f);
        }
    }

    // A frame at the recorded speed: the play time moves on, a record is placed with one
    // XPLMWorldToLocal when it becomes the later of the two the frame lies between, and each
    // slot's aircraft gets the point between them.
    void ReplayFrame(double seconds) {
        const int count = static_cast<int>(tracks_[0].size());
        play_time_ += seconds * kRecordsPerSecond;
        if (play_time_ >= count - 1) play_time_ = 0.0;
        const int earlier = static_cast<int>(play_time_);
        const double fraction = play_time_ - earlier;
        for (int slot = 1; slot <= slots_; ++slot) {
            const std::vector<FrameRecord> &track = tracks_[static_cast<size_t>(slot)];
            Between &b = between_[slot];
            if (b.later_index != earlier + 1) {
                b.earlier = b.later_index == earlier ? b.later : Place(track[static_cast<size_t>(earlier)]);
                b.later = Place(track[static_cast<size_t>(earlier) + 1]);
                b.later_index = earlier + 1;
            }
            const FrameRecord &from = track[static_cast<size_t>(earlier)], &to = track[static_cast<size_t>(earlier) + 1];
            Frame &f = frames_[slot];
            f.x = b.earlier.x + (b.later.x - b.earlier.x) * fraction;
            f.y = b.earlier.y + (b.later.y - b.earlier.y) * fraction;
            f.z = b.earlier.z + (b.later.z - b.earlier.z) * fraction;
            f.pitch = static_cast<float>(from.pitch + (to.pitch - from.pitch) * fraction);
            f.roll = static_cast<float>(from.roll + ShortTurn(from.roll, to.roll) * fraction);
            f.heading = static_cast<float>(from.heading + ShortTurn(from.heading, to.heading) * fraction);
            // The world position, gear, flaps, speedbrake and controls move in proportion too.
            FrameRecord &between = between_records_[slot];
            between = from;
            between.latitude = from.latitude + (to.latitude - from.latitude) * fraction;
            between.longitude = from.longitude + (to.longitude - from.longitude) * fraction;
            between.altitude = from.altitude + (to.altitude - from.altitude) * fraction;
            for (int g = 0; g < 10; ++g)
                between.landing_gear[g] =
                    static_cast<float>(from.landing_gear[g] + (to.landing_gear[g] - from.landing_gear[g]) * fraction);
            between.flaps = static_cast<float>(from.flaps + (to.flaps - from.flaps) * fraction);
            between.speedbrake = static_cast<float>(from.speedbrake + (to.speedbrake - from.speedbrake) * fraction);
            between.elevator = static_cast<float>(from.elevator + (to.elevator - from.elevator) * fraction);
            between.aileron = static_cast<float>(from.aileron + (to.aileron - from.aileron) * fraction);
            between.rudder = static_cast<float>(from.rudder + (to.rudder - from.rudder) * fraction);
            f.record = &between;
            Write(slot, f);
        }
    }

private:
    static constexpr float kDelta = 0.5f;
    // The played tracks' records are 0.04 s apart.
    static constexpr double kRecordsPerSecond = 25.0;
    struct Point {
        double x = 0, y = 0, z = 0;
    };
    struct Between {
        int later_index = -1;
        Point earlier, later;
    };
    // From one angle to the next the short way round.
    static double ShortTurn(float from, float to) {
        const double turn = double{to} - from;
        return turn > 180.0 ? turn - 360.0 : turn < -180.0 ? turn + 360.0 : turn;
    }
    static Point Place(const FrameRecord &r) {
        Point p;
        XPLMWorldToLocal(r.latitude, r.longitude, r.altitude / kFeetPerMetre, &p.x, &p.y, &p.z);
        return p;
    }
    struct Frame {
        double x = 0, y = 0, z = 0;
        float pitch = 0, roll = 0, heading = 0;
        const FrameRecord *record = nullptr;
    };

    // Position and attitude: all a pass changes.
    static void WriteMoved(int slot, const Frame &f) {
        const DatarefBlock &block = dataref_blocks[slot];
        XPLMSetDatad(block[kRefX], f.x);
        XPLMSetDatad(block[kRefY], f.y);
        XPLMSetDatad(block[kRefZ], f.z);
        XPLMSetDataf(block[kRefPitch], f.pitch);
        XPLMSetDataf(block[kRefRoll], f.roll);
        XPLMSetDataf(block[kRefHeading], f.heading);
    }

    static void Write(int slot, const Frame &f) {
        const DatarefBlock &block = dataref_blocks[slot];
        const FrameRecord &r = *f.record;
        WriteMoved(slot, f);
        XPLMSetDataf(block[kRefYokePitch], r.elevator);
        XPLMSetDataf(block[kRefYokeRoll], r.aileron);
        XPLMSetDataf(block[kRefYokeYaw], r.rudder);
        XPLMSetDataf(block[kRefFlaps], r.flaps);
        XPLMSetDatavf(block[kRefGearDeploy], const_cast<float *>(r.landing_gear), 0, 10);
        XPLMSetDataf(block[kRefSpeedbrake], r.speedbrake);
        XPLMSetDatai(block[kRefTaxiLight], r.taxi_lights);
        XPLMSetDatai(block[kRefLandingLights], r.landing_lights);
        XPLMSetDatai(block[kRefBeaconLights], r.beacon_lights);
        XPLMSetDatai(block[kRefNavLights], r.nav_lights);
        XPLMSetDatai(block[kRefStrobeLights], r.strobe_lights);
    }

    int slots_;
    std::vector<std::vector<FrameRecord>> tracks_;
    int index_ = 0;
    XPLMDataRef zulu_time_;
    float last_time_ = 0.0f;
    Frame frames_[kMaxAircraft];
    double play_time_ = 0.0;
    Between between_[kMaxAircraft];
    FrameRecord between_records_[kMaxAircraft];
};

}  // namespace bench_support
