// Window, element and track art, and the sizes that go with it.
#include <XPUIGraphics.h>

#include <algorithm>

#include "widgets/art.h"
#include "widgets/track_layout.h"

using namespace xpsim::widgets;
using namespace xpsim::widgets::art;

namespace {

struct ElementSize {
    int width, height, canBeLit;
};

// The one table behind both the reported default sizes and the lit test in XPDrawElement. Styles
// not named, including unknown numbers, share the map symbol entry.
ElementSize elementSize(XPElementStyle style) {
    switch (style) {
    case xpElement_TextField:
    case xpElement_TextFieldMiddle: return {6, 20, 0};
    case xpElement_CheckBox:
    case xpElement_CheckBoxLit: return {14, 14, 1};
    case xpElement_WindowCloseBox:
    case xpElement_WindowCloseBoxPressed: return {kCloseBoxSize, kCloseBoxSize, 0};
    case xpElement_PushButton:
    case xpElement_PushButtonLit: return {20, 20, 1};
    case xpElement_ScrollBar: return {16, 16, 1};
    case xpElement_LittleDownArrow:
    case xpElement_LittleUpArrow: return {12, 10, 1};
    case xpElement_WindowDragBar:
    case xpElement_WindowDragBarSmooth: return {20, kDragBarHeight, 0};
    case xpElement_Zoomer: return {16, 16, 1};
    case xpElement_CopyButtons:
    case xpElement_CopyButtonsWithEditingGrid:
    case xpElement_EditingGrid: return {32, 16, 0};
    default: return {16, 16, 1};  // map symbols
    }
}

void drawPushButton(int l, int b, int r, int t, bool lit) {
    fill(l, b, r, t, lit ? palette::buttonLit : palette::buttonFace);
    frame(l, b, r, t, palette::outline);
    // Drawn one pixel inside the outline so that it doesn't paint over it. Its flag is reversed
    // while lit, which changes the edge shading along with the face colour.
    bevel(l + 1, b + 1, r - 1, t - 1, !lit);
}

// Keeps the box square and centred in whatever area it is given: an area 20 wide and 14 high gives
// a side of 14, shifted 3 pixels from the left.
void drawCheckBox(int l, int b, int r, int t, bool checked) {
    const int side = std::min(r - l, t - b);
    const int x = l + (r - l - side) / 2, y = b + (t - b - side) / 2;
    fill(x, y, x + side, y + side, palette::field);
    frame(x, y, x + side, y + side, palette::outline);
    bevel(x + 1, y + 1, x + side - 1, y + side - 1, false);
    if (checked) fill(x + 3, y + 3, x + side - 3, y + side - 3, palette::mark);
}

void drawCloseBox(int l, int b, int r, int t, bool pressed) {
    fill(l, b, r, t, pressed ? palette::shadow : palette::buttonFace);
    frame(l, b, r, t, palette::outline);
    bevel(l + 1, b + 1, r - 1, t - 1, !pressed);
    cross(l + 3, b + 3, r - 3, t - 3, palette::outline);
}

void drawLittleArrow(int l, int b, int r, int t, bool up, bool lit) {
    fill(l, b, r, t, lit ? palette::buttonLit : palette::buttonFace);
    frame(l, b, r, t, palette::outline);
    bevel(l + 1, b + 1, r - 1, t - 1, !lit);
    arrow(l + 2, b + 2, r - 2, t - 2, up ? 'u' : 'd', palette::mark);
}

void drawDragBar(int l, int b, int r, int t, bool smooth) {
    fill(l, b, r, t, palette::dragBar);
    if (smooth) return;
    fill(l, t, r, t, palette::dragBarLight);
    // Ridges lie three pixels apart and stay clear of the edges. A bar 18 high gets them at 4, 7,
    // 10 and 13 above its bottom; the smooth style has returned before this.
    for (int y = b + 4; y < t - 3; y += 3) fill(l + 4, y, r - 4, y, palette::dragBarLight);
}

// Map symbols: plain shapes, one colour per family.
void drawSymbol(int l, int b, int r, int t, XPElementStyle style, bool lit) {
    const int cx = (l + r) / 2, cy = (b + t) / 2;
    // The shorter side decides, so an area 20 by 10 gives a radius of 5. The minimum of 2 keeps a
    // symbol visible in a tiny or empty area.
    const int radius = std::max(2, std::min(r - l, t - b) / 2);
    // Being lit shows just in the symbols that use this colour. The NDB, VOR and fire shapes have
    // fixed colours and look the same either way.
    const Colour c = lit ? palette::buttonLit : palette::mark;
    switch (style) {
    case xpElement_Airport:
        ring(cx, cy, radius, c);
        // A second ring one pixel further in thickens the outline.
        ring(cx, cy, radius - 1, c);
        break;
    case xpElement_NDB: disc(cx, cy, radius, Colour{0.55f, 0.25f, 0.45f}); break;
    case xpElement_VOR:
    case xpElement_VORWithCompassRose:
        ring(cx, cy, radius, Colour{0.15f, 0.35f, 0.70f});
        // The minimum of 1 matters for the smallest symbol, where 2 / 3 would round down to 0.
        disc(cx, cy, std::max(1, radius / 3), Colour{0.15f, 0.35f, 0.70f});
        break;
    case xpElement_Waypoint:
    case xpElement_MarkerLeft:
    case xpElement_MarkerRight:
    case xpElement_ILSGlideScope: triangle(l, b, r, b, cx, t, c); break;
    case xpElement_Fire: triangle(l, b, r, b, cx, t, Colour{0.90f, 0.35f, 0.10f}); break;
    default:
        // A plain square of about half the area's shorter side stands for every style without a
        // shape of its own: a radius of 8 reaches 4 pixels each way from the centre.
        fill(cx - radius / 2, cy - radius / 2, cx + radius / 2, cy + radius / 2, c);
        break;
    }
}

void drawButtonWithArrow(int l, int b, int r, int t, char direction) {
    // A part one pixel long arrives with equal edges and is dropped here, whereas drawThumb still
    // draws a thumb that thin.
    if (r <= l || t <= b) return;
    fill(l, b, r, t, palette::buttonFace);
    frame(l, b, r, t, palette::outline);
    bevel(l + 1, b + 1, r - 1, t - 1, true);
    arrow(l + 2, b + 2, r - 2, t - 2, direction, palette::mark);
}

void drawThumb(int l, int b, int r, int t, bool lit) {
    if (r < l || t < b) return;
    fill(l, b, r, t, lit ? palette::buttonLit : palette::buttonFace);
    frame(l, b, r, t, palette::outline);
    bevel(l + 1, b + 1, r - 1, t - 1, true);
}

}  // namespace

// Corners come as left, bottom, right, top, with y growing upwards. Each style paints its fill
// first and its borders over it, so the order of the calls within a case matters. An unknown style
// paints nothing.
WIDGET_API void XPDrawWindow(int inX1, int inY1, int inX2, int inY2, XPWindowStyle inStyle) {
    const int l = inX1, b = inY1, r = inX2, t = inY2;
    flatState();
    switch (inStyle) {
    case xpWindow_MainWindow:
        fill(l, b, r, t, palette::face);
        frame(l, b, r, t, palette::outline);
        bevel(l + 1, b + 1, r - 1, t - 1, true);
        // Starts two pixels in from the sides and top, leaving the outline and the bevel visible
        // around it.
        drawDragBar(l + 2, t - kDragBarHeight + 1, r - 2, t - 2, false);
        break;
    case xpWindow_Help:
        fill(l, b, r, t, palette::help);
        frame(l, b, r, t, palette::outline);
        break;
    case xpWindow_SubWindow:
        fill(l, b, r, t, Colour{0.62f, 0.64f, 0.66f});
        // Two nested bevels with opposite flags shade the outer and inner edges in contrary ways,
        // giving a ridged border.
        bevel(l, b, r, t, false);
        bevel(l + 1, b + 1, r - 1, t - 1, true);
        break;
    case xpWindow_Screen:
        fill(l, b, r, t, palette::screen);
        bevel(l, b, r, t, false);
        break;
    case xpWindow_ListView:
        fill(l, b, r, t, palette::listView);
        frame(l, b, r, t, palette::outline);
        bevel(l + 1, b + 1, r - 1, t - 1, false);
        break;
    default: break;
    }
}

WIDGET_API void XPGetWindowDefaultDimensions(XPWindowStyle inStyle, int *outWidth,
                                             int *outHeight) {
    // Help windows share the main window's default size, although no drag bar is drawn for them.
    // Either output pointer may be null.
    const bool main = inStyle == xpWindow_MainWindow || inStyle == xpWindow_Help;
    if (outWidth) *outWidth = main ? 100 : 20;
    if (outHeight) *outHeight = main ? kDragBarHeight + 40 : 20;
}

WIDGET_API void XPDrawElement(int inX1, int inY1, int inX2, int inY2, XPElementStyle inStyle,
                              int inLit) {
    const int l = inX1, b = inY1, r = inX2, t = inY2;
    // A lit request is dropped for styles that cannot be lit. The styles with Lit or Pressed in
    // their name pass true themselves and so ignore inLit.
    const bool lit = inLit != 0 && elementSize(inStyle).canBeLit;
    flatState();
    switch (inStyle) {
    case xpElement_TextField:
    case xpElement_TextFieldMiddle:
        fill(l, b, r, t, palette::field);
        frame(l, b, r, t, palette::shadow);
        bevel(l + 1, b + 1, r - 1, t - 1, false);
        break;
    case xpElement_CheckBox: drawCheckBox(l, b, r, t, lit); break;
    case xpElement_CheckBoxLit: drawCheckBox(l, b, r, t, true); break;
    case xpElement_WindowCloseBox: drawCloseBox(l, b, r, t, false); break;
    case xpElement_WindowCloseBoxPressed: drawCloseBox(l, b, r, t, true); break;
    case xpElement_PushButton: drawPushButton(l, b, r, t, lit); break;
    case xpElement_PushButtonLit: drawPushButton(l, b, r, t, true); break;
    case xpElement_LittleDownArrow: drawLittleArrow(l, b, r, t, false, lit); break;
    case xpElement_LittleUpArrow: drawLittleArrow(l, b, r, t, true, lit); break;
    case xpElement_WindowDragBar: drawDragBar(l, b, r, t, false); break;
    case xpElement_WindowDragBarSmooth: drawDragBar(l, b, r, t, true); break;
    case xpElement_ScrollBar:
        fill(l, b, r, t, palette::track);
        bevel(l, b, r, t, false);
        break;
    case xpElement_Zoomer:
        drawPushButton(l, b, r, t, lit);
        // Two fills with equal coordinates on one axis make one-pixel lines, which cross in the
        // middle as a plus sign.
        fill((l + r) / 2, b + 3, (l + r) / 2, t - 3, palette::mark);
        fill(l + 3, (b + t) / 2, r - 3, (b + t) / 2, palette::mark);
        break;
    case xpElement_CopyButtons:
    case xpElement_CopyButtonsWithEditingGrid:
    case xpElement_EditingGrid:
        // Splits the area into two buttons with a gap at the middle: from 0 to 32 they cover 0 to
        // 15 and 17 to 32.
        drawPushButton(l, b, (l + r) / 2 - 1, t, false);
        drawPushButton((l + r) / 2 + 1, b, r, t, false);
        break;
    case xpElement_OilPlatform: case xpElement_OilPlatformSmall: case xpElement_Ship:
    case xpElement_ILSGlideScope: case xpElement_MarkerLeft: case xpElement_Airport:
    case xpElement_Waypoint: case xpElement_NDB: case xpElement_VOR:
    case xpElement_RadioTower: case xpElement_AircraftCarrier: case xpElement_Fire:
    case xpElement_MarkerRight: case xpElement_CustomObject: case xpElement_CoolingTower:
    case xpElement_SmokeStack: case xpElement_Building: case xpElement_PowerLine:
    case xpElement_VORWithCompassRose:
        drawSymbol(l, b, r, t, inStyle, lit);
        break;
    // The -1 that symbolElement returns for an unlisted type ends up here as well.
    default: break;  // retired internal styles draw nothing
    }
}

WIDGET_API void XPGetElementDefaultDimensions(XPElementStyle inStyle, int *outWidth,
                                              int *outHeight, int *outCanBeLit) {
    const ElementSize size = elementSize(inStyle);
    if (outWidth) *outWidth = size.width;
    if (outHeight) *outHeight = size.height;
    if (outCanBeLit) *outCanBeLit = size.canBeLit;
}

// Draws from the same layoutTrack result that XPGetTrackMetrics reports, so any change to the part
// sizes belongs there and not in this function.
WIDGET_API void XPDrawTrack(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax,
                            int inValue, XPTrackStyle inTrackStyle, int inLit) {
    const int l = inX1, b = inY1, r = inX2, t = inY2;
    const TrackLayout k = layoutTrack(l, b, r, t, inMin, inMax, inValue, inTrackStyle);
    // Start of each part along the track, from the low end.
    const int pageStart = k.downButton;
    const int thumbStart = pageStart + k.downPage;
    const int upButtonStart = k.length - k.upButton;
    // Turns a stretch along the track into a box spanning the full breadth. Boxes include their
    // last pixel, hence the - 1: in a vertical track with its bottom at 100, the stretch 10 to 20
    // covers rows 110 to 119 and doesn't overlap the next part.
    auto part = [&](int from, int to, auto draw) {  // [from, to) along the track
        if (to <= from) return;
        if (k.vertical)
            draw(l, b + from, r, b + to - 1);
        else
            draw(l + from, b, l + to - 1, t);
    };
    flatState();
    switch (inTrackStyle) {
    case xpTrack_ScrollBar:
        fill(l, b, r, t, palette::track);
        bevel(l, b, r, t, false);
        part(0, k.downButton, [&](int pl, int pb, int pr, int pt) {
            drawButtonWithArrow(pl, pb, pr, pt, k.vertical ? 'd' : 'l');
        });
        // The extra 1 cancels the - 1 in part, so the button reaches the track's far edge. On a
        // track shorter than 3 the buttons have size 0, and the single pixel left over is dropped
        // by drawButtonWithArrow.
        part(upButtonStart, k.length + 1, [&](int pl, int pb, int pr, int pt) {
            drawButtonWithArrow(pl, pb, pr, pt, k.vertical ? 'u' : 'r');
        });
        part(thumbStart, thumbStart + k.thumb, [&](int pl, int pb, int pr, int pt) {
            drawThumb(pl, pb, pr, pt, inLit != 0);
        });
        break;
    case xpTrack_Slider: {
        // The groove is three pixels thick along the centre line and is painted before the thumb,
        // which then covers it.
        const int mid = k.vertical ? (l + r) / 2 : (b + t) / 2;
        if (k.vertical) {
            fill(mid - 1, b, mid + 1, t, palette::track);
        } else {
            fill(l, mid - 1, r, mid + 1, palette::track);
        }
        part(thumbStart, thumbStart + k.thumb, [&](int pl, int pb, int pr, int pt) {
            drawThumb(pl, pb, pr, pt, inLit != 0);
        });
        break;
    }
    case xpTrack_Progress:
        fill(l, b, r, t, palette::track);
        part(0, k.downPage, [&](int pl, int pb, int pr, int pt) {
            fill(pl, pb, pr, pt, palette::progressFill);
        });
        // Comes after the fill so that the bar's edge stays visible over the filled part.
        bevel(l, b, r, t, false);
        break;
    default: break;
    }
}

WIDGET_API void XPGetTrackDefaultDimensions(XPTrackStyle inStyle, int *outWidth,
                                            int *outCanBeLit) {
    // Progress bars are reported as never lit, in line with XPDrawTrack, which doesn't look at
    // inLit for them.
    if (outWidth) *outWidth = inStyle == xpTrack_Progress ? 12 : 16;
    if (outCanBeLit) *outCanBeLit = inStyle == xpTrack_Progress ? 0 : 1;
}

// Any output may be null. A horizontal scroll bar 100 by 16 with range 0 to 100 and value 25 has
// buttons and thumb of 16 each, leaving 52 to share: 13 below the thumb and 39 above, for a total
// of 100.
WIDGET_API void XPGetTrackMetrics(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax,
                                  int inValue, XPTrackStyle inTrackStyle, int *outIsVertical,
                                  int *outDownBtnSize, int *outDownPageSize, int *outThumbSize,
                                  int *outUpPageSize, int *outUpBtnSize) {
    const TrackLayout k = layoutTrack(inX1, inY1, inX2, inY2, inMin, inMax, inValue, inTrackStyle);
    if (outIsVertical) *outIsVertical = k.vertical ? 1 : 0;
    if (outDownBtnSize) *outDownBtnSize = k.downButton;
    if (outDownPageSize) *outDownPageSize = k.downPage;
    if (outThumbSize) *outThumbSize = k.thumb;
    if (outUpPageSize) *outUpPageSize = k.upPage;
    if (outUpBtnSize) *outUpBtnSize = k.upButton;
}
