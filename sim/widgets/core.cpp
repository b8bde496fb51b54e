// The widget core: tree, geometry, descriptors, properties, callbacks, dispatch and focus,
// and the legacy window each root widget lives in.
#include <GL/gl.h>
#include <XPWidgets.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "font/font_metrics.h"
#include "host/list_snapshot.h"
#include "widgets/widget.h"

namespace xpsim::widgets {
namespace {

// widgets and live hold the same pointers, one for order and the other for quick checks, and must
// change together. The raw pointers own their widgets until forget() or destroyAll() moves them to
// destroyed.
struct State {
    std::vector<Widget *> widgets;  // creation order
    std::unordered_set<Widget *> live;
    std::vector<std::unique_ptr<Widget>> destroyed;  // freed once no dispatch runs
    Widget *focus = nullptr;
    int dispatchDepth = 0;
};

State &state() {
    static State s;
    return s;
}

// A widget destroyed while a message to it (or any other) is being handled stays allocated
// until the outermost dispatch returns, so callers up the stack never touch freed memory.
class DispatchScope {
public:
    DispatchScope() { ++state().dispatchDepth; }
    ~DispatchScope() {
        if (--state().dispatchDepth == 0) state().destroyed.clear();
    }
    DispatchScope(const DispatchScope &) = delete;
    DispatchScope &operator=(const DispatchScope &) = delete;
};

// Runs the callbacks from the front, newest first, over a ListSnapshot rather than the list
// itself, because a callback may add another through XPAddWidgetCallback. xpMode_Once returns the
// first answer as it is; xpMode_DirectAllCallbacks goes on after one has handled the message, the
// other modes stop there. A callback that destroys the widget ends the round.
int callCallbacks(Widget *w, XPWidgetMessage message, XPDispatchMode mode, intptr_t p1,
                  intptr_t p2) {
    const ListSnapshot<XPWidgetFunc_t> callbacks(w->callbacks);
    int handled = 0;
    for (XPWidgetFunc_t callback : callbacks) {
        const int answer = callback(message, w, p1, p2);
        if (mode == xpMode_Once) return answer;
        if (answer) {
            handled = 1;
            if (mode != xpMode_DirectAllCallbacks) break;
        }
        if (!lookup(w)) break;
    }
    return handled;
}

int dispatch(Widget *w, XPWidgetMessage message, XPDispatchMode mode, intptr_t p1, intptr_t p2) {
    DispatchScope scope;
    const int handled = callCallbacks(w, message, mode, p1, p2);
    switch (mode) {
    case xpMode_UpChain:
        // The parent is read after the callbacks ran, so a widget moved by its handler passes the
        // message to its new parent.
        if (!handled && lookup(w) && w->parent) return dispatch(w->parent, message, mode, p1, p2);
        return handled;
    case xpMode_Recursive:
        if (lookup(w)) {
            // The children get the message whether or not the widget handled it, and their answers
            // are not counted. Each is looked up again, since a sibling's handler may have
            // destroyed it.
            const ListSnapshot<Widget *> children(w->children);
            for (Widget *child : children)
                if (lookup(child)) dispatch(child, message, mode, p1, p2);
        }
        return handled;
    default:
        return handled;
    }
}

int send(Widget *w, XPWidgetMessage message, XPDispatchMode mode = xpMode_Direct,
         intptr_t p1 = 0, intptr_t p2 = 0) {
    return dispatch(w, message, mode, p1, p2);
}

// A root is its own root. Null comes back for a null widget and for a tree with no root at its
// top.
Widget *rootOf(Widget *w) {
    while (w && !w->root) w = w->parent;
    return w;
}

bool inside(const Widget &w, int x, int y) {
    return x >= w.left && x <= w.right && y >= w.bottom && y <= w.top;
}

bool isAncestorOrSelf(const Widget *candidate, const Widget *w) {
    for (; w; w = w->parent)
        if (w == candidate) return true;
    return false;
}

struct Box {
    int left, top, right, bottom;
};

// Intersects the widget with every ancestor. With a widget from 50 to 90 across in a parent from 0
// to 40, left stays 50 and right becomes 40: a reversed box means nothing shows. A tree without a
// root is not clipped at all.
Box exposedBox(const Widget *w) {
    Box box{w->left, w->top, w->right, w->bottom};
    if (!rootOf(const_cast<Widget *>(w))) return box;
    for (const Widget *p = w->parent; p; p = p->parent) {
        box.left = std::max(box.left, p->left);
        box.right = std::min(box.right, p->right);
        box.bottom = std::max(box.bottom, p->bottom);
        box.top = std::min(box.top, p->top);
    }
    return box;
}

// Paints a widget and then its children, so later children cover earlier ones. Each message may
// end in the widget's destruction, hence the lookups between the steps.
void paint(Widget *w) {
    if (!w->visible) return;
    const Box box = exposedBox(w);
    const int exposed[4] = {box.left, box.top, box.right, box.bottom};
    // The first paint only records the box; from then on a difference sends xpMsg_ExposedChanged
    // before the painting.
    const bool moved = w->painted && !std::equal(exposed, exposed + 4, w->exposed);
    std::copy(exposed, exposed + 4, w->exposed);
    w->painted = true;
    if (moved) {
        send(w, xpMsg_ExposedChanged);
        if (!lookup(w)) return;
    }
    if (box.right < box.left || box.top < box.bottom) return;
    // A widget that handles xpMsg_Paint takes over its whole subtree: neither xpMsg_Draw nor the
    // children follow.
    if (send(w, xpMsg_Paint)) return;
    const bool clip = property(w, xpProperty_Clip) != 0;
    if (clip) {
        glPushAttrib(GL_SCISSOR_BIT);
        glEnable(GL_SCISSOR_TEST);
        // Edges are included, so the size needs one more: 10 to 40 is 31 pixels wide.
        glScissor(box.left, box.bottom, box.right - box.left + 1, box.top - box.bottom + 1);
    }
    if (lookup(w)) send(w, xpMsg_Draw);
    if (clip) glPopAttrib();
    if (!lookup(w)) return;
    const ListSnapshot<Widget *> children(w->children);
    for (Widget *child : children)
        if (lookup(child)) paint(child);
}

// The legacy window of a root widget: it paints the tree, climbs for a taker of each press
// and hands keys to the focused widget.
void drawRootWindow(XPLMWindowID, void *refcon) {
    DispatchScope scope;
    if (Widget *root = lookup(refcon)) paint(root);
}

// Returns 1 even when no widget takes the press, so the click does not pass through to what lies
// behind the window.
int mouseRootWindow(XPLMWindowID, int x, int y, XPLMMouseStatus status, void *refcon) {
    DispatchScope scope;
    Widget *root = lookup(refcon);
    if (!root) return 1;
    XPMouseState_t mouse{};
    mouse.x = x;
    mouse.y = y;
    const auto p1 = reinterpret_cast<intptr_t>(&mouse);
    if (status == xplm_MouseDown) {
        root->mouseCapture = nullptr;
        auto *hit = static_cast<Widget *>(XPGetWidgetForLocation(root, x, y, 1, 1));
        // Starts at the deepest visible widget under the pointer and climbs until one answers.
        // That widget alone gets the following drags and the release, wherever the pointer goes.
        for (Widget *w = hit; w; w = w->parent) {
            if (send(w, xpMsg_MouseDown, xpMode_Direct, p1)) {
                if (lookup(root) && lookup(w)) root->mouseCapture = w;
                break;
            }
            if (!lookup(w)) break;
        }
        return 1;
    }
    Widget *taker = root->mouseCapture;
    if (status == xplm_MouseUp) root->mouseCapture = nullptr;
    if (taker && lookup(taker))
        send(taker, status == xplm_MouseUp ? xpMsg_MouseUp : xpMsg_MouseDrag, xpMode_Direct, p1);
    return 1;
}

void keyRootWindow(XPLMWindowID, char key, XPLMKeyFlags flags, char virtualKey, void *refcon,
                   int losingFocus) {
    DispatchScope scope;
    Widget *root = lookup(refcon);
    Widget *focused = state().focus;
    // XPSetKeyboardFocus stores the new widget before it calls XPLMTakeKeyboardFocus, so a loss
    // reported by the old window fails this test and the new focus stays.
    if (!root || !focused || rootOf(focused) != root) return;
    if (losingFocus) {
        state().focus = nullptr;
        send(focused, xpMsg_KeyLoseFocus, xpMode_Direct, 1);
        return;
    }
    XPKeyState_t keyState{key, flags, virtualKey};
    send(focused, xpMsg_KeyPress, xpMode_UpChain, reinterpret_cast<intptr_t>(&keyState));
}

// Clears the captures that name the widget, takes it off both lists and hands it over to
// destroyed. From here lookup() rejects it, while its memory lasts until the outermost
// DispatchScope ends.
void forget(Widget *w) {
    State &s = state();
    for (Widget *other : s.widgets)
        if (other->mouseCapture == w) other->mouseCapture = nullptr;
    std::erase(s.widgets, w);
    s.live.erase(w);
    s.destroyed.emplace_back(w);
}

// Order matters: focus, parent, children, the widget's own xpMsg_Destroy, window, then the lists.
// Handlers run while the widget is still live and may destroy it themselves, so lookup() is asked
// again after them.
void destroy(Widget *w, bool destroyChildren, int partOfRecursiveDelete) {
    State &s = state();
    DispatchScope scope;
    if (s.focus == w) {
        // Cleared first, so keyRootWindow finds no focused widget if the window reports the loss;
        // the widget gets no xpMsg_KeyLoseFocus here.
        s.focus = nullptr;
        XPLMTakeKeyboardFocus(nullptr);
    }
    if (Widget *parent = w->parent) {
        std::erase(parent->children, w);
        w->parent = nullptr;
        send(parent, xpMsg_LoseChild, xpMode_Direct, reinterpret_cast<intptr_t>(w));
    }
    // Taken as a copy, since handlers may create, move or destroy widgets meanwhile. Without
    // destroyChildren the children stay live as detached trees, which are not painted until they
    // are placed again.
    const std::vector<Widget *> children = w->children;
    w->children.clear();
    for (Widget *child : children) {
        if (!lookup(child)) continue;
        child->parent = nullptr;
        if (destroyChildren) destroy(child, true, 1);
    }
    if (!lookup(w)) return;
    // Each callback hears of the end, even after one has answered. The parameter is 1 for a child
    // that goes with its parent and 0 for the widget the call began with.
    send(w, xpMsg_Destroy, xpMode_DirectAllCallbacks, partOfRecursiveDelete);
    if (!lookup(w)) return;
    if (w->window) XPLMDestroyWindow(w->window);
    w->window = nullptr;
    forget(w);
}

// Refuses a missing callback and a root with a container. A container id that is not live is not
// refused: XPPlaceWidgetWithin ignores it and the widget comes back without a parent.
Widget *create(int left, int top, int right, int bottom, int visible, const char *descriptor,
               int isRoot, XPWidgetID container, XPWidgetFunc_t callback, int widgetClass) {
    if (!callback || (isRoot && container)) return nullptr;
    State &s = state();
    auto *w = new Widget;
    w->left = left;
    w->top = top;
    w->right = right;
    w->bottom = bottom;
    w->visible = visible != 0;
    w->root = isRoot != 0;
    w->widgetClass = widgetClass;
    w->descriptor = descriptor ? descriptor : "";
    w->callbacks.push_back(callback);
    // Listed before the window and xpMsg_Create, because the window callbacks, and the widget
    // calls a handler makes, accept only live widgets.
    s.widgets.push_back(w);
    s.live.insert(w);
    if (w->root)
        w->window = XPLMCreateWindow(left, top, right, bottom, visible, drawRootWindow,
                                     keyRootWindow, mouseRootWindow, w);
    // Sent before the widget is placed in its container. The handler may also destroy the widget,
    // in which case create() returns null.
    send(w, xpMsg_Create, xpMode_Direct, 0);
    if (lookup(w) && container) XPPlaceWidgetWithin(w, container);
    return lookup(w);
}

}  // namespace

// An id is the widget's address. It is only compared with the live set, never followed, so this
// can be asked about a widget that has just been destroyed.
Widget *lookup(XPWidgetID id) {
    auto *w = static_cast<Widget *>(id);
    return w && state().live.contains(w) ? w : nullptr;
}

const std::vector<Widget *> &liveWidgets() { return state().widgets; }

intptr_t property(XPWidgetID id, XPWidgetPropertyID property) {
    return XPGetWidgetProperty(id, property, nullptr);
}

// Text is drawn on its baseline: the capitals' middle lands on the box's middle.
int centredTextY(int bottom, int top) { return (bottom + top) / 2 - 3; }

void destroyAll() {
    // Tree by tree from the top, as XPDestroyWidget with its children does; a handler may
    // destroy other widgets on the way.
    const std::vector<Widget *> widgets = state().widgets;
    for (Widget *w : widgets) {
        // Widgets with a parent are skipped, since they go with the tree above them.
        if (lookup(w) && w->parent == nullptr) destroy(w, true, 0);
    }
    // Widgets created by a destroy handler are not worth another round.
    State &s = state();
    for (Widget *w : s.widgets) {
        if (w->window) XPLMDestroyWindow(w->window);
        s.destroyed.emplace_back(w);
    }
    s.widgets.clear();
    s.live.clear();
    s.focus = nullptr;
    // Inside a dispatch the callers may still use these widgets, so the outermost DispatchScope
    // frees them.
    if (s.dispatchDepth == 0) s.destroyed.clear();
}

}  // namespace xpsim::widgets

using namespace xpsim::widgets;

WIDGET_API XPWidgetID XPCreateWidget(int inLeft, int inTop, int inRight, int inBottom,
                                     int inVisible, const char *inDescriptor, int inIsRoot,
                                     XPWidgetID inContainer, XPWidgetClass inClass) {
    XPWidgetFunc_t classFunction = XPGetWidgetClassFunc(inClass);
    if (!classFunction) return nullptr;
    return create(inLeft, inTop, inRight, inBottom, inVisible, inDescriptor, inIsRoot,
                  inContainer, classFunction, inClass);
}

WIDGET_API XPWidgetID XPCreateCustomWidget(int inLeft, int inTop, int inRight, int inBottom,
                                           int inVisible, const char *inDescriptor, int inIsRoot,
                                           XPWidgetID inContainer, XPWidgetFunc_t inCallback) {
    return create(inLeft, inTop, inRight, inBottom, inVisible, inDescriptor, inIsRoot,
                  inContainer, inCallback, -1);
}

WIDGET_API void XPDestroyWidget(XPWidgetID inWidget, int inDestroyChildren) {
    if (Widget *w = lookup(inWidget)) destroy(w, inDestroyChildren != 0, 0);
}

WIDGET_API int XPSendMessageToWidget(XPWidgetID inWidget, XPWidgetMessage inMessage,
                                     XPDispatchMode inMode, intptr_t inParam1, intptr_t inParam2) {
    Widget *w = lookup(inWidget);
    return w ? dispatch(w, inMessage, inMode, inParam1, inParam2) : 0;
}

// A null container detaches the child. Roots, dead ids and a container inside the child's own
// subtree are refused; the last would close the parent chain into a loop, and a climb along it
// would not end.
WIDGET_API void XPPlaceWidgetWithin(XPWidgetID inSubWidget, XPWidgetID inContainer) {
    Widget *child = lookup(inSubWidget);
    Widget *container = lookup(inContainer);
    if (!child || child->root || (inContainer && !container)) return;
    if (container && isAncestorOrSelf(child, container)) return;
    DispatchScope scope;
    if (Widget *old = child->parent) {
        std::erase(old->children, child);
        child->parent = nullptr;
        send(old, xpMsg_LoseChild, xpMode_Direct, reinterpret_cast<intptr_t>(child));
    }
    if (!lookup(child) || (container && !lookup(container))) return;
    child->parent = container;
    send(child, xpMsg_AcceptParent, xpMode_Direct, reinterpret_cast<intptr_t>(container));
    // The child joins the list only once it has accepted the parent.
    if (!container || !lookup(child) || child->parent != container) return;
    // destroy() clears the parent of the widgets in its children list, and this child is not
    // listed yet, so its pointer to the dead container is cleared here.
    if (!lookup(container)) {
        child->parent = nullptr;
        return;
    }
    // The end of the list is the front: paint() draws it last and XPGetWidgetForLocation tries it
    // first.
    container->children.push_back(child);
    send(container, xpMsg_AcceptChild, xpMode_Direct, reinterpret_cast<intptr_t>(child));
}

WIDGET_API int XPCountChildWidgets(XPWidgetID inWidget) {
    const Widget *w = lookup(inWidget);
    return w ? static_cast<int>(w->children.size()) : 0;
}

WIDGET_API XPWidgetID XPGetNthChildWidget(XPWidgetID inWidget, int inIndex) {
    const Widget *w = lookup(inWidget);
    if (!w || inIndex < 0 || inIndex >= static_cast<int>(w->children.size())) return nullptr;
    return w->children[inIndex];
}

WIDGET_API XPWidgetID XPGetParentWidget(XPWidgetID inWidget) {
    const Widget *w = lookup(inWidget);
    return w ? w->parent : nullptr;
}

// Sends a message only on a real change. Descendants keep their own flag, and XPIsWidgetVisible
// combines the flags up the tree.
static void setShown(XPWidgetID id, bool shown) {
    Widget *w = lookup(id);
    if (!w || w->visible == shown) return;
    w->visible = shown;
    if (w->window) XPLMSetWindowIsVisible(w->window, shown ? 1 : 0);
    send(w, shown ? xpMsg_Shown : xpMsg_Hidden, xpMode_UpChain, reinterpret_cast<intptr_t>(w));
}

WIDGET_API void XPShowWidget(XPWidgetID inWidget) { setShown(inWidget, true); }

WIDGET_API void XPHideWidget(XPWidgetID inWidget) { setShown(inWidget, false); }

WIDGET_API int XPIsWidgetVisible(XPWidgetID inWidget) {
    const Widget *w = lookup(inWidget);
    if (!w) return 0;
    for (; w; w = w->parent)
        if (!w->visible) return 0;
    return 1;
}

WIDGET_API XPWidgetID XPFindRootWidget(XPWidgetID inWidget) { return rootOf(lookup(inWidget)); }

WIDGET_API void XPBringRootWidgetToFront(XPWidgetID inWidget) {
    if (Widget *root = rootOf(lookup(inWidget))) XPLMBringWindowToFront(root->window);
}

WIDGET_API int XPIsWidgetInFront(XPWidgetID inWidget) {
    Widget *root = rootOf(lookup(inWidget));
    return root && XPLMIsWindowInFront(root->window) ? 1 : 0;
}

WIDGET_API void XPGetWidgetGeometry(XPWidgetID inWidget, int *outLeft, int *outTop,
                                    int *outRight, int *outBottom) {
    const Widget *w = lookup(inWidget);
    if (!w) return;
    if (outLeft) *outLeft = w->left;
    if (outTop) *outTop = w->top;
    if (outRight) *outRight = w->right;
    if (outBottom) *outBottom = w->bottom;
}

WIDGET_API void XPSetWidgetGeometry(XPWidgetID inWidget, int inLeft, int inTop, int inRight,
                                    int inBottom) {
    Widget *w = lookup(inWidget);
    if (!w) return;
    // Worked out before the fields change. Going from left 10, top 50, right 60, bottom 20 to 15,
    // 60, 75, 20 gives 5, 0, 10, 10: the shift of left and bottom, then the growth in width and
    // height. Children are not moved here.
    XPWidgetGeometryChange_t change{inLeft - w->left, inBottom - w->bottom,
                                    (inRight - inLeft) - (w->right - w->left),
                                    (inTop - inBottom) - (w->top - w->bottom)};
    w->left = inLeft;
    w->top = inTop;
    w->right = inRight;
    w->bottom = inBottom;
    if (w->window) XPLMSetWindowGeometry(w->window, inLeft, inTop, inRight, inBottom);
    send(w, xpMsg_Reshape, xpMode_UpChain, reinterpret_cast<intptr_t>(w),
         reinterpret_cast<intptr_t>(&change));
}

// The coordinates are in the same space as the geometry, not relative to the container. The last
// child that contains the point wins, and the container itself is returned when none does. With
// inRecursive the search goes on inside that child.
WIDGET_API XPWidgetID XPGetWidgetForLocation(XPWidgetID inContainer, int inXOffset,
                                             int inYOffset, int inRecursive, int inVisibleOnly) {
    Widget *w = lookup(inContainer);
    if (!w || (inVisibleOnly && !w->visible) || !inside(*w, inXOffset, inYOffset)) return nullptr;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Widget *child = *it;
        if (inVisibleOnly && !child->visible) continue;
        if (!inside(*child, inXOffset, inYOffset)) continue;
        return inRecursive ? XPGetWidgetForLocation(child, inXOffset, inYOffset, 1, inVisibleOnly)
                           : child;
    }
    return w;
}

WIDGET_API void XPGetWidgetExposedGeometry(XPWidgetID inWidgetID, int *outLeft, int *outTop,
                                           int *outRight, int *outBottom) {
    const Widget *w = lookup(inWidgetID);
    if (!w) return;
    const Box box = exposedBox(w);
    if (outLeft) *outLeft = box.left;
    if (outTop) *outTop = box.top;
    if (outRight) *outRight = box.right;
    if (outBottom) *outBottom = box.bottom;
}

WIDGET_API void XPSetWidgetDescriptor(XPWidgetID inWidget, const char *inDescriptor) {
    Widget *w = lookup(inWidget);
    if (!w) return;
    w->descriptor = inDescriptor ? inDescriptor : "";
    send(w, xpMsg_DescriptorChanged);
}

WIDGET_API int XPGetWidgetDescriptor(XPWidgetID inWidget, char *outDescriptor,
                                     int inMaxDescLength) {
    const Widget *w = lookup(inWidget);
    if (!w) return 0;
    if (outDescriptor && inMaxDescLength > 0)
        std::strncpy(outDescriptor, w->descriptor.c_str(), static_cast<size_t>(inMaxDescLength));
    // The full length comes back whatever was copied, so a null buffer can be used to ask for the
    // size.
    return static_cast<int>(w->descriptor.size());
}

WIDGET_API XPLMWindowID XPGetWidgetUnderlyingWindow(XPWidgetID inWidget) {
    const Widget *w = lookup(inWidget);
    return w ? w->window : nullptr;
}

WIDGET_API void XPSetWidgetProperty(XPWidgetID inWidget, XPWidgetPropertyID inProperty,
                                    intptr_t inValue) {
    Widget *w = lookup(inWidget);
    if (!w) return;
    w->properties[inProperty] = inValue;
    send(w, xpMsg_PropertyChanged, xpMode_Direct, inProperty, inValue);
}

// A missing property and a stored 0 both return 0; inExists tells them apart.
WIDGET_API intptr_t XPGetWidgetProperty(XPWidgetID inWidget, XPWidgetPropertyID inProperty,
                                        int *inExists) {
    const Widget *w = lookup(inWidget);
    const auto found = w ? w->properties.find(inProperty) : decltype(w->properties.end()){};
    const bool exists = w && found != w->properties.end();
    if (inExists) *inExists = exists ? 1 : 0;
    return exists ? found->second : 0;
}

WIDGET_API XPWidgetID XPSetKeyboardFocus(XPWidgetID inWidget) {
    State &s = state();
    DispatchScope scope;
    if (!inWidget) {
        Widget *previous = s.focus;
        s.focus = nullptr;
        if (previous) send(previous, xpMsg_KeyLoseFocus, xpMode_Direct, 0);
        XPLMTakeKeyboardFocus(nullptr);
        return nullptr;
    }
    Widget *w = lookup(inWidget);
    if (!w) return nullptr;
    if (s.focus == w) return w;
    Widget *root = rootOf(w);
    // Keys arrive through the root's window, so a tree without a root cannot take the focus.
    if (!root) return nullptr;
    if (!send(w, xpMsg_KeyTakeFocus, xpMode_Direct, 0) || !lookup(w)) return nullptr;
    // Read after the message, as its handler may have moved the focus. The loser hears 1 here,
    // when another widget takes over, and 0 when the focus is given up.
    Widget *previous = s.focus;
    s.focus = w;
    if (previous && lookup(previous)) send(previous, xpMsg_KeyLoseFocus, xpMode_Direct, 1);
    if (lookup(root)) XPLMTakeKeyboardFocus(root->window);
    return s.focus;
}

WIDGET_API void XPLoseKeyboardFocus(XPWidgetID inWidget) {
    State &s = state();
    Widget *w = lookup(inWidget);
    if (!w || s.focus != w) return;
    DispatchScope scope;
    s.focus = nullptr;
    send(w, xpMsg_KeyLoseFocus, xpMode_Direct, 0);
    // Offers the focus up the tree, with 1 as the parameter, until an ancestor accepts; if none
    // does, it goes back to the simulator.
    for (Widget *a = lookup(w) ? w->parent : nullptr; a; a = a->parent) {
        if (send(a, xpMsg_KeyTakeFocus, xpMode_Direct, 1) && lookup(a)) {
            s.focus = a;
            if (Widget *root = rootOf(a)) XPLMTakeKeyboardFocus(root->window);
            return;
        }
        if (!lookup(a)) break;
    }
    XPLMTakeKeyboardFocus(nullptr);
}

WIDGET_API XPWidgetID XPGetWidgetWithFocus(void) { return state().focus; }

WIDGET_API void XPAddWidgetCallback(XPWidgetID inWidget, XPWidgetFunc_t inNewCallback) {
    Widget *w = lookup(inWidget);
    if (!w || !inNewCallback) return;
    // At the front, so it hears messages before the older callbacks and can keep them from these.
    // xpMode_Once then reaches only this one, with 1 as the parameter where a real creation passes
    // 0.
    w->callbacks.insert(w->callbacks.begin(), inNewCallback);
    send(w, xpMsg_Create, xpMode_Once, 1);
}
