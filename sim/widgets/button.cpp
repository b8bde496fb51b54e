// Buttons: push buttons, check boxes and radio buttons, close boxes and the little arrows.
#include <XPStandardWidgets.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include "font/font_metrics.h"
#include "widgets/art.h"
#include "widgets/classes.h"
#include "widgets/text.h"
#include "widgets/widget.h"

namespace xpsim::widgets {
namespace {

bool inside(XPWidgetID w, const XPMouseState_t *mouse) {
    int l = 0, t = 0, r = 0, b = 0;
    XPGetWidgetGeometry(w, &l, &t, &r, &b);
    return mouse && IN_RECT(mouse->x, mouse->y, l, t, r, b);
}

void draw(XPWidgetID w) {
    int l = 0, t = 0, r = 0, b = 0;
    XPGetWidgetGeometry(w, &l, &t, &r, &b);
    // A held push button and one whose state is on look the same; the radio button and close box
    // cases read just one of the two properties.
    const bool lit = property(w, xpProperty_Hilited) || property(w, xpProperty_ButtonState);
    const bool enabled = property(w, xpProperty_Enabled) != 0;
    const std::string &text = descriptorOf(w);
    float *colour = enabled ? art::textDark : art::textDisabled;
    const int textY = centredTextY(b, t);
    switch (property(w, xpProperty_ButtonType)) {
    case xpRadioButton: {
        // The box sits at the left; the descriptor, if any, follows it.
        const int side = std::min(14, std::min(r - l, t - b));
        // Centred on the middle height: with b = 100, t = 120 and a wide enough widget, side is 14
        // and the box runs from 103 to 117.
        const int boxBottom = (b + t) / 2 - side / 2;
        XPDrawElement(l, boxBottom, l + side, boxBottom + side,
                      property(w, xpProperty_ButtonState) ? xpElement_CheckBoxLit
                                                          : xpElement_CheckBox,
                      0);
        drawText(colour, l + side + 4, textY, text);
        break;
    }
    case xpWindowCloseBox:
        XPDrawElement(l, b, r, t,
                      property(w, xpProperty_Hilited) ? xpElement_WindowCloseBoxPressed
                                                      : xpElement_WindowCloseBox,
                      0);
        break;
    case xpLittleDownArrow:
    case xpLittleUpArrow:
        XPDrawElement(l, b, r, t,
                      property(w, xpProperty_ButtonType) == xpLittleUpArrow ? xpElement_LittleUpArrow
                                                                            : xpElement_LittleDownArrow,
                      lit);
        break;
    default:
        XPDrawElement(l, b, r, t, lit ? xpElement_PushButtonLit : xpElement_PushButton, 0);
        drawText(colour, (l + r + 1) / 2 - textWidth(text) / 2, textY, text);
        break;
    }
}

// The property is stored before the message climbs, so a listener that reads it finds the new
// state. The message starts at the button itself and stops at the first widget that handles it.
void changeState(XPWidgetID w, intptr_t state) {
    XPSetWidgetProperty(w, xpProperty_ButtonState, state);
    XPSendMessageToWidget(w, xpMsg_ButtonStateChanged, xpMode_UpChain,
                          reinterpret_cast<intptr_t>(w), state);
}

}  // namespace

int buttonClass(XPWidgetMessage message, XPWidgetID w, intptr_t p1, intptr_t p2) {
    if (XPUSelectIfNeeded(message, w, p1, p2, 1)) return 1;
    // Only the mouse messages carry a mouse state in p1; the pointer must not be read in the other
    // cases.
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(p1);
    const bool enabled = property(w, xpProperty_Enabled) != 0;
    const intptr_t behaviour = property(w, xpProperty_ButtonBehavior);
    switch (message) {
    case xpMsg_Create:
        // Type and behaviour are not set here; until the creator sets them, property() returns 0
        // for both.
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        XPSetWidgetProperty(w, xpProperty_ButtonState, 0);
        XPSetWidgetProperty(w, xpProperty_Enabled, 1);
        return 1;
    case xpMsg_Destroy: return 1;
    case xpMsg_Draw: draw(w); return 1;
    // Answering 1 makes the root window remember this widget, so the drag and the release come
    // here even when the pointer has left it.
    case xpMsg_MouseDown:
        if (!enabled) return 1;  // a disabled button swallows the click
        if (behaviour == xpButtonBehaviorCheckBox)
            changeState(w, property(w, xpProperty_ButtonState) ? 0 : 1);
        else if (behaviour == xpButtonBehaviorRadioButton) {
            // A press on a radio button that is already on changes nothing and sends no message.
            if (!property(w, xpProperty_ButtonState)) changeState(w, 1);
        } else
            XPSetWidgetProperty(w, xpProperty_Hilited, 1);
        return 1;
    case xpMsg_MouseDrag:
        // The highlight follows the pointer, going out when it leaves the button and returning
        // with it; a release outside sends no press.
        if (enabled && behaviour == xpButtonBehaviorPushButton)
            XPSetWidgetProperty(w, xpProperty_Hilited, inside(w, mouse) ? 1 : 0);
        return 1;
    case xpMsg_MouseUp:
        if (enabled && behaviour == xpButtonBehaviorPushButton) {
            // Listeners still see the button lit when they hear of the press.
            if (inside(w, mouse))
                XPSendMessageToWidget(w, xpMsg_PushButtonPressed, xpMode_UpChain,
                                      reinterpret_cast<intptr_t>(w), 0);
            // A listener may have destroyed the button by now; XPSetWidgetProperty then finds no
            // live widget and does nothing.
            XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        }
        return 1;
    default: return 0;
    }
}

}  // namespace xpsim::widgets
