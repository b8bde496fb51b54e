/*
 * Versions are tested from the highest down; length is first_gear plus gear_count.
 */
#include "playback/gear_layout.h"

GearLayout GearLayoutFor(int32_t version) {
    if (version >= 800) return {0, 10, 10};
    if (version >= 700) return {67, 6, 73};
    return {52, 5, 57};
}
