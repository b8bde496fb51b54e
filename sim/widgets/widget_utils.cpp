// Helpers widget functions call for the common chores: raising, defocusing, dragging, layout.
#include <XPLMDisplay.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include <algorithm>
#include <vector>

namespace {
XPWidgetID clickBeingEaten = nullptr;  // XPUSelectIfNeeded swallows this press to its release
XPWidgetID focusGrabber = nullptr;     // XPUDefocusKeyboard's own brief grab of the focus
}  // namespace

// Fills ioWidgets in array order, so a container must stand before its children: entry 3 may name
// 0 to 2, whose IDs are already stored. An index that is neither PARAM_PARENT nor an earlier entry
// leaves the container null.
WIDGET_API void XPUCreateWidgets(const XPWidgetCreate_t *inWidgetDefs, int inCount,
                                 XPWidgetID inParamParent, XPWidgetID *ioWidgets) {
    for (int i = 0; i < inCount; ++i) {
        const XPWidgetCreate_t &d = inWidgetDefs[i];
        XPWidgetID container = nullptr;
        if (d.containerIndex == PARAM_PARENT)
            container = inParamParent;
        else if (d.containerIndex >= 0 && d.containerIndex < i)
            container = ioWidgets[d.containerIndex];
        ioWidgets[i] = XPCreateWidget(d.left, d.top, d.right, d.bottom, d.visible, d.descriptor,
                                      d.isRoot, d.isRoot ? nullptr : container, d.widgetClass);
    }
}

WIDGET_API void XPUMoveWidgetBy(XPWidgetID inWidget, int inDeltaX, int inDeltaY) {
    int l = 0, t = 0, r = 0, b = 0;
    XPGetWidgetGeometry(inWidget, &l, &t, &r, &b);
    XPSetWidgetGeometry(inWidget, l + inDeltaX, t + inDeltaY, r + inDeltaX, b + inDeltaY);
}

WIDGET_API int XPUFixedLayout(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                              intptr_t inParam2) {
    // A child's reshape also travels up to its parent, with the child's ID in inParam1. Ignoring
    // it keeps one child's move from shifting its siblings.
    if (inMessage != xpMsg_Reshape || reinterpret_cast<XPWidgetID>(inParam1) != inWidget)
        return 0;
    const auto *change = reinterpret_cast<const XPWidgetGeometryChange_t *>(inParam2);
    // When dx and dy are both 0 the children stay put, yet the message still counts as handled.
    if (change && (change->dx || change->dy)) {
        // The list is taken first because each move runs widget callbacks, which could change the
        // children while they are being indexed.
        std::vector<XPWidgetID> children;
        for (int i = 0; i < XPCountChildWidgets(inWidget); ++i)
            children.push_back(XPGetNthChildWidget(inWidget, i));
        for (XPWidgetID child : children) XPUMoveWidgetBy(child, change->dx, change->dy);
    }
    return 1;
}

WIDGET_API int XPUSelectIfNeeded(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t,
                                 intptr_t, int inEatClick) {
    if (inMessage == xpMsg_MouseDown) {
        // A new press drops any leftover from a press whose release never came here.
        clickBeingEaten = nullptr;
        // A widget already in front, or outside any root, leaves the click to the caller even with
        // inEatClick set.
        if (XPIsWidgetInFront(inWidget) || !XPFindRootWidget(inWidget)) return 0;
        XPBringRootWidgetToFront(inWidget);
        if (!inEatClick) return 0;
        clickBeingEaten = inWidget;
        return 1;
    }
    if (clickBeingEaten && clickBeingEaten == inWidget &&
        (inMessage == xpMsg_MouseDrag || inMessage == xpMsg_MouseUp)) {
        // Forgotten at the release, which is itself still swallowed.
        if (inMessage == xpMsg_MouseUp) clickBeingEaten = nullptr;
        return 1;
    }
    return 0;
}

WIDGET_API int XPUDefocusKeyboard(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t,
                                  intptr_t, int inEatClick) {
    if (inMessage == xpMsg_KeyTakeFocus && focusGrabber == inWidget) return 1;
    if (inMessage != xpMsg_MouseDown) return 0;
    // XPSetKeyboardFocus sends xpMsg_KeyTakeFocus back to the widget during the call, so the
    // marker must already be set for the first test to accept it. The former holder loses the
    // focus, which is then given up at once.
    focusGrabber = inWidget;
    XPSetKeyboardFocus(inWidget);
    focusGrabber = nullptr;
    XPLoseKeyboardFocus(inWidget);
    return inEatClick;
}

WIDGET_API int XPUDragWidget(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                             intptr_t, int inLeft, int inTop, int inRight, int inBottom) {
    if (inMessage != xpMsg_MouseDown && inMessage != xpMsg_MouseDrag && inMessage != xpMsg_MouseUp)
        return 0;
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(inParam1);
    if (!mouse) return 0;
    int l = 0, t = 0, r = 0, b = 0;
    XPGetWidgetGeometry(inWidget, &l, &t, &r, &b);
    if (inMessage == xpMsg_MouseDown) {
        if (!IN_RECT(mouse->x, mouse->y, inLeft, inTop, inRight, inBottom)) return 0;
        XPSetWidgetProperty(inWidget, xpProperty_Dragging, 1);
        // The grab point is kept relative to the left and bottom edges. With left 100 and bottom
        // 200, a press at (130, 250) stores 30 and 50; a drag to (180, 260) then puts left at 150
        // and bottom at 210.
        XPSetWidgetProperty(inWidget, xpProperty_DragXOff, mouse->x - l);
        XPSetWidgetProperty(inWidget, xpProperty_DragYOff, mouse->y - b);
        return 1;
    }
    if (!XPGetWidgetProperty(inWidget, xpProperty_Dragging, nullptr)) return 0;
    int screenWidth = 0, screenHeight = 0;
    XPLMGetScreenSize(&screenWidth, &screenHeight);
    // Clamping the pointer, not the widget, keeps the grabbed point on the screen while the edges
    // may pass beyond it.
    const int x = std::clamp(mouse->x, 0, screenWidth);
    const int y = std::clamp(mouse->y, 0, screenHeight);
    const int newLeft = x - static_cast<int>(XPGetWidgetProperty(inWidget, xpProperty_DragXOff, nullptr));
    const int newBottom = y - static_cast<int>(XPGetWidgetProperty(inWidget, xpProperty_DragYOff, nullptr));
    XPSetWidgetGeometry(inWidget, newLeft, newBottom + (t - b), newLeft + (r - l), newBottom);
    if (inMessage == xpMsg_MouseUp) XPSetWidgetProperty(inWidget, xpProperty_Dragging, 0);
    return 1;
}
