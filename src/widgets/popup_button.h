// The popup button: a push button showing the current item of its item list (its
// descriptor); a press opens the popup menu with every item.
#pragma once
#include <XPWidgetDefs.h>

// Widget properties of the popup button.
enum PopupButtonProperty : XPWidgetPropertyID {
    // Index of the current item, from 0; set by callers and by a choice in the menu.
    PopupSelection = 1800,
    // Where the current item's text lies in the descriptor; kept by the widget.
    PopupItemOffset = 1898,
    PopupItemLength = 1899,
};

// Sent up the chain after every choice of an enabled item: first parameter the popup button,
// second the chosen index (already in PopupSelection).
inline constexpr XPWidgetMessage PopupItemChosen = 1800;

XPWidgetID CreatePopupButton(int left, int top, int right, int bottom, int visible, const char *item_list,
                             XPWidgetID container);
