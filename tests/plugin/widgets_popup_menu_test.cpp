// Layout and hit test of the popup menu, and item lists.
#include <gtest/gtest.h>

#include <string>

#include "widgets/popup_menu.h"
#include "widgets/widget_text.h"

namespace {

// The layout takes the character width as an argument, so a fixed one makes the widths below
// independent of a font.
constexpr int kCharWidth = 7;

// The numbers start at 1, so the item at index 0 is "1". The last item has its semicolon too.
std::string NumberedItems(int count) {
    std::string list;
    for (int i = 1; i <= count; ++i) list += std::to_string(i) + ";";
    return list;
}

// "All" takes index 0, so here each digit is its own index.
const std::string kSlotList = "All;" + NumberedItems(9);

TEST(ItemList, SplitsAtEachSemicolon) {
    struct Case {
        const char *text;
        std::vector<std::string> items;
    };
    // A semicolon ends an item rather than starting another, so "a;b;" and "a;b" give the same
    // two. Empty items between semicolons are kept. A "-" or a leading "(" passes through
    // unchanged; the menu layout gives them their meaning.
    const Case cases[] = {
        {"", {}},
        {"a;b;", {"a", "b"}},
        {"a;b", {"a", "b"}},
        {"a;;b;", {"a", "", "b"}},
        {";", {""}},
        {"-;(Off;", {"-", "(Off"}},
    };
    for (const Case &c : cases) EXPECT_EQ(SplitItemList(c.text), c.items) << '"' << c.text << '"';
}

TEST(ItemList, CharactersThatFitSetNoLimitForAFontWithoutWidth) {
    // 220 / 7 is 31.4, cut to 31. A negative space gives 0, and a character width of 0, which
    // can't be divided by, gives the largest text length instead.
    EXPECT_EQ(CharactersThatFit(220, 7), 31);
    EXPECT_EQ(CharactersThatFit(-4, 7), 0);
    EXPECT_EQ(CharactersThatFit(220, 0), kWidgetTextSize - 1);
}

TEST(PopupMenuLayout, TenItemsMakeOneColumnWithTheCurrentItemOnTheButtonCorner) {
    const PopupMenuLayout layout = LayOutPopupMenu(kSlotList.c_str(), 3, 300, 400, kCharWidth);
    ASSERT_EQ(layout.items.size(), 10u);
    // 21 pixels of text plus 35 around it make 56, and each item gets this full width.
    const int width = 3 * kCharWidth + 35;  // "All" is the longest item
    EXPECT_TRUE(layout.column_starts.empty());
    for (int i = 0; i < 10; ++i) {
        const PopupMenuItem &item = layout.items[i];
        EXPECT_EQ(item.left, 0);
        EXPECT_EQ(item.right, width);
        // Item edges are relative to the menu's top left corner with y growing upwards, so the
        // tops run 0, -12, -24 and on down.
        EXPECT_EQ(item.top, -12 * i);
        EXPECT_EQ(item.bottom, -12 * i - 12);
        EXPECT_TRUE(item.enabled);
    }
    EXPECT_EQ(layout.items[3].text, "3");
    EXPECT_EQ(layout.menu_left + layout.items[3].left, 300);
    EXPECT_EQ(layout.menu_top + layout.items[3].top, 400);
    // Item 3 starts 36 pixels below the menu's top, so putting it at 400 raises the top to 436.
    // Ten items of 12 pixels then end at 316.
    EXPECT_EQ(layout.menu_top, 436);
    EXPECT_EQ(layout.menu_bottom, 316);
    EXPECT_EQ(layout.menu_right, 300 + width);
}

TEST(PopupMenuLayout, SixtyOneItemsMakeASecondColumnAndSixtyDoNot) {
    const PopupMenuLayout two = LayOutPopupMenu(NumberedItems(61).c_str(), 0, 100, 700, kCharWidth);
    const int width = 2 * kCharWidth + 35;
    // The first column isn't listed, so a single entry means two columns. It is the left edge of
    // the second one.
    ASSERT_EQ(two.column_starts, std::vector<int>{width});
    EXPECT_EQ(two.items[59].left, 0);
    EXPECT_EQ(two.items[59].bottom, -720);
    // Item 61 starts at the top again, beside the 60 items that fill the first column's 720
    // pixels.
    EXPECT_EQ(two.items[60].left, width);
    EXPECT_EQ(two.items[60].top, 0);
    // The second column is as wide as the first although it holds one item, and the height is that
    // of the full column.
    EXPECT_EQ(two.menu_right - two.menu_left, 2 * width);
    EXPECT_EQ(two.menu_top - two.menu_bottom, 720);

    const PopupMenuLayout one = LayOutPopupMenu(NumberedItems(60).c_str(), 0, 100, 700, kCharWidth);
    EXPECT_TRUE(one.column_starts.empty());
    EXPECT_EQ(one.menu_right - one.menu_left, width);
}

TEST(PopupMenuLayout, ItemKindsDecideTextEnablingAndHeight) {
    // The last two semicolons give an empty fourth item, which counts as an ordinary enabled one.
    const PopupMenuLayout layout = LayOutPopupMenu("On;-;(Off;;", 0, 300, 400, kCharWidth);
    ASSERT_EQ(layout.items.size(), 4u);
    struct Expected {
        const char *text;
        bool enabled;
        int top, bottom;
    };
    // A separator is 2 pixels high and the other kinds 12. A leading "(" disables an item and is
    // dropped from its text.
    const Expected expected[] = {{"On", true, 0, -12}, {"-", false, -12, -14}, {"Off", false, -14, -26}, {"", true, -26, -38}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.items[i].text, expected[i].text) << i;
        EXPECT_EQ(layout.items[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(layout.items[i].top, expected[i].top) << i;
        EXPECT_EQ(layout.items[i].bottom, expected[i].bottom) << i;
    }
    // The longest kept text is "Off", without its "(".
    EXPECT_EQ(layout.items[0].right, 3 * kCharWidth + 35);
}

TEST(PopupMenuLayout, ScreenEdgesMoveTheMenuBack) {
    const int width = 3 * kCharWidth + 35;
    struct Case {
        const char *name;
        int current, left, top;
        int menu_left, menu_top;
    };
    // The width is 56 and the height 120. At the right, 1000 + 56 would pass 1014, so the menu
    // moves left to end there. At the bottom, item 9 on y 20 puts the top at 128 and the bottom at
    // 8; moving up to 130 leaves 10 below. At the top, 808 comes down to 738. A selection outside
    // the list is placed like item 0.
    const Case cases[] = {
        {"right edge", 0, 1000, 400, 1014 - width, 400},
        {"left edge", 0, 2, 400, 10, 400},
        {"bottom edge", 9, 300, 20, 300, 130},
        {"top edge", 9, 300, 700, 300, 738},
        {"selection beyond the list", 15, 300, 400, 300, 400},
        {"negative selection", -3, 300, 400, 300, 400},
    };
    for (const Case &c : cases) {
        const PopupMenuLayout layout = LayOutPopupMenu(kSlotList.c_str(), c.current, c.left, c.top, kCharWidth);
        EXPECT_EQ(layout.menu_left, c.menu_left) << c.name;
        EXPECT_EQ(layout.menu_top, c.menu_top) << c.name;
        // The menu is moved, never cut: its size is the same in each case.
        EXPECT_EQ(layout.menu_right - layout.menu_left, width) << c.name;
        EXPECT_EQ(layout.menu_top - layout.menu_bottom, 120) << c.name;
    }
}

TEST(PopupMenuLayout, HitTestIncludesLeftAndBottomEdgesOnly) {
    const PopupMenuLayout layout = LayOutPopupMenu(kSlotList.c_str(), 0, 300, 400, kCharWidth);
    const int right = 300 + 3 * kCharWidth + 35;
    struct Case {
        int x, y, item;
    };
    // Neighbouring items share an edge, and it belongs to the upper one: y 388 is still item 0 and
    // 387 is item 1. The menu's top edge at 400 and its right edge at 356 hit nothing, while the
    // bottom edge at 280 still hits item 9.
    const Case cases[] = {
        {300, 399, 0}, {300, 400, -1}, {right - 1, 388, 0}, {right, 388, -1},
        {299, 390, -1}, {310, 387, 1}, {310, 280, 9}, {310, 279, -1},
    };
    for (const Case &c : cases) EXPECT_EQ(PopupMenuItemAt(layout, c.x, c.y), c.item) << c.x << "," << c.y;
}

}  // namespace
