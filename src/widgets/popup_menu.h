// The popup menu: a free window over the whole screen listing the items of an item list in
// columns, placed so that the current item lies on the point it was opened at.
#pragma once
#include <string>
#include <vector>

// Called once when the menu closes by a release: the chosen item, or -1 for none.
using PopupPickCallback = void (*)(int chosen, void *reference);

struct PopupMenuItem {
    std::string text;  // without the "(" that marks a disabled item
    bool enabled;
    // Relative to the menu's left and top edges; top is 0 or negative.
    int left, right, bottom, top;
};

struct PopupMenuLayout {
    std::vector<PopupMenuItem> items;
    std::vector<int> column_starts;  // x offsets of the columns after the first
    int menu_left, menu_top, menu_right, menu_bottom;
};

// Lays the items out top-down in columns of char_width-based width, with the current item's
// top-left corner at (left, top), then moves the menu back onto the screen.
PopupMenuLayout LayOutPopupMenu(const char *item_list, int current, int left, int top, int char_width);
// The first item whose rectangle holds the screen point, or -1.
int PopupMenuItemAt(const PopupMenuLayout &layout, int x, int y);

// Opens the menu; any menu still open closes first, choosing nothing.
void OpenPopupMenu(int left, int top, const char *item_list, int current, PopupPickCallback pick,
                   void *reference);
// Closes the open menu without calling its pick callback, when it was opened for reference.
void ClosePopupMenuOf(void *reference);
// Closes any open menu without calling its pick callback: before the module stops.
void ClosePopupMenu();
