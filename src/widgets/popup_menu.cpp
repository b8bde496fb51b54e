/*
 * Shows an item list as columns in a window over the whole screen and reports the item under the
 * mouse at release. OpenPopupMenu has LayOutPopupMenu fix the rectangles once and gives the window
 * a heap-allocated PopupMenu as its reference. Drawing and mouse handling both look items up with
 * PopupMenuItemAt, so the lit item and the picked one agree. A release calls the pick,
 * ClosePopupMenu does not; both free the menu through Close.
 */
#include "widgets/popup_menu.h"

#include "platform/gl.h"
#include <XPLMDisplay.h>
#include <XPLMGraphics.h>
#include <XPUIGraphics.h>

#include <algorithm>

#include "config/plugin_state.h"
#include "playback/callback_guard.h"
#include "widgets/colour_scheme.h"
#include "widgets/widget_text.h"

namespace {

constexpr int kItemHeight = 12;
constexpr int kSeparatorHeight = 2;
// Text starts 18 in from the item's left edge, which leaves 17 to the right of the longest text.
constexpr int kColumnPadding = 35;
// A column ends once it reaches below this depth.
constexpr int kColumnDepth = 718;
constexpr int kScreenLeftLimit = 10, kScreenRightLimit = 1014;
constexpr int kScreenBottomLimit = 10, kScreenTopLimit = 738;

// The window's callbacks receive this as their reference, so it must live as long as the window.
// The reference field is the opener's own, passed to pick and compared in ClosePopupMenuOf.
struct PopupMenu {
    XPLMWindowID window;
    PopupMenuLayout layout;
    PopupPickCallback pick;
    void *reference;
};

// Only one menu is open at a time: it covers the screen and closes on the next release.
PopupMenu *open_menu = nullptr;

struct ClassifiedItem {
    std::string text;
    bool enabled;
    int height;
};

// "-" gives a separator, "(Paste" a disabled item "Paste", and an empty text an enabled blank
// item.
ClassifiedItem ClassifyItem(const std::string &text) {
    if (text == "-") return {text, false, kSeparatorHeight};
    if (!text.empty() && text[0] == '(') return {text.substr(1), false, kItemHeight};
    return {text, true, kItemHeight};
}

void DrawVertical(int colour, int x, int top, int bottom) {
    SchemeColour(colour, nullptr);
    glBegin(GL_LINES);
    glVertex2i(x, top);
    glVertex2i(x, bottom);
    glEnd();
}

void DrawHorizontal(int colour, int left, int right, int y) {
    SchemeColour(colour, nullptr);
    glBegin(GL_LINE_STRIP);
    glVertex2i(left, y);
    glVertex2i(right, y);
    glEnd();
}

void DrawMenu(XPLMWindowID, void *reference) {
    const PopupMenu &menu = *static_cast<PopupMenu *>(reference);
    const PopupMenuLayout &layout = menu.layout;
    int mouse_x = 0, mouse_y = 0;
    XPLMGetMouseLocation(&mouse_x, &mouse_y);
    const int hovered = PopupMenuItemAt(layout, mouse_x, mouse_y);

    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    for (int start : layout.column_starts) {
        DrawVertical(kSchemeMenuDark, layout.menu_left + start - 1, layout.menu_top, layout.menu_bottom);
        DrawVertical(kSchemeMenuLite, layout.menu_left + start, layout.menu_top, layout.menu_bottom);
    }
    const int text_rise = simulator_version < 9400 ? 2 : 5;
    for (int i = 0; i < static_cast<int>(layout.items.size()); ++i) {
        const PopupMenuItem &item = layout.items[i];
        const int l = layout.menu_left + item.left, r = layout.menu_left + item.right;
        const int t = layout.menu_top + item.top, b = layout.menu_top + item.bottom;
        const bool lit = i == hovered && item.enabled;
        XPDrawElement(l, b, r, t, lit ? xpElement_PushButtonLit : xpElement_PushButton, 0);
        if (!item.enabled && item.text == "-") {
            XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
            DrawHorizontal(kSchemeMenuLite, l, r, t - 1);
            DrawHorizontal(kSchemeMenuDark, l, r, t);
            continue;
        }
        if (lit) {
            // The alpha also applies to later SchemeColour calls, so it goes back to 1 once the
            // highlight's colour is set. Blending must be on for 0.25 to show what lies beneath.
            SetSchemeAlpha(0.25f);
            XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
            SchemeColour(kSchemeMenuHighlight, nullptr);
            SetSchemeAlpha(1.0f);
            glBegin(GL_QUADS);
            glVertex2i(l, t);
            glVertex2i(r, t);
            glVertex2i(r, b);
            glVertex2i(l, b);
            glEnd();
        }
        float colour[3];
        SchemeColour(item.enabled ? kSchemeMenuText : kSchemeMenuTextDisabled, colour);
        XPLMDrawString(colour, l + 18, b + text_rise, const_cast<char *>(item.text.c_str()), nullptr,
                       xplmFont_Menus);
    }
}

void IgnoreKey(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) {}

// The window goes first, since its callbacks still point to the menu.
void Close(PopupMenu *menu) {
    XPLMDestroyWindow(menu->window);
    delete menu;
}

int HandleMenuMouse(XPLMWindowID, int x, int y, XPLMMouseStatus status, void *reference) {
    // Returning 1 consumes presses and drags without closing the menu.
    if (status != xplm_MouseUp) return 1;
    PopupMenu *menu = static_cast<PopupMenu *>(reference);
    int chosen = PopupMenuItemAt(menu->layout, x, y);
    if (chosen != -1 && !menu->layout.items[chosen].enabled) chosen = -1;
    // No longer open while the pick runs: whatever the pick destroys cannot close it twice.
    open_menu = nullptr;
    // A pick may open another menu: open_menu then holds the new one, and Close below frees just
    // this one.
    menu->pick(chosen, menu->reference);
    Close(menu);
    return 1;
}

}  // namespace

PopupMenuLayout LayOutPopupMenu(const char *item_list, int current, int left, int top, int char_width) {
    PopupMenuLayout layout;
    if (current < 0) current = 0;
    std::vector<ClassifiedItem> classified;
    size_t longest = 0;
    for (const std::string &text : SplitItemList(item_list)) {
        classified.push_back(ClassifyItem(text));
        longest = std::max(longest, classified.back().text.size());
    }
    const int width = static_cast<int>(longest) * char_width + kColumnPadding;

    int x = 0, y = 0, columns = 1, in_column = 0, lowest = 0, cx = 0, cy = 0;
    for (int i = 0; i < static_cast<int>(classified.size()); ++i) {
        const ClassifiedItem &item = classified[i];
        ++in_column;
        layout.items.push_back({item.text, item.enabled, x, x + width, y - item.height, y});
        if (i == current) {
            cx = x;
            cy = y;
        }
        y -= item.height;
        lowest = std::min(lowest, y);
        // Tested after the item is placed: 59 plain items reach -708 and stay in the column, the
        // 60th reaches -720 and ends it.
        if (y < -kColumnDepth) {
            ++columns;
            x += width;
            y = 0;
            layout.column_starts.push_back(x);
            in_column = 0;
        }
    }
    // The last item ended its column, or there were no items: the empty column must not widen the
    // menu or get a dividing line.
    if (in_column == 0) {
        --columns;
        if (!layout.column_starts.empty()) layout.column_starts.pop_back();
    }

    // With the third plain item current, cy is -24, so the menu's top lies 24 above the point. An
    // index past the end leaves both offsets 0 and puts the first item there.
    layout.menu_left = left - cx;
    layout.menu_top = top - cy;
    layout.menu_right = left + columns * width - cx;
    layout.menu_bottom = top + lowest - cy;
    // A right edge at 1090 moves the menu 76 to the left. Left is checked after right and top
    // after bottom, so a menu too large for the limits keeps its left and top edges within them.
    if (layout.menu_right > kScreenRightLimit) {
        const int shift = layout.menu_right - kScreenRightLimit;
        layout.menu_left -= shift;
        layout.menu_right -= shift;
    }
    if (layout.menu_left < kScreenLeftLimit) {
        const int shift = kScreenLeftLimit - layout.menu_left;
        layout.menu_left += shift;
        layout.menu_right += shift;
    }
    if (layout.menu_bottom < kScreenBottomLimit) {
        const int shift = kScreenBottomLimit - layout.menu_bottom;
        layout.menu_bottom += shift;
        layout.menu_top += shift;
    }
    if (layout.menu_top > kScreenTopLimit) {
        const int shift = layout.menu_top - kScreenTopLimit;
        layout.menu_top -= shift;
        layout.menu_bottom -= shift;
    }
    return layout;
}

int PopupMenuItemAt(const PopupMenuLayout &layout, int x, int y) {
    const int dx = x - layout.menu_left, dy = y - layout.menu_top;
    for (int i = 0; i < static_cast<int>(layout.items.size()); ++i) {
        const PopupMenuItem &item = layout.items[i];
        // Left and bottom edges count, right and top do not, so a shared edge belongs to one item.
        // Disabled items are found too; callers check enabled.
        if (item.left <= dx && dx < item.right && item.bottom <= dy && dy < item.top) return i;
    }
    return -1;
}

void OpenPopupMenu(int left, int top, const char *item_list, int current, PopupPickCallback pick,
                   void *reference) {
    ClosePopupMenu();
    int char_width = 0;
    XPLMGetFontDimensions(xplmFont_Menus, &char_width, nullptr, nullptr);
    // The window is filled in afterwards, because XPLMCreateWindow needs the menu's address as its
    // reference.
    PopupMenu *menu = new PopupMenu{nullptr, LayOutPopupMenu(item_list, current, left, top, char_width),
                                    pick, reference};
    menu->window = XPLMCreateWindow(0, 768, 1024, 0, 1, Guard<"DrawMenu", DrawMenu>, Guard<"IgnoreKey", IgnoreKey>,
                                    Guard<"HandleMenuMouse", HandleMenuMouse>, menu);
    open_menu = menu;
}

void ClosePopupMenuOf(void *reference) {
    // A pick starts with open_menu null, so closing its own menu from inside it does nothing here;
    // HandleMenuMouse does that afterwards.
    if (open_menu && open_menu->reference == reference) ClosePopupMenu();
}

void ClosePopupMenu() {
    if (!open_menu) return;
    PopupMenu *menu = open_menu;
    open_menu = nullptr;
    Close(menu);
}
