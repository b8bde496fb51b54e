/*
 * Compares the two origin datarefs with their last values and, on a change, counts the move and
 * has the frames placed again. Unless BindLocalOrigin found both, nothing is followed.
 */
#include "playback/local_origin.h"

#include <XPLMDataAccess.h>

#include "playback/datarefs.h"
#include "playback/frame.h"

uint32_t local_origin_moves = 0;

namespace {

XPLMDataRef lat_ref = nullptr;
XPLMDataRef lon_ref = nullptr;
float last_lat_ref = 0.0f;
float last_lon_ref = 0.0f;

}  // namespace

void BindLocalOrigin() {
    lat_ref = FindDataRefLogged("sim/flightmodel/position/lat_ref");
    lon_ref = FindDataRefLogged("sim/flightmodel/position/lon_ref");
    if (lat_ref == nullptr || lon_ref == nullptr) return;
    last_lat_ref = XPLMGetDataf(lat_ref);
    last_lon_ref = XPLMGetDataf(lon_ref);
}

void FollowLocalOrigin() {
    if (lat_ref == nullptr || lon_ref == nullptr) return;
    const float latitude = XPLMGetDataf(lat_ref);
    const float longitude = XPLMGetDataf(lon_ref);
    if (latitude == last_lat_ref && longitude == last_lon_ref) return;
    last_lat_ref = latitude;
    last_lon_ref = longitude;
    // Counted first, so positions cached under the old count are out of date before the frames are
    // placed.
    ++local_origin_moves;
    PlaceFramesInMovedOrigin();
}
