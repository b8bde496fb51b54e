// The main window: frame, title in the drag bar, close boxes, dragging and fixed layout.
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

// Which close box took the press, kept in the widget's Hilited property: 0 none, 1 left, 2 right.
int closeBoxAt(XPWidgetID w, int x, int y) {
    if (!property(w, xpProperty_MainWindowHasCloseBoxes)) return 0;
    int l = 0, t = 0, r = 0;
    XPGetWidgetGeometry(w, &l, &t, &r, nullptr);
    if (art::leftCloseBox(l, t).contains(x, y)) return 1;
    if (art::rightCloseBox(r, t).contains(x, y)) return 2;
    return 0;
}

void draw(XPWidgetID w) {
    int l = 0, t = 0, r = 0, b = 0;
    XPGetWidgetGeometry(w, &l, &t, &r, &b);
    const bool translucent = property(w, xpProperty_MainWindowType) == xpMainWindowStyle_Translucent;
    if (translucent) {
        art::flatState();
        art::fill(l, b, r, t, art::Colour{0.04f, 0.05f, 0.07f, 0.6f});
    } else {
        XPDrawWindow(l, b, r, t, xpWindow_MainWindow);
    }
    const intptr_t pressed = property(w, xpProperty_Hilited);
    if (property(w, xpProperty_MainWindowHasCloseBoxes)) {
        // The same rectangles that closeBoxAt tests, so the drawn boxes and the places that react
        // to the mouse agree.
        const art::Rect left = art::leftCloseBox(l, t), right = art::rightCloseBox(r, t);
        XPDrawElement(left.left, left.bottom, left.right, left.top,
                      pressed == 1 ? xpElement_WindowCloseBoxPressed : xpElement_WindowCloseBox, 0);
        XPDrawElement(right.left, right.bottom, right.right, right.top,
                      pressed == 2 ? xpElement_WindowCloseBoxPressed : xpElement_WindowCloseBox, 0);
    }
    const std::string &title = descriptorOf(w);
    if (title.empty()) return;
    // With l 100, r 300 and a title 60 wide, x is 170 and the filled gap runs from 166 to 233.
    const int x = (l + r) / 2 - textWidth(title) / 2;
    if (!translucent)  // a gap in the bar's grooves for the title
        art::fill(x - 4, t - art::kDragBarHeight + 2, x + textWidth(title) + 3, t - 3,
                  art::palette::dragBar);
    drawText(art::textLight, x, centredTextY(t - art::kDragBarHeight, t), title);
}

}  // namespace

// Close boxes are tried first, then the three helpers in turn, and the first to take a message
// ends it. A press on a close box therefore neither starts a drag nor drops the keyboard focus.
int mainWindowClass(XPWidgetMessage message, XPWidgetID w, intptr_t p1, intptr_t p2) {
    // The answer is ignored and the click is not eaten, so the click that raises the window also
    // does its work.
    XPUSelectIfNeeded(message, w, p1, p2, 0);
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(p1);
    const intptr_t pressedBox = property(w, xpProperty_Hilited);
    switch (message) {
    case xpMsg_Create:
    case xpMsg_Destroy: return 1;
    case xpMsg_Draw: draw(w); return 1;
    case xpMsg_MouseDown:
        if (const int box = closeBoxAt(w, mouse->x, mouse->y)) {
            XPSetWidgetProperty(w, xpProperty_Hilited, box);
            return 1;
        }
        break;
    case xpMsg_MouseDrag:
        // A press that began on a close box must not turn into a drag of the window. The box stays
        // drawn pressed until the release, even with the mouse off it.
        if (pressedBox) return 1;
        break;
    case xpMsg_MouseUp:
        if (pressedBox) {
            // Cleared before the message goes out, since a listener may destroy the window;
            // pressedBox still holds the old value. A press on the left box (1) released on the
            // right one (2) sends nothing.
            XPSetWidgetProperty(w, xpProperty_Hilited, 0);
            // The window stays as it is: closing is the business of whoever listens.
            if (closeBoxAt(w, mouse->x, mouse->y) == pressedBox)
                XPSendMessageToWidget(w, xpMessage_CloseButtonPushed, xpMode_UpChain,
                                      reinterpret_cast<intptr_t>(w), 0);
            return 1;
        }
        break;
    default: break;
    }
    int l = 0, t = 0, r = 0;
    XPGetWidgetGeometry(w, &l, &t, &r, nullptr);
    // Only the strip of kDragBarHeight below the top edge can be grabbed.
    if (XPUDragWidget(message, w, p1, p2, l, t, r, t - art::kDragBarHeight)) return 1;
    if (XPUDefocusKeyboard(message, w, p1, p2, 0)) return 1;
    return XPUFixedLayout(message, w, p1, p2);
}

}  // namespace xpsim::widgets
