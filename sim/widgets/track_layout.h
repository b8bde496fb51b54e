// Where the parts of a scroll bar, slider or progress bar lie along its length, shared by the
// art and the metrics so that hit tests match what is drawn.
#pragma once
#include <XPUIGraphics.h>

namespace xpsim::widgets {

struct TrackLayout {
    bool vertical;  // taller than wide; the low end (minimum) is then at the bottom
    int length;     // along the track: sum of the five parts
    int breadth;
    int downButton, downPage, thumb, upPage, upButton;  // from the low end up
};

TrackLayout layoutTrack(int left, int bottom, int right, int top, int minimum, int maximum,
                        int value, XPTrackStyle style);

}  // namespace xpsim::widgets
