// Legacy windows: z-order, routing of presses, drags and releases, keyboard focus, drawing.
#include <XPLMDisplay.h>

#include <string>
#include <vector>

#include "host/display.h"
#include "host/plugins.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// Windows are created with callbacks that log to one shared list, mouse, key and draw events are
// fed to the host, and the tests compare the list with the expected routing. Each window's refcon
// points to a Behaviour, which gives the name to log and the way to react to a press. A press
// picks the window that then owns the drags and the release, while keys follow the keyboard focus,
// a separate state. Tests therefore finish a press with its release before they start the next
// one, and clear the list between steps.
struct Event {
    std::string window;
    int x, y;
    int status;  // a mouse status, or 0 for a key, -1 for losing focus
    char key = 0;
    XPLMKeyFlags flags = 0;
};
std::vector<Event> events;

struct Behaviour {
    std::string name;
    int answer = 1;          // of the mouse callback
    bool destroyOnPress = false;
};

// The event is logged before the window may be destroyed, so the press shows up even for a window
// that ends itself. An answer of 0 declines the press and lets it go on to the window below.
int mouse(XPLMWindowID window, int x, int y, XPLMMouseStatus status, void *refcon) {
    auto *b = static_cast<Behaviour *>(refcon);
    events.push_back({b->name, x, y, status});
    if (b->destroyOnPress && status == xplm_MouseDown) XPLMDestroyWindow(window);
    return b->answer;
}

void key(XPLMWindowID, char k, XPLMKeyFlags flags, char, void *refcon, int losingFocus) {
    events.push_back({static_cast<Behaviour *>(refcon)->name, 0, 0, losingFocus ? -1 : 0, k, flags});
}

// The status 100 marks a drawing call and differs from the 0 and -1 used for keys.
void draw(XPLMWindowID, void *refcon) {
    events.push_back({static_cast<Behaviour *>(refcon)->name, 0, 0, 100});
}

class WindowTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        events.clear();
    }
    // The refcon is the address of b, so b has to live as long as the window can still be called.
    // A new window opens in front of the earlier ones, which makes the order of these calls the
    // z-order.
    XPLMWindowID window(Behaviour &b, int left, int top, int right, int bottom, int visible = 1) {
        return XPLMCreateWindow(left, top, right, bottom, visible, draw, key, mouse, &b);
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto &e : events) out.push_back(e.window);
        return out;
    }
};

// The simulator calls nothing of a disabled plug-in: its windows are not drawn, and presses and
// keys pass them by until it is enabled again.
TEST_F(WindowTest, ADisabledPlugInsWindowsAreNeitherDrawnNorReached) {
    Behaviour below{"below"}, disabled{"disabled"};
    constexpr XPLMPluginID kDisabled = 5;
    window(below, 0, 100, 100, 0);
    plugins::add(kDisabled, {});
    XPLMWindowID top;
    {
        // Windows created while this object lives belong to the given plug-in; the scope ends
        // before events are sent.
        plugins::CallingPlugin calling(kDisabled);
        top = window(disabled, 0, 100, 100, 0);
        XPLMTakeKeyboardFocus(top);
    }
    display::drawWindows();
    display::mouseEvent(50, 50, xplm_MouseDown);
    display::mouseEvent(50, 50, xplm_MouseUp);
    display::keyEvent('a', xplm_DownFlag, 'A');
    // One entry each for the draw, the press and the release. The key reaches nobody, since
    // "below" never took the focus.
    EXPECT_EQ(names(), (std::vector<std::string>{"below", "below", "below"}));

    events.clear();
    plugins::setEnabled(kDisabled, true);
    display::drawWindows();  // the press that reached "below" brought it to the front
    display::keyEvent('a', xplm_DownFlag, 'A');
    // "disabled" is drawn first because it is now at the back. The last entry is the key: the
    // focus it took before being enabled was kept.
    EXPECT_EQ(names(), (std::vector<std::string>{"disabled", "below", "disabled"}));
    EXPECT_EQ(XPLMGetWindowIsVisible(top), 1);
}

TEST_F(WindowTest, APressGoesToTheTopmostVisibleWindowThatTakesIt) {
    Behaviour back{"back"}, middle{"middle", 0}, front{"front"}, hidden{"hidden"};
    window(back, 0, 400, 400, 0);
    window(middle, 0, 400, 400, 0);  // answers 0: passes the press on
    window(front, 300, 400, 600, 0);
    window(hidden, 0, 400, 400, 0, 0);

    EXPECT_TRUE(display::mouseEvent(100, 100, xplm_MouseDown));
    // "front" starts at x = 300 and does not cover the point, and "hidden" is topmost but
    // invisible. "middle" is asked first, declines, and so the press ends at "back".
    EXPECT_EQ(names(), (std::vector<std::string>{"middle", "back"}));
    display::mouseEvent(100, 100, xplm_MouseUp);
    events.clear();

    EXPECT_TRUE(display::mouseEvent(500, 100, xplm_MouseDown));
    EXPECT_EQ(names(), (std::vector<std::string>{"front"}));
    display::mouseEvent(500, 100, xplm_MouseUp);
    events.clear();

    EXPECT_FALSE(display::mouseEvent(700, 100, xplm_MouseDown));  // no window there
    EXPECT_TRUE(events.empty());
}

TEST_F(WindowTest, WindowEdgesAreInside) {
    Behaviour w{"w"};
    window(w, 100, 200, 300, 50);
    // Three corners of the window must count as hits, while x = 99 and y = 201 below lie one pixel
    // outside. The y axis points up, so top is the larger number.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 50}, {300, 200}, {100, 200}}) {
        events.clear();
        EXPECT_TRUE(display::mouseEvent(x, y, xplm_MouseDown)) << x << "," << y;
        display::mouseEvent(x, y, xplm_MouseUp);
    }
    EXPECT_FALSE(display::mouseEvent(99, 100, xplm_MouseDown));
    EXPECT_FALSE(display::mouseEvent(200, 201, xplm_MouseDown));
}

TEST_F(WindowTest, DragsAndTheSingleReleaseGoToTheTakerWithTheCurrentPoint) {
    Behaviour under{"under"}, taker{"taker"};
    window(under, 0, 700, 1000, 0);
    window(taker, 100, 200, 200, 100);

    display::mouseEvent(150, 150, xplm_MouseDown);
    // The press made "taker" the owner, so the point no longer decides who is called, even above
    // another window.
    display::mouseEvent(500, 600, xplm_MouseDrag);  // outside the taker, over the other
    display::mouseEvent(510, 610, xplm_MouseUp);
    EXPECT_FALSE(display::mouseEvent(520, 620, xplm_MouseDrag));  // after the release: nobody
    EXPECT_FALSE(display::mouseEvent(520, 620, xplm_MouseUp));

    ASSERT_EQ(events.size(), 3u);
    for (const auto &e : events) EXPECT_EQ(e.window, "taker");
    EXPECT_EQ(events[1].status, xplm_MouseDrag);
    EXPECT_EQ(events[1].x, 500);
    EXPECT_EQ(events[1].y, 600);
    EXPECT_EQ(events[2].status, xplm_MouseUp);
    EXPECT_EQ(events[2].x, 510);

    int x = 0, y = 0;
    XPLMGetMouseLocation(&x, &y);
    // The mouse location follows each event, including the last two that no window received.
    EXPECT_EQ(x, 520);
    EXPECT_EQ(y, 620);
}

TEST_F(WindowTest, AClickedWindowComesToTheFrontAndWindowsDrawBackToFront) {
    Behaviour a{"a"}, b{"b"};
    XPLMWindowID wa = window(a, 0, 400, 400, 0);
    XPLMWindowID wb = window(b, 200, 400, 600, 0);
    EXPECT_TRUE(XPLMIsWindowInFront(wb));
    EXPECT_FALSE(XPLMIsWindowInFront(wa));

    // x = 50 lies only in a, whose press raises it above b.
    display::mouseEvent(50, 50, xplm_MouseDown);
    display::mouseEvent(50, 50, xplm_MouseUp);
    EXPECT_TRUE(XPLMIsWindowInFront(wa));
    const auto order = display::windowsBackToFront();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].id, wb);
    EXPECT_EQ(order[1].id, wa);

    events.clear();
    // Hiding takes b out of the drawing but does not destroy it; it can be shown again with the
    // same id.
    XPLMSetWindowIsVisible(wb, 0);
    display::drawWindows();
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    XPLMSetWindowIsVisible(wb, 1);
    XPLMBringWindowToFront(wb);
    events.clear();
    display::drawWindows();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

// At file scope because the window created below keeps its address, and openMenuOnPress makes no
// use of its refcon.
Behaviour menu{"menu"};
// Logs nothing itself, so an entry in the list can only come from the menu or the window behind.
int openMenuOnPress(XPLMWindowID, int, int, XPLMMouseStatus status, void *) {
    if (status == xplm_MouseDown)
        XPLMCreateWindow(0, 768, 1024, 0, 1, draw, key, mouse, &menu);
    return 1;
}

TEST_F(WindowTest, AWindowOpenedByAPressStaysAboveTheClickedWindow) {
    Behaviour back{"back"};
    window(back, 0, 400, 400, 0);
    XPLMWindowID opener = XPLMCreateWindow(100, 300, 300, 100, 1, draw, key, openMenuOnPress, nullptr);
    // The click raises the opener and its callback creates the menu. Were the opener raised after
    // the callback, it would cover the menu.
    display::mouseEvent(200, 200, xplm_MouseDown);
    display::mouseEvent(200, 200, xplm_MouseUp);  // the release still belongs to the opener
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(XPLMIsWindowInFront(opener));
    // The same point again, but this press is a new one and goes to the menu, now topmost.
    display::mouseEvent(200, 200, xplm_MouseDown);
    EXPECT_EQ(names(), (std::vector<std::string>{"menu"}));
}

TEST_F(WindowTest, KeysGoToTheFocusedWindowAndTheFormerHolderHearsItLostFocus) {
    Behaviour a{"a"}, b{"b"};
    XPLMWindowID wa = window(a, 0, 100, 100, 0);
    XPLMWindowID wb = window(b, 0, 100, 100, 0);
    EXPECT_FALSE(display::keyEvent('x', xplm_DownFlag, 'X'));

    XPLMTakeKeyboardFocus(wa);
    EXPECT_TRUE(display::keyEvent('x', xplm_DownFlag | xplm_ShiftFlag, 'X'));
    XPLMTakeKeyboardFocus(wb);
    display::keyEvent('y', xplm_UpFlag, 'Y');
    // Null gives the focus up: b hears of the loss and the next key finds no taker.
    XPLMTakeKeyboardFocus(nullptr);
    EXPECT_FALSE(display::keyEvent('z', xplm_DownFlag, 'Z'));

    // The four are the key to a, a losing the focus, the key to b, and b losing it. Gaining the
    // focus is not announced.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].window, "a");
    EXPECT_EQ(events[0].key, 'x');
    EXPECT_EQ(events[0].flags, xplm_DownFlag | xplm_ShiftFlag);
    EXPECT_EQ(events[1].window, "a");
    EXPECT_EQ(events[1].status, -1);
    EXPECT_EQ(events[2].window, "b");
    EXPECT_EQ(events[2].key, 'y');
    EXPECT_EQ(events[3].window, "b");
    EXPECT_EQ(events[3].status, -1);
}

TEST_F(WindowTest, AWindowDestroyedInsideItsOwnCallbackGetsNothingMore) {
    Behaviour doomed{"doomed"};
    doomed.destroyOnPress = true;
    Behaviour other{"other"};
    window(other, 0, 100, 100, 0);
    XPLMWindowID w = window(doomed, 0, 100, 100, 0);
    XPLMTakeKeyboardFocus(w);

    display::mouseEvent(50, 50, xplm_MouseDown);
    // The release is dropped rather than handed to "other", which lies under the same point but
    // did not take the press. The focus ended with the window too.
    EXPECT_FALSE(display::mouseEvent(50, 50, xplm_MouseUp));
    EXPECT_FALSE(display::keyEvent('a', xplm_DownFlag, 'A'));
    display::drawWindows();
    // "doomed" comes from the press and "other" from the drawing.
    EXPECT_EQ(names(), (std::vector<std::string>{"doomed", "other"}));
    EXPECT_EQ(display::windowsBackToFront().size(), 1u);
    XPLMDestroyWindow(w);  // a second destroy of a stale id is harmless
}

TEST_F(WindowTest, GeometryRefconAndScreenSize) {
    Behaviour a{"a"}, b{"b"};
    XPLMWindowID w = window(a, 10, 20, 30, 5);
    // Arguments run left, top, right, bottom, as at creation, and the read-back has the same
    // order.
    XPLMSetWindowGeometry(w, 100, 300, 200, 250);
    int l, t, r, bottom;
    XPLMGetWindowGeometry(w, &l, &t, &r, &bottom);
    EXPECT_EQ((std::vector<int>{l, t, r, bottom}), (std::vector<int>{100, 300, 200, 250}));
    EXPECT_EQ(XPLMGetWindowRefCon(w), &a);
    // Replacing the refcon changes what later callbacks receive, so this window would now log as
    // b.
    XPLMSetWindowRefCon(w, &b);
    EXPECT_EQ(XPLMGetWindowRefCon(w), &b);
    EXPECT_EQ(XPLMGetWindowIsVisible(w), 1);
    int width = 0, height = 0;
    XPLMGetScreenSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
}

}  // namespace
}  // namespace xpsim::testing
