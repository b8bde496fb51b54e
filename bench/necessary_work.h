// What a playback tick and an extrapolation pass cannot do without, done through the same SDK
// calls on the same stand-in as the plug-in, to measure the plug-in against. Per slot, a tick
// reads the next record, places it with one XPLMWorldToLocal and writes the aircraft's 17
// values; a pass moves position and attitude on by the deltas and writes these six again.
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

private:
    static constexpr float kDelta = 0.5f;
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
};

}  // namespace bench_support
