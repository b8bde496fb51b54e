// The list box on the stand-in's widget library: its store, triggers, mouse and scroll bar.
#include <XPUIGraphics.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "widgets/list_box.h"
#include "widgets_fixture.h"

namespace {

// The size the file dialogs use: 16 rows of 12 pixels, the scroll bar from x 860 to 880.
constexpr int kLeft = 660, kTop = 570, kRight = 880, kBottom = 370;
// The middle of the scroll bar's width.
constexpr int kScrollX = 870;

// Every name ends in a semicolon, and the number in a name is its item index: item 3 is
// "track03.vld".
std::string FileNames(int count) {
    std::string list;
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "track%02d.vld;", i);
        list += name;
    }
    return list;
}

// The middle of a 12-pixel row, counted from the top: row 0 is at y 564 and row 15 at 384.
int RowY(int row) { return kTop - 12 * row - 6; }

class ListBoxTest : public WidgetHost {
protected:
    // The edges are kept because Metrics must describe the same track. A second call replaces
    // list_box, so the helpers then act on the newer box.
    XPWidgetID MakeListBox(const std::string &items, int top = kTop, int bottom = kBottom) {
        list_box = CreateListBox(kLeft, top, kRight, bottom, 1, items.c_str(), window);
        box_top = top;
        box_bottom = bottom;
        return list_box;
    }
    intptr_t Get(XPWidgetPropertyID property) const { return XPGetWidgetProperty(list_box, property, nullptr); }
    void Set(XPWidgetPropertyID property, intptr_t value) const { XPSetWidgetProperty(list_box, property, value); }
    // The property holds a pointer to the store that the widget owns, so the reference is good
    // only while the widget exists.
    const ListBoxItems &Store() const { return *reinterpret_cast<const ListBoxItems *>(Get(ListBoxStore)); }
    // The text travels in the descriptor, so it must be set before the trigger property. The
    // widget acts within the property call, and the trigger reads 0 again right after.
    void Trigger(XPWidgetPropertyID trigger, const char *text) const {
        XPSetWidgetDescriptor(list_box, text);
        Set(trigger, 1);
        EXPECT_EQ(Get(trigger), 0);
    }
    // The zeroed buffer keeps one byte back, so the text is terminated even when it fills the
    // rest.
    std::string Descriptor() const {
        char text[4096] = {};
        XPGetWidgetDescriptor(list_box, text, sizeof text - 1);
        return text;
    }
    struct Track {
        int down_button, down_page, thumb, up_page, up_button;
    };
    // Computes the zones from the scroll properties as they are now. The thumb moves with the
    // position, so zones taken before a scroll are out of date after it.
    Track Metrics() const {
        Track t{};
        int vertical = 0;
        XPGetTrackMetrics(kRight - 20, box_bottom, kRight, box_top,
                          static_cast<int>(Get(ListBoxScrollMin)), static_cast<int>(Get(ListBoxScrollMax)),
                          static_cast<int>(Get(ListBoxScrollPos)), xpTrack_ScrollBar, &vertical, &t.down_button,
                          &t.down_page, &t.thumb, &t.up_page, &t.up_button);
        EXPECT_EQ(vertical, 1);
        return t;
    }
    XPWidgetID list_box = nullptr;
    int box_top = kTop, box_bottom = kBottom;
};

TEST_F(ListBoxTest, CreationFillsTheStoreAndScrollsToTheFirstItem) {
    MakeListBox(FileNames(40));
    ASSERT_EQ(Store().items.size(), 40u);
    EXPECT_EQ(Store().items[39], "track39.vld");
    EXPECT_EQ(Store().row_left, std::vector<int32_t>(40, 0));
    // Rows end at 200: the box is 220 wide and the scroll bar takes 20.
    EXPECT_EQ(Store().row_right, std::vector<int32_t>(40, 200));
    struct Expected {
        XPWidgetPropertyID property;
        intptr_t value;
    };
    // The position counts from the bottom: the top row shows item maximum minus position, so 40 of
    // 40 shows item 0. The 200-pixel height holds 16 whole rows of 12.
    const Expected expected[] = {{ListBoxSelection, 0}, {ListBoxRows, 16},      {ListBoxPageStep, 16},
                                 {ListBoxScrollMin, 0}, {ListBoxScrollMax, 40}, {ListBoxScrollPos, 40},
                                 {ListBoxThumbDrag, 0}};
    for (const Expected &e : expected) EXPECT_EQ(Get(e.property), e.value) << e.property;
}

TEST_F(ListBoxTest, TriggersChangeTheItemsAndGoBackToZero) {
    MakeListBox("");
    using Items = std::vector<std::string>;

    // Append stores the text as one item, semicolons included, while the reload below splits the
    // same text in two.
    Trigger(ListBoxAppend, "a.vld;b.vld");
    EXPECT_EQ(Store().items, Items{"a.vld;b.vld"});
    EXPECT_EQ(Get(ListBoxScrollMax), 1);
    EXPECT_EQ(Get(ListBoxScrollPos), 1);

    // Index 1 lies past the only item, but the reload keeps it, and with two items it becomes
    // valid.
    Set(ListBoxSelection, 1);
    Trigger(ListBoxReload, "a.vld;b.vld");
    EXPECT_EQ(Store().items, (Items{"a.vld", "b.vld"}));
    EXPECT_EQ(Get(ListBoxSelection), 1);
    EXPECT_EQ(Get(ListBoxScrollMax), 2);
    EXPECT_EQ(Get(ListBoxScrollPos), 2);

    // The new item goes in front of the selected one, and the selection index stays, so it now
    // names the new item.
    Trigger(ListBoxInsertHere, "c.vld");
    EXPECT_EQ(Store().items, (Items{"a.vld", "c.vld", "b.vld"}));
    EXPECT_EQ(Store().row_right, (std::vector<int32_t>{200, 200, 200}));
    EXPECT_EQ(Get(ListBoxScrollMax), 2);

    // Removes "c.vld" at index 1; the index stays and now names "b.vld".
    Trigger(ListBoxRemoveSelected, "");
    EXPECT_EQ(Store().items, (Items{"a.vld", "b.vld"}));
    EXPECT_EQ(Get(ListBoxSelection), 1);
    // The two values just outside the valid indices 0 and 1: nothing is removed.
    for (int selection : {-1, 2}) {
        Set(ListBoxSelection, selection);
        Trigger(ListBoxRemoveSelected, "");
        EXPECT_EQ(Store().items.size(), 2u) << selection;
    }

    // Outside the items, an insertion goes to the nearer end.
    Set(ListBoxSelection, -1);
    Trigger(ListBoxInsertHere, "first");
    Set(ListBoxSelection, 9);
    Trigger(ListBoxInsertHere, "last");
    EXPECT_EQ(Store().items, (Items{"first", "a.vld", "b.vld", "last"}));

    Trigger(ListBoxRemoveAll, "");
    EXPECT_TRUE(Store().items.empty());
    EXPECT_EQ(Get(ListBoxSelection), 0);
    EXPECT_EQ(Get(ListBoxScrollMax), 0);
    EXPECT_EQ(Get(ListBoxScrollPos), 0);
}

TEST_F(ListBoxTest, PressSelectsTheRowAndReleaseSendsTheWholeText) {
    // Longer than a row can show, so the descriptor check below proves that the text sent is not
    // the cut one.
    const std::string long_name(60, 'x');
    MakeListBox(FileNames(40));
    Set(ListBoxScrollPos, 39);  // the top row shows item 1
    // The selection is still 0, so the long name becomes item 0 and each track moves down by one.
    // Row 2 then shows item 40 - 39 + 2 = 3, which is "track02.vld".
    Trigger(ListBoxInsertHere, long_name.c_str());

    Click(kLeft + 5, RowY(2));
    EXPECT_EQ(Get(ListBoxSelection), 3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].message, ListBoxItemPicked);
    EXPECT_EQ(messages()[0].param1, reinterpret_cast<intptr_t>(list_box));
    EXPECT_EQ(messages()[0].param2, 3);
    EXPECT_EQ(Descriptor(), "track02.vld");

    Set(ListBoxScrollPos, 40);  // the top row shows item 0, the long name
    Click(kLeft + 5, kTop);      // the top row's top edge
    EXPECT_EQ(Get(ListBoxSelection), 0);
    EXPECT_EQ(Descriptor(), long_name);

    // On the list's right edge no row is hit; it is a scroll-bar press (the top button) and a
    // release over the list.
    Set(ListBoxScrollPos, 39);
    Click(kRight - 20, RowY(0));
    EXPECT_EQ(Get(ListBoxSelection), 0);
    EXPECT_EQ(Get(ListBoxScrollPos), 40);
    // The third message comes from the release, which counts as over the list although the press
    // went to the scroll bar.
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(ListBoxTest, PressBelowTheLastItemKeepsTheSelectionAndEmptyListsSendNothing) {
    MakeListBox("a.vld;b.vld;c.vld;");
    Click(kLeft + 5, RowY(1));
    // Row 5 lies below the three items. The press changes nothing, but the release still reports
    // the current selection.
    Click(kLeft + 5, RowY(5));
    EXPECT_EQ(Get(ListBoxSelection), 1);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].param2, 1);

    // With no valid selection the release still sends its message, carrying -1 and an empty
    // descriptor.
    Set(ListBoxSelection, -1);
    Click(kLeft + 5, RowY(5));
    EXPECT_EQ(Descriptor(), "");
    EXPECT_EQ(messages().back().param2, -1);

    Trigger(ListBoxRemoveAll, "");
    // Drops the earlier messages, so the next check sees just what the click on the empty list
    // sent.
    messages().clear();
    Click(kLeft + 5, RowY(0));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ListBoxTest, FirstPressInABackgroundWindowOnlyBringsItToTheFront) {
    MakeListBox(FileNames(40));
    // The new window takes the front without covering the list box, so the click still lands on
    // the list.
    XPCreateWidget(100, 300, 300, 100, 1, "Other", 1, nullptr, xpWidgetClass_MainWindow);
    Click(kLeft + 5, RowY(4));
    EXPECT_EQ(Get(ListBoxSelection), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(XPIsWidgetInFront(list_box));
    Click(kLeft + 5, RowY(4));
    EXPECT_EQ(Get(ListBoxSelection), 4);
}

TEST_F(ListBoxTest, ScrollBarZonesMoveThePosition) {
    MakeListBox(FileNames(40));
    // Middles of the zones, from the current metrics; the scroll bar runs from 370 up to 570.
    enum Zone { BottomButton, PageBelow, Thumb, PageAbove, TopButton };
    // The zones are stacked upwards from the bottom edge. The sixth entry closes the last zone, so
    // zone + 1 stays in range. The metrics are fetched anew per click because each scroll shifts
    // the thumb.
    auto zone_y = [&](Zone zone) {
        const Track t = Metrics();
        const int starts[] = {kBottom, kBottom + t.down_button, kBottom + t.down_button + t.down_page,
                              kBottom + t.down_button + t.down_page + t.thumb, kTop - t.up_button, kTop};
        return (starts[zone] + starts[zone + 1]) / 2;
    };
    struct Step {
        Zone zone;
        int position;
    };
    // Buttons move by 1 and page zones by 16, held within 0 and 40. From 39, three pages down give
    // 23, 7 and 0 rather than -9; from 33, a page up gives 40 rather than 49.
    const Step steps[] = {{TopButton, 40}, {BottomButton, 39}, {PageBelow, 23}, {PageBelow, 7},
                          {PageBelow, 0},  {PageAbove, 16},    {TopButton, 17}, {PageAbove, 33},
                          {PageAbove, 40}};
    for (const Step &step : steps) {
        Click(kScrollX, zone_y(step.zone));
        EXPECT_EQ(Get(ListBoxScrollPos), step.position) << step.zone;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ListBoxTest, ThumbDragFollowsTheMouse) {
    MakeListBox(FileNames(40));
    Set(ListBoxScrollPos, 0);
    const Track t = Metrics();
    // At position 0 the thumb rests right on the bottom button, which is why grab_y below adds no
    // page zone.
    ASSERT_EQ(t.down_page, 0);
    // The distance the thumb can move. Its half is halved first and then doubled, so an odd thumb
    // height gives one pixel more than the plain difference.
    const int travel = (kTop - kBottom) - t.down_button - t.up_button - 2 * (t.thumb / 2);
    // Three pixels off the thumb's middle, so the grab point and the middle are not the same.
    const int grab_y = kBottom + t.down_button + t.thumb / 2 + 3;

    Press(kScrollX, grab_y);
    EXPECT_EQ(Get(ListBoxThumbDrag), 1);
    struct Move {
        int dy, position;
    };
    // 40 positions over the travel, rounded to the nearest.
    const Move moves[] = {{travel / 4, 10},           {travel / 2, 20}, {travel * 14 / 400, 1},
                          {(travel * 15 + 399) / 400, 2}, {-12, 0},         {160, 40}};
    // Each move is measured from the press point, not from the previous move. A distance of 14/400
    // of the travel is 1.4 positions and gives 1; 15/400, rounded up to a whole pixel, is at least
    // 1.5 and gives 2. The last two moves end at the limits 0 and 40.
    for (const Move &m : moves) {
        Drag(kScrollX, grab_y + m.dy);
        EXPECT_EQ(Get(ListBoxScrollPos), m.position) << m.dy;
    }
    // Over the list a drag does nothing, and a release there leaves the drag on: a later
    // press on a row and a drag over the scroll bar still move the thumb.
    Drag(kLeft + 5, grab_y + travel / 4);
    EXPECT_EQ(Get(ListBoxScrollPos), 40);
    Release(kLeft + 5, grab_y);
    EXPECT_EQ(Get(ListBoxThumbDrag), 1);
    Press(kLeft + 5, RowY(0));
    Drag(kScrollX, grab_y + travel / 4);
    // A quarter of the travel is again 10, so the drag still counts from the first press and the
    // press on the row did not move its origin.
    EXPECT_EQ(Get(ListBoxScrollPos), 10);
    Release(kScrollX, grab_y + travel / 4);
    EXPECT_EQ(Get(ListBoxThumbDrag), 0);
}

TEST_F(ListBoxTest, ThumbDragWithoutTravelLeavesThePosition) {
    // 50 pixels high: buttons and thumb fill the whole track.
    for (const std::string &items : {FileNames(10), std::string()}) {
        MakeListBox(items, kBottom + 50, kBottom);
        const Track t = Metrics();
        const int thumb_y = kBottom + t.down_button + t.down_page + t.thumb / 2;
        // Creation scrolls to the first item, so this is 10 for the ten names and 0 for the empty
        // list.
        const intptr_t position = Get(ListBoxScrollPos);
        Press(kScrollX, thumb_y);
        ASSERT_EQ(Get(ListBoxThumbDrag), 1);
        // With no travel there is no distance to scale a movement by, so neither direction may
        // change the position.
        for (int dy : {-10, 5, 30}) {
            Drag(kScrollX, thumb_y + dy);
            EXPECT_EQ(Get(ListBoxScrollPos), position) << items.size() << " " << dy;
        }
        Release(kScrollX, thumb_y);
        // The next box occupies the same place, so this one must be gone before it gets the mouse.
        XPDestroyWidget(list_box, 1);
    }
}

TEST_F(ListBoxTest, DestroyingTheWidgetReleasesItsStore) {
    // Forty copies of this name make about 40 kilobytes per box, 2 megabytes over a round of
    // fifty. That is far above the 500 kilobytes of slack allowed at the end.
    const std::string name(1000, 'n');
    auto make_and_destroy = [&] {
        for (int box = 0; box < 50; ++box) {
            MakeListBox("");
            XPSetWidgetDescriptor(list_box, name.c_str());
            // The descriptor is set once, outside this loop, so each append relies on the name
            // still being there.
            for (int i = 0; i < 40; ++i) Set(ListBoxAppend, 1);
            XPDestroyWidget(list_box, 1);
        }
    };
    make_and_destroy();  // lets the allocator and the widget library reach their steady state
    // The bytes that malloc currently has handed out, so memory freed by a round does not count.
    const size_t before = mallinfo2().uordblks;
    make_and_destroy();
    // Fifty stores of 40 kilobytes would stay behind.
    EXPECT_LT(mallinfo2().uordblks, before + 500 * 1000);
}

}  // namespace
