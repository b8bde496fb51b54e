// Scroll bars and sliders: arrows step by one, the page areas by the page amount, the thumb
// follows the mouse.
#include <XPStandardWidgets.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include <algorithm>
#include <cmath>

#include "widgets/classes.h"
#include "widgets/track_layout.h"
#include "widgets/widget.h"

namespace xpsim::widgets {
namespace {

// Draws scroll bars and sliders and turns mouse messages into a new slider position. Drawing and
// mouse handling work on a fresh Bar that barOf builds from the widget's geometry and properties,
// so none is kept between messages. press sorts the point into arrow, page area or thumb, drag
// moves a grabbed thumb, and both go through moveTo, which clamps and notifies. A grab lives in
// the Dragging and ScrollBarSlop properties from the press to the release.
struct Bar {
    int left, top, right, bottom;
    int minimum, maximum, position;
    XPTrackStyle style;
    TrackLayout layout;
    // Distance of a mouse point from the low end, along the track.
    int along(const XPMouseState_t &m) const {
        return layout.vertical ? m.y - bottom : m.x - left;
    }
};

Bar barOf(XPWidgetID w) {
    Bar bar{};
    XPGetWidgetGeometry(w, &bar.left, &bar.top, &bar.right, &bar.bottom);
    bar.minimum = static_cast<int>(property(w, xpProperty_ScrollBarMin));
    bar.maximum = static_cast<int>(property(w, xpProperty_ScrollBarMax));
    bar.position = static_cast<int>(property(w, xpProperty_ScrollBarSliderPosition));
    bar.style = property(w, xpProperty_ScrollBarType) == xpScrollBarTypeSlider ? xpTrack_Slider
                                                                                : xpTrack_ScrollBar;
    bar.layout = layoutTrack(bar.left, bar.bottom, bar.right, bar.top, bar.minimum, bar.maximum,
                             bar.position, bar.style);
    return bar;
}

void moveTo(XPWidgetID w, const Bar &bar, int position) {
    // The bounds are sorted because std::clamp needs the lower one first. At position 95 with page
    // 10 and maximum 100, a page up asks for 105 and gets 100.
    position = std::clamp(position, std::min(bar.minimum, bar.maximum), std::max(bar.minimum, bar.maximum));
    if (position == bar.position) return;
    XPSetWidgetProperty(w, xpProperty_ScrollBarSliderPosition, position);
    XPSendMessageToWidget(w, xpMsg_ScrollBarSliderPositionChanged, xpMode_UpChain,
                          reinterpret_cast<intptr_t>(w), 0);
}

void press(XPWidgetID w, const XPMouseState_t &mouse) {
    const Bar bar = barOf(w);
    const TrackLayout &k = bar.layout;
    const int at = bar.along(mouse);
    // From the low end come down arrow, down page, thumb, up page and up arrow. With 10, 30, 20,
    // 50 and 10 the thumb covers 40 to 59: a press at 25 pages down, at 45 grabs with slop 5, at
    // 115 steps up.
    const int thumbStart = k.downButton + k.downPage;
    const int page = static_cast<int>(property(w, xpProperty_ScrollBarPageAmount));
    if (at < k.downButton)
        moveTo(w, bar, bar.position - 1);
    else if (at < thumbStart)
        moveTo(w, bar, bar.position - page);
    else if (at < thumbStart + k.thumb || k.thumb == k.length) {
        XPSetWidgetProperty(w, xpProperty_Dragging, 1);
        // Where in the thumb it was grabbed; drag subtracts this so the thumb does not jump under
        // the mouse.
        XPSetWidgetProperty(w, xpProperty_ScrollBarSlop, at - thumbStart);
        XPSetWidgetProperty(w, xpProperty_Hilited, 1);
    } else if (at < k.length - k.upButton)
        moveTo(w, bar, bar.position + page);
    else
        moveTo(w, bar, bar.position + 1);
}

void drag(XPWidgetID w, const XPMouseState_t &mouse) {
    if (!property(w, xpProperty_Dragging)) return;
    const Bar bar = barOf(w);
    const TrackLayout &k = bar.layout;
    const int travel = k.downPage + k.upPage;
    // A thumb without room cannot move, and the division below needs a nonzero travel.
    if (travel <= 0) return;
    const int thumbStart = bar.along(mouse) - static_cast<int>(property(w, xpProperty_ScrollBarSlop));
    // With a down arrow of 10, travel 80 and thumbStart 60 the fraction is 0.625, which in a range
    // of 0 to 100 rounds to 63. Past the ends it leaves 0 to 1, and moveTo clamps the result.
    const double fraction = static_cast<double>(thumbStart - k.downButton) / travel;
    moveTo(w, bar, bar.minimum + static_cast<int>(std::lround(fraction * (bar.maximum - bar.minimum))));
}

}  // namespace

int scrollBarClass(XPWidgetMessage message, XPWidgetID w, intptr_t p1, intptr_t p2) {
    if (XPUSelectIfNeeded(message, w, p1, p2, 1)) return 1;
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(p1);
    switch (message) {
    case xpMsg_Create:
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        // Range and position are not set here and read as 0 until someone sets them.
        XPSetWidgetProperty(w, xpProperty_ScrollBarPageAmount, 10);
        XPSetWidgetProperty(w, xpProperty_ScrollBarType, xpScrollBarTypeScrollBar);
        return 1;
    case xpMsg_Destroy: return 1;
    case xpMsg_Draw: {
        const Bar bar = barOf(w);
        XPDrawTrack(bar.left, bar.bottom, bar.right, bar.top, bar.minimum, bar.maximum,
                    bar.position, bar.style, property(w, xpProperty_Hilited) ? 1 : 0);
        return 1;
    }
    case xpMsg_MouseDown: press(w, *mouse); return 1;
    case xpMsg_MouseDrag: drag(w, *mouse); return 1;
    case xpMsg_MouseUp:
        // Takes in the last mouse position while Dragging is still set; after an arrow or page
        // press it does nothing.
        drag(w, *mouse);
        XPSetWidgetProperty(w, xpProperty_Dragging, 0);
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        return 1;
    default: return 0;
    }
}

}  // namespace xpsim::widgets
