// Drawing callbacks, free windows and the routing of mouse and keys to them.
#pragma once
#include <XPLMDisplay.h>
#include <vector>

namespace xpsim::display {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Calls the callbacks registered for the phase and before flag, in registration order.
// Answers 0 when a before callback asked to suppress the simulator's drawing.
int callDrawCallbacks(XPLMDrawingPhase phase, int before);
// A drawing callback is running now.
bool drawing();
// The drawing callbacks registered now, in registration order, with how often each was called.
struct DrawCallbackInfo {
    XPLMDrawingPhase phase;
    int before;
    XPLMPluginID plugin;
    long calls;
};
std::vector<DrawCallbackInfo> drawCallbacks();
// Calls the draw callback of every visible window, back to front.
void drawWindows();

// A mouse event at a screen point, routed as the simulator routes it: a press goes to the
// topmost visible window under the point; drags and the release go to the window that took
// the press. Answers whether a window consumed it.
bool mouseEvent(int x, int y, XPLMMouseStatus status);
// Moves the mouse without a button (hovering): what XPLMGetMouseLocation answers.
void moveMouse(int x, int y);
// A key to the window holding keyboard focus; answers whether one had it.
bool keyEvent(char key, XPLMKeyFlags flags, char virtualKey);

struct WindowInfo {
    XPLMWindowID id;
    int left, top, right, bottom;
    bool visible;
};
std::vector<WindowInfo> windowsBackToFront();

void reset();

}  // namespace xpsim::display
