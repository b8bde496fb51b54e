// Drawing callbacks and legacy windows: registration, z-order, focus and event routing.
#include "host/display.h"

#include <algorithm>
#include <memory>

#include "host/list_snapshot.h"
#include "host/plugins.h"

namespace xpsim::display {
namespace {

// Keeps the drawing callbacks and windows in one shared State and lets plug-in callbacks change
// both while they are being walked. A window's handle is its Window pointer, looked up in zOrder
// before it is followed. Destroying a window takes it out of zOrder at once, but its memory waits
// in destroyed until callDepth is back at zero; a drawing callback unregistered meanwhile is only
// marked. Calls into a plug-in run under a CallingPlugin for the owner recorded at registration.
struct DrawCallback {
    XPLMDrawCallback_f callback;
    XPLMDrawingPhase phase;
    int before;
    void *refcon;
    XPLMPluginID plugin;
    bool removed = false;
    long calls = 0;
};

struct Window {
    int left, top, right, bottom;
    bool visible;
    XPLMDrawWindow_f draw;
    XPLMHandleKey_f key;
    XPLMHandleMouseClick_f mouse;
    void *refcon;
    XPLMPluginID plugin;
};

struct State {
    std::vector<DrawCallback> drawCallbacks;
    std::vector<Window *> zOrder;  // back to front
    std::vector<std::unique_ptr<Window>> destroyed;  // freed once no callback runs
    Window *focus = nullptr;
    // The window that accepted the last press. It receives drags and the release even when the
    // pointer has left it.
    Window *mouseTaker = nullptr;
    int mouseX = 0, mouseY = 0;
    int callDepth = 0;
    // Rises when a window is created, destroyed or actually raised; mouseEvent compares two
    // readings to learn whether a click callback rearranged the windows.
    unsigned zOrderChanges = 0;
};

State &state() {
    static State s;
    return s;
}

// Freeing waits until every callback on the stack has returned, so a window may destroy
// itself (or any other) from inside its own callbacks.
class CallbackScope {
public:
    CallbackScope() { ++state().callDepth; }
    ~CallbackScope() {
        // Only the outermost scope frees. A focus change made inside a mouse callback takes the
        // depth through 1, 2, 1, 0, and the memory goes at the final 0.
        if (--state().callDepth == 0) state().destroyed.clear();
    }
    CallbackScope(const CallbackScope &) = delete;
    CallbackScope &operator=(const CallbackScope &) = delete;
};

bool phaseExists(XPLMDrawingPhase phase) {
    switch (phase) {
    case 0: case 5: case 10: case 15: case 20: case 25: case 30: case 31:
    case 35: case 40: case 45: case 50: case 55:
        return true;
    default:
        return false;
    }
}

// The handle is compared as an address and not dereferenced, so null or the handle of a window no
// longer in zOrder simply answers null.
Window *lookup(XPLMWindowID id) {
    auto &z = state().zOrder;
    auto it = std::find(z.begin(), z.end(), static_cast<Window *>(id));
    return it == z.end() ? nullptr : *it;
}

// All four edges belong to the window: with left 10 and right 20, both x = 10 and x = 20 are
// inside.
bool contains(const Window &w, int x, int y) {
    return x >= w.left && x <= w.right && y >= w.bottom && y <= w.top;
}

void raise(Window *w) {
    auto &z = state().zOrder;
    auto it = std::find(z.begin(), z.end(), w);
    // A window already in front stays put and does not count as a change of order.
    if (it == z.end() || it + 1 == z.end()) return;
    z.erase(it);
    z.push_back(w);
    ++state().zOrderChanges;
}

void sendLosingFocus(Window *w) {
    if (!w->key) return;
    CallbackScope scope;
    plugins::CallingPlugin calling(w->plugin);
    // The final 1 marks the loss of focus; keyEvent passes 0 there for a real key.
    w->key(w, 0, 0, 0, w->refcon, 1);
}

// Opens no CallbackScope of its own, because mouseEvent holds one around its calls. Without a
// mouse callback the answer is 0, so a press passes on to the window below.
int callMouse(Window *w, int x, int y, XPLMMouseStatus status) {
    if (!w->mouse) return 0;
    plugins::CallingPlugin calling(w->plugin);
    return w->mouse(w, x, y, status, w->refcon);
}

// Drawing callbacks running now, one within another.
int drawingDepth = 0;

}  // namespace

bool drawing() { return drawingDepth > 0; }

int callDrawCallbacks(XPLMDrawingPhase phase, int before) {
    auto &callbacks = state().drawCallbacks;
    int letSimulatorDraw = 1;
    {
        CallbackScope scope;
        ++drawingDepth;
        // Lowers the depth on every way out of the block, an exception from a callback included.
        struct Leave {
            ~Leave() { --drawingDepth; }
        } leave;
        // Index loop: callbacks may register or unregister others while we run.
        for (size_t i = 0; i < callbacks.size(); ++i) {
            // A copy, because a callback that registers another may make the vector reallocate.
            // Since size() is read on each turn, an entry added meanwhile is still reached in this
            // pass.
            const DrawCallback c = callbacks[i];
            if (c.removed || c.phase != phase || c.before != (before ? 1 : 0) || !plugins::enabled(c.plugin))
                continue;
            // Counted in the stored entry, as c is only a copy. Unregistering during the pass
            // marks instead of erasing, so i still names the same callback.
            ++callbacks[i].calls;
            plugins::CallingPlugin calling(c.plugin);
            // One refusal is enough: before callbacks answering 1, 0, 1 give 0, yet the third
            // still runs. Answers of after callbacks are ignored.
            if (c.callback(phase, before, c.refcon) == 0 && before) letSimulatorDraw = 0;
        }
    }
    // The scope above has closed, so the depth is 0 unless this call was itself made within a
    // callback. Erasing then would shift entries under an outer loop.
    if (state().callDepth == 0)
        std::erase_if(callbacks, [](const DrawCallback &c) { return c.removed; });
    return letSimulatorDraw;
}

std::vector<DrawCallbackInfo> drawCallbacks() {
    std::vector<DrawCallbackInfo> out;
    for (const DrawCallback &c : state().drawCallbacks)
        if (!c.removed) out.push_back({c.phase, c.before, c.plugin, c.calls});
    return out;
}

void drawWindows() {
    CallbackScope scope;
    const ListSnapshot<Window *> order(state().zOrder);
    for (Window *w : order) {
        // An earlier draw callback may have destroyed this window. Its memory is still held by the
        // scope, so only the lookup tells that it is gone.
        if (!lookup(w) || !w->visible || !w->draw || !plugins::enabled(w->plugin)) continue;
        plugins::CallingPlugin calling(w->plugin);
        w->draw(w, w->refcon);
    }
}

bool mouseEvent(int x, int y, XPLMMouseStatus status) {
    State &s = state();
    s.mouseX = x;
    s.mouseY = y;
    CallbackScope scope;
    if (status != xplm_MouseDown) {
        Window *taker = s.mouseTaker;
        // The release ends the capture before the callback runs; the local taker keeps the pointer
        // for that last call.
        if (status == xplm_MouseUp) s.mouseTaker = nullptr;
        if (!taker || !lookup(taker) || !plugins::enabled(taker->plugin)) return false;
        callMouse(taker, x, y, status);
        return true;
    }
    // A press that no window accepts thus leaves later drags without a receiver.
    s.mouseTaker = nullptr;
    const ListSnapshot<Window *> order(s.zOrder);
    // zOrder runs back to front, so the reverse walk offers the press to the topmost window first;
    // one that answers 0 lets it fall through.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window *w = *it;
        // A disabled plug-in's windows are neither drawn nor reached.
        if (!lookup(w) || !w->visible || !plugins::enabled(w->plugin) || !contains(*w, x, y)) continue;
        const unsigned changesBefore = s.zOrderChanges;
        if (!callMouse(w, x, y, status)) continue;
        // The callback may have destroyed its own window. The press still counts as consumed, but
        // nothing takes the drags.
        if (lookup(w)) {
            s.mouseTaker = w;
            // The clicked window comes to the front, unless the click itself arranged the
            // windows (a window it opened, one it raised) - that order stands.
            if (s.zOrderChanges == changesBefore) raise(w);
        }
        return true;
    }
    return false;
}

void moveMouse(int x, int y) {
    state().mouseX = x;
    state().mouseY = y;
}

// Answers true whenever a window has focus, even if it lacks a key callback or its plug-in is
// disabled and the key reaches nobody.
bool keyEvent(char key, XPLMKeyFlags flags, char virtualKey) {
    Window *w = state().focus;
    if (!w) return false;
    if (w->key && plugins::enabled(w->plugin)) {
        CallbackScope scope;
        plugins::CallingPlugin calling(w->plugin);
        w->key(w, key, flags, virtualKey, w->refcon, 0);
    }
    return true;
}

std::vector<WindowInfo> windowsBackToFront() {
    std::vector<WindowInfo> out;
    for (const Window *w : state().zOrder)
        out.push_back({const_cast<Window *>(w), w->left, w->top, w->right, w->bottom, w->visible});
    return out;
}

void reset() {
    State &s = state();
    // Ownership moves to destroyed instead of deleting here, so a reset made inside a callback
    // leaves the running window's memory in place.
    for (Window *w : s.zOrder) s.destroyed.emplace_back(w);
    s.zOrder.clear();
    s.drawCallbacks.clear();
    s.focus = nullptr;
    s.mouseTaker = nullptr;
    s.mouseX = s.mouseY = 0;
    if (s.callDepth == 0) s.destroyed.clear();
}

}  // namespace xpsim::display

using namespace xpsim::display;

XPLM_API int XPLMRegisterDrawCallback(XPLMDrawCallback_f inCallback, XPLMDrawingPhase inPhase,
                                      int inWantsBefore, void *inRefcon) {
    // Registering the same callback twice makes two entries: it is called twice and must be
    // unregistered twice.
    if (!inCallback || !phaseExists(inPhase)) return 0;
    state().drawCallbacks.push_back({inCallback, inPhase, inWantsBefore ? 1 : 0, inRefcon,
                                     xpsim::plugins::current()});
    return 1;
}

XPLM_API int XPLMUnregisterDrawCallback(XPLMDrawCallback_f inCallback, XPLMDrawingPhase inPhase,
                                        int inWantsBefore, void *inRefcon) {
    auto &callbacks = state().drawCallbacks;
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
        // Marked entries are skipped, so a second unregister within one pass finds the next
        // duplicate.
        if (it->removed || it->callback != inCallback || it->phase != inPhase ||
            it->before != (inWantsBefore ? 1 : 0) || it->refcon != inRefcon)
            continue;
        if (state().callDepth > 0)
            it->removed = true;
        else
            callbacks.erase(it);
        return 1;
    }
    return 0;
}

XPLM_API XPLMWindowID XPLMCreateWindow(int inLeft, int inTop, int inRight, int inBottom,
                                       int inIsVisible, XPLMDrawWindow_f inDrawCallback,
                                       XPLMHandleKey_f inKeyCallback,
                                       XPLMHandleMouseClick_f inMouseCallback, void *inRefcon) {
    auto *w = new Window{inLeft,         inTop,         inRight,         inBottom,
                         inIsVisible != 0, inDrawCallback, inKeyCallback, inMouseCallback,
                         inRefcon,       xpsim::plugins::current()};
    state().zOrder.push_back(w);
    ++state().zOrderChanges;
    return w;
}

XPLM_API void XPLMDestroyWindow(XPLMWindowID inWindowID) {
    State &s = state();
    Window *w = lookup(inWindowID);
    if (!w) return;
    // Focus and mouse capture are dropped without telling the window, so neither pointer outlasts
    // its place in zOrder.
    if (s.focus == w) s.focus = nullptr;
    if (s.mouseTaker == w) s.mouseTaker = nullptr;
    std::erase(s.zOrder, w);
    ++s.zOrderChanges;
    s.destroyed.emplace_back(w);
    if (s.callDepth == 0) s.destroyed.clear();
}

XPLM_API void XPLMGetScreenSize(int *outWidth, int *outHeight) {
    if (outWidth) *outWidth = kScreenWidth;
    if (outHeight) *outHeight = kScreenHeight;
}

XPLM_API void XPLMGetMouseLocation(int *outX, int *outY) {
    if (outX) *outX = state().mouseX;
    if (outY) *outY = state().mouseY;
}

XPLM_API void XPLMGetWindowGeometry(XPLMWindowID inWindowID, int *outLeft, int *outTop,
                                    int *outRight, int *outBottom) {
    const Window *w = lookup(inWindowID);
    // For an unknown window the caller's variables stay untouched.
    if (!w) return;
    if (outLeft) *outLeft = w->left;
    if (outTop) *outTop = w->top;
    if (outRight) *outRight = w->right;
    if (outBottom) *outBottom = w->bottom;
}

XPLM_API void XPLMSetWindowGeometry(XPLMWindowID inWindowID, int inLeft, int inTop, int inRight,
                                    int inBottom) {
    Window *w = lookup(inWindowID);
    if (!w) return;
    w->left = inLeft;
    w->top = inTop;
    w->right = inRight;
    w->bottom = inBottom;
}

XPLM_API int XPLMGetWindowIsVisible(XPLMWindowID inWindowID) {
    const Window *w = lookup(inWindowID);
    return w && w->visible ? 1 : 0;
}

XPLM_API void XPLMSetWindowIsVisible(XPLMWindowID inWindowID, int inIsVisible) {
    if (Window *w = lookup(inWindowID)) w->visible = inIsVisible != 0;
}

XPLM_API void *XPLMGetWindowRefCon(XPLMWindowID inWindowID) {
    const Window *w = lookup(inWindowID);
    return w ? w->refcon : nullptr;
}

XPLM_API void XPLMSetWindowRefCon(XPLMWindowID inWindowID, void *inRefcon) {
    if (Window *w = lookup(inWindowID)) w->refcon = inRefcon;
}

XPLM_API void XPLMTakeKeyboardFocus(XPLMWindowID inWindow) {
    State &s = state();
    Window *w = inWindow ? lookup(inWindow) : nullptr;
    // Null takes focus from every window, whereas an unknown handle changes nothing.
    if (inWindow && !w) return;
    if (s.focus == w) return;
    Window *previous = s.focus;
    // Focus moves before the old window is told, so a focus change made by its handler is not
    // overwritten.
    s.focus = w;
    if (previous) sendLosingFocus(previous);
}

XPLM_API void XPLMBringWindowToFront(XPLMWindowID inWindow) {
    if (Window *w = lookup(inWindow)) raise(w);
}

XPLM_API int XPLMIsWindowInFront(XPLMWindowID inWindow) {
    const auto &z = state().zOrder;
    auto it = std::find(z.begin(), z.end(), static_cast<Window *>(inWindow));
    // The window's own visibility is not considered.
    if (it == z.end()) return 0;
    // Hidden windows above it do not cover it.
    return std::none_of(it + 1, z.end(), [](const Window *w) { return w->visible; }) ? 1 : 0;
}
