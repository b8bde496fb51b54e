/*
 * Splits the longer side of a track into its parts: fixed buttons and thumb come first, then the
 * remaining travel is shared between the two pages by the value's fraction.
 */
#include "widgets/track_layout.h"

#include <algorithm>
#include <cmath>

namespace xpsim::widgets {

TrackLayout layoutTrack(int left, int bottom, int right, int top, int minimum, int maximum,
                        int value, XPTrackStyle style) {
    TrackLayout t{};
    t.vertical = (top - bottom) > (right - left);
    t.length = std::max(0, t.vertical ? top - bottom : right - left);
    t.breadth = std::max(0, t.vertical ? right - left : top - bottom);
    if (style == xpTrack_ScrollBar) {
        // A third each leaves room for the thumb: breadth 16 and length 30 give 10, 10 and 10,
        // with no travel.
        t.downButton = t.upButton = std::min(t.breadth, t.length / 3);
        t.thumb = std::min(t.breadth, t.length - 2 * t.downButton);
    } else if (style == xpTrack_Slider) {
        t.thumb = std::min(std::max(6, t.breadth / 2), t.length);
    }
    const int travel = t.length - t.downButton - t.upButton - t.thumb;
    double fraction = 0.0;
    // Equal limits keep the fraction at 0 and avoid dividing by zero.
    if (maximum != minimum)
        fraction = std::clamp(static_cast<double>(value - minimum) / (maximum - minimum), 0.0, 1.0);
    t.downPage = static_cast<int>(std::lround(travel * fraction));
    t.upPage = travel - t.downPage;
    return t;
}

}  // namespace xpsim::widgets
