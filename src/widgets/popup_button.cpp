/*
 * Draws a button showing one item of a semicolon-separated list and opens a popup menu of the
 * whole list when pressed. The list is the widget's descriptor; the selection and the place of its
 * text are widget properties. A pick in the menu sets the selection, which makes the callback
 * locate the new text, and then tells the parent. Drawing uses the stored place and does not
 * search the list again.
 */
#include "widgets/popup_button.h"

#include <XPLMGraphics.h>
#include <XPLMUtilities.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include <algorithm>
#include <cstring>

#include "playback/callback_guard.h"
#include "widgets/colour_scheme.h"
#include "widgets/popup_menu.h"
#include "widgets/widget_text.h"

namespace {

// The button art changed with version 7 of the simulator.
constexpr int kFirstPushButtonArtVersion = 700;

// Read on the first draw of any popup button.
bool drawn_once = false;
int drawing_version = 0;
int basic_char_width = 0;

// Finds the selected item by skipping one separator per index. In "Off;Low;High" selection 1 gives
// offset 4 and length 3. A selection past the last item gives an empty text at the end, a negative
// one the first item.
void LocateCurrentItem(XPWidgetID button) {
    char text[kWidgetTextSize];
    const int length = ReadDescriptor(button, text);
    const int skip = static_cast<int>(XPGetWidgetProperty(button, PopupSelection, nullptr));
    int start = 0;
    for (int i = 0; i < skip && start < length; ++i) {
        const char *separator = std::strchr(text + start, ';');
        start = separator ? static_cast<int>(separator - text) + 1 : length;
    }
    const char *end = std::strchr(text + start, ';');
    const int item_length = (end ? static_cast<int>(end - text) : length) - start;
    // These writes send xpMsg_PropertyChanged again, but the callback reacts to PopupSelection
    // alone, so this does not recurse.
    XPSetWidgetProperty(button, PopupItemOffset, start);
    XPSetWidgetProperty(button, PopupItemLength, item_length);
    // Each new list or selection enables the button, so a caller that wants it disabled must do
    // that afterwards.
    XPSetWidgetProperty(button, xpProperty_Enabled, 1);
}

void DrawButton(XPWidgetID button, int left, int top, int right, int bottom, int char_height) {
    if (!drawn_once) {
        int xplm_version = 0;
        XPLMHostApplicationID host = 0;
        XPLMGetVersions(&drawing_version, &xplm_version, &host);
        XPLMGetFontDimensions(xplmFont_Basic, &basic_char_width, nullptr, nullptr);
        drawn_once = true;
    }
    const int mid = (top + bottom) / 2;
    if (drawing_version >= kFirstPushButtonArtVersion)
        XPDrawElement(left - 4, mid - 13, right + 4, mid + 13, xpElement_PushButton, 0);
    else
        XPDrawElement(left + 2, bottom, right - 2, top, xpElement_WindowDragBarSmooth, 0);

    char text[kWidgetTextSize];
    const int length = ReadDescriptor(button, text);
    int offset = static_cast<int>(XPGetWidgetProperty(button, PopupItemOffset, nullptr));
    int shown = static_cast<int>(XPGetWidgetProperty(button, PopupItemLength, nullptr));
    // Callers may set these properties too; stay inside the text.
    offset = std::clamp(offset, 0, length);
    // First cut to the text, then to the button's width: a text of 12 with offset 8 and length 10
    // leaves 4 characters. A negative length shows nothing.
    shown = std::min(shown, length - offset);
    shown = std::clamp(shown, 0, CharactersThatFit(right - left - 24, basic_char_width));
    char *item = text + offset;
    item[shown] = '\0';
    // A leading parenthesis is left out on the button; the menu still gets the full text.
    if (item[0] == '(') ++item;

    const bool enabled = XPGetWidgetProperty(button, xpProperty_Enabled, nullptr) != 0;
    float colour[3];
    SchemeColour(enabled ? kSchemeMenuText : kSchemeMenuTextDisabled, colour);
    XPLMDrawString(colour, left + 4, mid - char_height / 2 + 2, item, nullptr, xplmFont_Basic);
}

void PickItem(int chosen, void *reference) {
    // No item was chosen: the selection stays and the parent hears nothing.
    if (chosen == -1) return;
    XPWidgetID button = reference;
    // Comes before the message, so the button's text and property are up to date when the parent
    // handles the choice.
    XPSetWidgetProperty(button, PopupSelection, chosen);
    XPSendMessageToWidget(button, PopupItemChosen, xpMode_UpChain, reinterpret_cast<intptr_t>(button), chosen);
}

void OpenMenu(XPWidgetID button, int left, int top) {
    char text[kWidgetTextSize];
    ReadDescriptor(button, text);
    const int current = static_cast<int>(XPGetWidgetProperty(button, PopupSelection, nullptr));
    // The button goes along as the reference and comes back to PickItem, so it must exist as long
    // as the menu is open.
    OpenPopupMenu(left, top, text, current, PickItem, button);
}

int PopupButtonCallback(XPWidgetMessage message, XPWidgetID button, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, button, param1, param2, 1)) return 1;
    int left = 0, top = 0, right = 0, bottom = 0;
    XPGetWidgetGeometry(button, &left, &top, &right, &bottom);
    int char_height = 0;
    XPLMGetFontDimensions(xplmFont_Basic, nullptr, &char_height, nullptr);

    switch (message) {
    case xpMsg_Create:
    case xpMsg_DescriptorChanged:
        LocateCurrentItem(button);
        return 1;
    case xpMsg_PropertyChanged:
        // For this message param1 is the number of the changed property.
        if (param1 == PopupSelection) LocateCurrentItem(button);
        return 1;
    case xpMsg_Draw:
        DrawButton(button, left, top, right, bottom, char_height);
        return 1;
    case xpMsg_MouseDown:
        // A disabled button does not handle the press and opens no menu.
        if (XPGetWidgetProperty(button, xpProperty_Enabled, nullptr) == 0) return 0;
        OpenMenu(button, left, top);
        return 1;
    case xpMsg_Destroy:
        // An open menu would otherwise set the property of a widget that is gone.
        ClosePopupMenuOf(button);
        return 0;
    default:
        return 0;
    }
}

}  // namespace

XPWidgetID CreatePopupButton(int left, int top, int right, int bottom, int visible, const char *item_list,
                             XPWidgetID container) {
    // The item list becomes the descriptor, and xpMsg_Create then locates the first text to show.
    return XPCreateCustomWidget(left, top, right, bottom, visible, item_list, 0, container,
                                Guard<"PopupButtonCallback", PopupButtonCallback>);
}
