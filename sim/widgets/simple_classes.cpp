// The classes that only draw: sub windows, captions, progress bars and map symbols.
#include <XPStandardWidgets.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include "widgets/art.h"
#include "widgets/classes.h"
#include "widgets/text.h"
#include "widgets/widget.h"

namespace xpsim::widgets {
namespace {

// Reads the box once at construction. XPGetWidgetGeometry fills left, top, right, bottom, while
// the drawing calls below take left, bottom, right, top, so named fields keep the two orders from
// being mixed up.
struct Geometry {
    int left = 0, top = 0, right = 0, bottom = 0;
    explicit Geometry(XPWidgetID w) { XPGetWidgetGeometry(w, &left, &top, &right, &bottom); }
};

// A type that is neither screen nor list view gets the plain sub window look, so an unexpected
// property value still draws something.
XPWindowStyle subWindowStyle(intptr_t type) {
    switch (type) {
    case xpSubWindowStyle_Screen: return xpWindow_Screen;
    case xpSubWindowStyle_ListView: return xpWindow_ListView;
    default: return xpWindow_SubWindow;
    }
}

// Translates the widget property's numbering into the element numbering that XPDrawElement takes.
// An unlisted type gives -1, for which XPDrawElement has no case, so the widget stays blank.
XPElementStyle symbolElement(intptr_t type) {
    switch (type) {
    case xpShip: return xpElement_Ship;
    case xpILSGlideScope: return xpElement_ILSGlideScope;
    case xpMarkerLeft: return xpElement_MarkerLeft;
    case xp_Airport: return xpElement_Airport;
    case xpNDB: return xpElement_NDB;
    case xpVOR: return xpElement_VOR;
    case xpRadioTower: return xpElement_RadioTower;
    case xpAircraftCarrier: return xpElement_AircraftCarrier;
    case xpFire: return xpElement_Fire;
    case xpMarkerRight: return xpElement_MarkerRight;
    case xpCustomObject: return xpElement_CustomObject;
    case xpCoolingTower: return xpElement_CoolingTower;
    case xpSmokeStack: return xpElement_SmokeStack;
    case xpBuilding: return xpElement_Building;
    case xpPowerLine: return xpElement_PowerLine;
    case xpVORWithCompassRose: return xpElement_VORWithCompassRose;
    case xpOilPlatform: return xpElement_OilPlatform;
    case xpOilPlatformSmall: return xpElement_OilPlatformSmall;
    case xpWayPoint: return xpElement_Waypoint;
    default: return -1;
    }
}

}  // namespace

// Returning 1 marks a message as handled and 0 leaves it unhandled. Create and destroy are claimed
// although no per-widget state needs setting up or freeing.
int subWindowClass(XPWidgetMessage message, XPWidgetID w, intptr_t, intptr_t) {
    if (message == xpMsg_Create || message == xpMsg_Destroy) return 1;
    if (message != xpMsg_Draw) return 0;
    const Geometry g(w);
    XPDrawWindow(g.left, g.bottom, g.right, g.top, subWindowStyle(property(w, xpProperty_SubWindowType)));
    return 1;
}

int captionClass(XPWidgetMessage message, XPWidgetID w, intptr_t p1, intptr_t p2) {
    // Has to come first: a click on a window in the background brings it forward, and the final 1
    // makes that click count as used up.
    if (XPUSelectIfNeeded(message, w, p1, p2, 1)) return 1;
    if (message == xpMsg_Create || message == xpMsg_Destroy) return 1;
    if (message != xpMsg_Draw) return 0;
    const Geometry g(w);
    drawText(property(w, xpProperty_CaptionLit) ? art::textLit : art::textDark, g.left,
             centredTextY(g.bottom, g.top), descriptorOf(w));
    return 1;
}

int progressClass(XPWidgetMessage message, XPWidgetID w, intptr_t, intptr_t) {
    if (message == xpMsg_Create || message == xpMsg_Destroy) return 1;
    if (message != xpMsg_Draw) return 0;
    const Geometry g(w);
    // The three values are narrowed to int, then clamped by layoutTrack. With range 0 to 200 and
    // position 50, a bar 100 long is filled for 25 pixels; equal minimum and maximum leave it
    // empty.
    XPDrawTrack(g.left, g.bottom, g.right, g.top,
                static_cast<int>(property(w, xpProperty_ProgressMin)),
                static_cast<int>(property(w, xpProperty_ProgressMax)),
                static_cast<int>(property(w, xpProperty_ProgressPosition)), xpTrack_Progress, 0);
    return 1;
}

int generalGraphicsClass(XPWidgetMessage message, XPWidgetID w, intptr_t, intptr_t) {
    if (message == xpMsg_Create || message == xpMsg_Destroy) return 1;
    if (message != xpMsg_Draw) return 0;
    const Geometry g(w);
    // The trailing 0 asks for the unlit form, so symbols without a colour of their own use the
    // mark colour.
    XPDrawElement(g.left, g.bottom, g.right, g.top,
                  symbolElement(property(w, xpProperty_GeneralGraphicsType)), 0);
    return 1;
}

}  // namespace xpsim::widgets

// Links a standard class number to the function that receives its messages. An unknown number
// yields null, which the caller must check before calling through the result.
WIDGET_API XPWidgetFunc_t XPGetWidgetClassFunc(XPWidgetClass inWidgetClass) {
    using namespace xpsim::widgets;
    switch (inWidgetClass) {
    case xpWidgetClass_MainWindow: return mainWindowClass;
    case xpWidgetClass_SubWindow: return subWindowClass;
    case xpWidgetClass_Button: return buttonClass;
    case xpWidgetClass_TextField: return textFieldClass;
    case xpWidgetClass_ScrollBar: return scrollBarClass;
    case xpWidgetClass_Caption: return captionClass;
    case xpWidgetClass_GeneralGraphics: return generalGraphicsClass;
    case xpWidgetClass_Progress: return progressClass;
    default: return nullptr;
    }
}
