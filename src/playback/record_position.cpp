#include "playback/record_position.h"

#include <XPLMGraphics.h>

LocalPoint RecordLocalPosition(const FrameRecord &record, int32_t version) {
    if (version < 3) return {record.local_x, record.local_y, record.local_z};
    LocalPoint point;
    XPLMWorldToLocal(record.latitude, record.longitude, record.altitude / kFeetPerMetre, &point.x, &point.y, &point.z);
    return point;
}
