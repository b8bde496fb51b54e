// The list box: rows of text items in a list-view frame with a scroll bar on the right. A
// release over the rows puts the selected item's text into the descriptor and tells the
// containing window with ListBoxItemPicked.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>
#include <string>
#include <vector>

// Widget properties of the list box. The triggers act on the descriptor's text when set to 1
// and go back to 0.
enum ListBoxProperty : XPWidgetPropertyID {
    ListBoxSelection = 1900,  // index from 0; -1 for none
    ListBoxAppend = 1901,
    ListBoxReload = 1902,  // the descriptor is an item list
    ListBoxRemoveAll = 1903,
    ListBoxInsertHere = 1904,  // before the selected item
    ListBoxRemoveSelected = 1905,
    ListBoxStore = 1906,  // the widget's ListBoxItems
    ListBoxRows = 1907,
    ListBoxThumbDrag = 1908,
    ListBoxScrollMin = 1909,
    ListBoxScrollMax = 1910,
    // The top row shows item ListBoxScrollMax - ListBoxScrollPos.
    ListBoxScrollPos = 1911,
    ListBoxPageStep = 1912,
};

// Sent up the chain on a release over the rows: first parameter the list box, second the
// selection.
inline constexpr XPWidgetMessage ListBoxItemPicked = 1900;

// The items of one list box, owned by the widget for its whole life.
struct ListBoxItems {
    std::vector<std::string> items;
    // Clickable x range of each row, relative to the widget's left edge, end excluded.
    std::vector<int32_t> row_left;
    std::vector<int32_t> row_right;
};

// The item list becomes the first items.
XPWidgetID CreateListBox(int left, int top, int right, int bottom, int visible, const char *item_list,
                         XPWidgetID container);
