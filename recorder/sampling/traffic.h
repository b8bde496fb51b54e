// The traffic around the user as the simulator publishes it in the TCAS target arrays: each
// target within the radius as one frame record.
#pragma once
#include <cstdint>
#include <vector>

#include "tracks/track_format.h"

inline constexpr int kTcasTargets = 64;
inline constexpr int kTcasTextSize = 8;

struct TrafficSample {
    int32_t target;  // its place in the arrays, 1 on
    int32_t mode_s;
    char flight_id[kTcasTextSize + 1];
    char icao_type[kTcasTextSize + 1];
    FrameRecord record;
};

void BindTraffic();
// The targets other than the user's aircraft within radius_nm of it, horizontally.
void SampleTraffic(float elapsed_time, float radius_nm, std::vector<TrafficSample> &out);
