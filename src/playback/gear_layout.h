// Where the gear ratios lie in the simulator's gear-deployment arrays, by simulator version.
#pragma once
#include <cstdint>

struct GearLayout {
    int32_t first_gear;  // element of the first gear ratio
    int32_t gear_count;  // elements that carry gear ratios
    int32_t length;      // elements written, from element 0
};

inline constexpr int32_t kLongestGearArray = 73;

GearLayout GearLayoutFor(int32_t version);
