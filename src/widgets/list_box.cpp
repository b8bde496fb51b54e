/*
 * Implements a scrolling list box as a custom widget whose state lives in widget properties, with
 * the items in a heap store that one property points to. Each message first reads geometry and
 * properties into a ListBox snapshot, which the handlers then act on. Other code changes the list
 * by setting the descriptor and then a trigger property, which RunTriggers carries out. A press
 * selects a row or works the scroll bar, and the release over the list reports the selection up
 * the widget chain. The store is made on xpMsg_Create and deleted on xpMsg_Destroy.
 */
#include "widgets/list_box.h"

#include "platform/gl.h"
#include <XPLMGraphics.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include <algorithm>
#include <cstring>

#include "playback/callback_guard.h"
#include "widgets/colour_scheme.h"
#include "widgets/widget_text.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kScrollBarWidth = 20;

// One thumb is dragged at a time, so all list boxes share the grab offset.
int32_t thumb_grab_offset = 0;

// What one message of a list box works on: its rectangle and properties, read as it arrives.
struct ListBox {
    XPWidgetID widget;
    int left, top, right, bottom;
    // Owned by the widget through the ListBoxStore property; null until Create has set it.
    ListBoxItems *store;
    int selection, rows, thumb_drag, scroll_min, scroll_max, scroll_pos, page_step;

    int ListWidth() const { return right - left - kScrollBarWidth; }
    int Count() const { return store ? static_cast<int>(store->items.size()) : 0; }
    // Both hit tests include their edges, so x == right - kScrollBarWidth counts as list and as
    // scroll bar.
    bool InList(int x, int y) const { return x >= left && x <= right - kScrollBarWidth && y >= bottom && y <= top; }
    bool InScrollBar(int x, int y) const {
        return x >= right - kScrollBarWidth && x <= right && y >= bottom && y <= top;
    }
    // Changes the widget's property only; the snapshot's own fields keep the values read when the
    // message arrived.
    void Set(XPWidgetPropertyID property, intptr_t value) const { XPSetWidgetProperty(widget, property, value); }
};

intptr_t Property(XPWidgetID widget, XPWidgetPropertyID property) {
    return XPGetWidgetProperty(widget, property, nullptr);
}

ListBox ReadListBox(XPWidgetID widget) {
    ListBox box{};
    box.widget = widget;
    XPGetWidgetGeometry(widget, &box.left, &box.top, &box.right, &box.bottom);
    box.store = reinterpret_cast<ListBoxItems *>(Property(widget, ListBoxStore));
    box.selection = static_cast<int>(Property(widget, ListBoxSelection));
    box.rows = static_cast<int>(Property(widget, ListBoxRows));
    box.thumb_drag = static_cast<int>(Property(widget, ListBoxThumbDrag));
    box.scroll_min = static_cast<int>(Property(widget, ListBoxScrollMin));
    box.scroll_max = static_cast<int>(Property(widget, ListBoxScrollMax));
    box.scroll_pos = static_cast<int>(Property(widget, ListBoxScrollPos));
    box.page_step = static_cast<int>(Property(widget, ListBoxPageStep));
    return box;
}

// Lengths in pixels, not positions, listed from the bottom of the track upwards. Adding them to
// the box's bottom, or taking them from its top, gives the edges of each part.
struct TrackParts {
    int down_button, down_page, thumb, up_page, up_button;
};

TrackParts ReadTrackParts(const ListBox &box) {
    TrackParts parts{};
    int vertical = 0;
    XPGetTrackMetrics(box.right - kScrollBarWidth, box.bottom, box.right, box.top, box.scroll_min, box.scroll_max,
                      box.scroll_pos, xpTrack_ScrollBar, &vertical, &parts.down_button, &parts.down_page,
                      &parts.thumb, &parts.up_page, &parts.up_button);
    return parts;
}

// The three vectors run in parallel, one entry an item, so each insertion or removal must touch
// all of them at the same index. The index may equal the item count, which appends.
void InsertItem(ListBoxItems &store, int index, const std::string &text, int list_width) {
    store.items.insert(store.items.begin() + index, text);
    store.row_left.insert(store.row_left.begin() + index, 0);
    store.row_right.insert(store.row_right.begin() + index, list_width);
}

void AppendItemList(ListBoxItems &store, const char *item_list, int list_width) {
    for (const std::string &item : SplitItemList(item_list))
        InsertItem(store, static_cast<int>(store.items.size()), item, list_width);
}

// The scroll position runs backwards: the first row shows item scroll_max - scroll_pos. With 30
// items, position 30 shows item 0 at the top and position 25 shows item 5. Scrolling to the start
// therefore means setting the position to the maximum.
void ScrollToStart(const ListBox &box) {
    const int count = box.Count();
    box.Set(ListBoxScrollMax, count);
    box.Set(ListBoxScrollPos, count);
}

void Create(const ListBox &box) {
    auto *store = new ListBoxItems;
    char text[kWidgetTextSize];
    // At creation the descriptor holds the whole item list; later it carries the text for a
    // trigger or the item picked.
    ReadDescriptor(box.widget, text);
    AppendItemList(*store, text, box.ListWidth());
    box.Set(ListBoxStore, reinterpret_cast<intptr_t>(store));
    box.Set(ListBoxSelection, 0);
    thumb_grab_offset = 0;
    const int count = static_cast<int>(store->items.size());
    // Whole rows only: a box 100 high gets 8 rows of 12, and paging moves by the same 8.
    const int rows = (box.top - box.bottom) / kRowHeight;
    box.Set(ListBoxScrollPos, count);
    box.Set(ListBoxScrollMin, 0);
    box.Set(ListBoxScrollMax, count);
    box.Set(ListBoxPageStep, rows);
    box.Set(ListBoxRows, rows);
    box.Set(ListBoxThumbDrag, 0);
}

// Answers whether the trigger was set, and sets it back to 0 first.
bool TakeTrigger(const ListBox &box, XPWidgetPropertyID trigger) {
    if (Property(box.widget, trigger) == 0) return false;
    // Setting a property sends xpMsg_PropertyChanged to this widget, so RunTriggers is entered
    // again from within this call. With the trigger already 0 there, the action runs once;
    // clearing it after the action would repeat it.
    box.Set(trigger, 0);
    return true;
}

void RunTriggers(const ListBox &box) {
    ListBoxItems &store = *box.store;
    char text[kWidgetTextSize];
    if (TakeTrigger(box, ListBoxAppend)) {
        ReadDescriptor(box.widget, text);
        InsertItem(store, box.Count(), text, box.ListWidth());
        ScrollToStart(box);
    }
    if (TakeTrigger(box, ListBoxReload)) {
        ReadDescriptor(box.widget, text);
        // Empties the store in place, so the pointer kept in ListBoxStore stays valid.
        store = ListBoxItems{};
        AppendItemList(store, text, box.ListWidth());
        ScrollToStart(box);
    }
    if (TakeTrigger(box, ListBoxRemoveAll)) {
        box.Set(ListBoxSelection, 0);
        store = ListBoxItems{};
        ScrollToStart(box);
    }
    if (TakeTrigger(box, ListBoxInsertHere)) {
        ReadDescriptor(box.widget, text);
        const int selection = static_cast<int>(Property(box.widget, ListBoxSelection));
        // Inserts before the selected item. A selection outside the list is pulled in: with 3
        // items, 7 appends at index 3 and -1 inserts at 0; an empty list gives 0.
        InsertItem(store, std::clamp(selection, 0, box.Count()), text, box.ListWidth());
    }
    if (TakeTrigger(box, ListBoxRemoveSelected)) {
        const int selection = static_cast<int>(Property(box.widget, ListBoxSelection));
        // Without a valid selection nothing is removed, but the trigger has been used up all the
        // same.
        if (selection >= 0 && selection < box.Count()) {
            store.items.erase(store.items.begin() + selection);
            store.row_left.erase(store.row_left.begin() + selection);
            store.row_right.erase(store.row_right.begin() + selection);
        }
    }
}

void Draw(const ListBox &box) {
    XPDrawWindow(box.left, box.bottom, box.right - kScrollBarWidth, box.top, xpWindow_ListView);
    XPDrawTrack(box.right - kScrollBarWidth, box.bottom, box.right, box.top, box.scroll_min, box.scroll_max,
                box.scroll_pos, xpTrack_ScrollBar, box.thumb_drag);
    XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0);
    XPLMBindTexture2d(XPLMGetTexture(xplm_Tex_GeneralInterface), 0);
    glColor4f(1, 1, 1, 1);
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);

    int char_width = 0;
    XPLMGetFontDimensions(xplmFont_Basic, &char_width, nullptr, nullptr);
    const int max_chars = CharactersThatFit(box.ListWidth(), char_width);
    char text[kWidgetTextSize];
    // Only a row that shows an item moves on to the next, so a position above the maximum
    // shows nothing.
    int i = box.scroll_max - box.scroll_pos;
    for (int row = 0; row < box.rows; ++row) {
        if (i < 0 || i >= box.Count()) continue;
        // With the box's top at 500, row 2 spans 476 down to 464 and its text is drawn at 466.
        const int row_top = box.top - kRowHeight * row, row_bottom = row_top - kRowHeight;
        if (i == box.selection) {
            // The alpha is shared by the users of SchemeColour, so it is lowered just for this
            // call and put back before anything else is drawn. Blending is switched on for the bar
            // to be translucent.
            SetSchemeAlpha(0.25f);
            XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
            SchemeColour(kSchemeMenuHighlight, nullptr);
            SetSchemeAlpha(1.0f);
            glBegin(GL_QUADS);
            glVertex2i(box.left, row_top);
            glVertex2i(box.right - kScrollBarWidth, row_top);
            glVertex2i(box.right - kScrollBarWidth, row_bottom);
            glVertex2i(box.left, row_bottom);
            glEnd();
        }
        const std::string &item = box.store->items[i];
        // Text too wide for the list is cut, not wrapped; the copy is needed because the drawing
        // call takes a terminated string.
        const size_t length = std::min<size_t>(item.size(), max_chars);
        std::memcpy(text, item.data(), length);
        text[length] = '\0';
        float colour[3];
        SchemeColour(kSchemeListText, colour);
        XPLMDrawString(colour, box.left, row_bottom + 2, text, nullptr, xplmFont_Basic);
        ++i;
    }
}

// Turns the height of the click into a row, then the row into an item through the scroll position.
// With top 500, a click at y 480 is 20 down, thus row 1; with maximum 30 and position 25 that is
// item 6. A row below the last item leaves the selection as it was.
void SelectRow(const ListBox &box, int x, int y) {
    if (!box.InList(x, y) || box.Count() == 0) return;
    const int dx = x - box.left, dy = box.top - y;
    for (int r = 0; r < box.Count(); ++r) {
        if (kRowHeight * r <= dy && dy < kRowHeight * r + kRowHeight && box.store->row_left[r] <= dx &&
            dx < box.store->row_right[r]) {
            const int index = box.scroll_max - box.scroll_pos + r;
            if (index >= 0 && index < box.Count()) box.Set(ListBoxSelection, index);
            return;
        }
    }
}

// Tests the parts of the track in turn; the ranges share their end pixels, so the earlier test
// wins there. Take bottom 0, top 110 and lengths 10, 30, 20, 40, 10 from the bottom up: 60 to 100
// pages up, 10 to 40 pages down, 101 to 110 and 0 to 9 step by one, and 41 to 59 grabs the thumb.
// Moving up raises the position, towards the first item.
void PressScrollBar(const ListBox &box, int y) {
    const TrackParts parts = ReadTrackParts(box);
    const int minimum = static_cast<int>(Property(box.widget, ListBoxScrollMin));
    const int maximum = static_cast<int>(Property(box.widget, ListBoxScrollMax));
    const int position = box.scroll_pos;
    const int top = box.top, bottom = box.bottom;
    const auto within = [y](int low, int high) { return low <= y && y <= high; };
    if (within(bottom + parts.down_button + parts.down_page + parts.thumb, top - parts.up_button)) {
        box.Set(ListBoxScrollPos, std::min(position + box.page_step, maximum));
    } else if (within(bottom + parts.down_button, top - parts.thumb - parts.up_page - parts.up_button)) {
        box.Set(ListBoxScrollPos, std::max(position - box.page_step, minimum));
    } else if (within(top - parts.up_button, top)) {
        box.Set(ListBoxScrollPos, std::min(position + 1, maximum));
    } else if (within(bottom, bottom + parts.down_button)) {
        box.Set(ListBoxScrollPos, std::max(position - 1, minimum));
    } else if (within(bottom + parts.down_button + parts.down_page, top - parts.up_page - parts.up_button)) {
        // Distance from the pointer to the thumb's centre, so that the thumb does not jump when
        // grabbed. In the example above, a press at 45 gives 10 - 45 + 10 + 30 + 0 = 5, the centre
        // being at 50.
        thumb_grab_offset = parts.thumb / 2 - y + parts.down_button + parts.down_page + bottom;
        box.Set(ListBoxThumbDrag, 1);
    } else {
        box.Set(ListBoxThumbDrag, 0);
    }
}

// Rounds halves up for values from 0: 2.5 gives 3. Negative ones are cut towards zero, -1.6 giving
// -1, which DragThumb then clamps.
int NearestInt(float value) {
    const int whole = static_cast<int>(value);
    return value - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
}

// Maps the thumb's centre to a scroll position. With the same track and a maximum of 35, the
// travel is 110 - 10 - 10 - 20 = 70; dragging from 45 to 55 puts the centre at 60, which is 40
// along, and 40 / 70 * 35 gives position 20. The division by the travel needs the check for zero
// below.
void DragThumb(const ListBox &box, int y) {
    if (box.thumb_drag == 0) return;
    const TrackParts parts = ReadTrackParts(box);
    const int half_thumb = parts.thumb / 2;
    const int travel = box.top - box.bottom - parts.down_button - parts.up_button - 2 * half_thumb;
    // An empty list or a thumb filling the track has nowhere to move to.
    if (box.Count() == 0 || travel <= 0) return;
    const float along = static_cast<float>(y + thumb_grab_offset - box.bottom - parts.down_button - half_thumb);
    const int position = NearestInt(along / static_cast<float>(travel) * static_cast<float>(box.scroll_max));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    box.Set(ListBoxScrollPos, std::clamp(position, box.scroll_min, std::max(box.scroll_min, box.scroll_max)));
}

void Release(const ListBox &box, int x, int y) {
    if (box.InScrollBar(x, y)) box.Set(ListBoxThumbDrag, 0);
    if (!box.InList(x, y) || box.Count() == 0) return;
    const int selection = box.selection;
    const bool picked = selection >= 0 && selection < box.Count();
    // The descriptor is set before the message is sent, so a handler of ListBoxItemPicked can read
    // the picked text from the widget. With no valid selection the text is empty and the message
    // still goes out, carrying the index as it stands.
    XPSetWidgetDescriptor(box.widget, picked ? box.store->items[selection].c_str() : "");
    XPSendMessageToWidget(box.widget, ListBoxItemPicked, xpMode_UpChain, reinterpret_cast<intptr_t>(box.widget),
                          selection);
}

int ListBoxCallback(XPWidgetMessage message, XPWidgetID widget, intptr_t param1, intptr_t param2) {
    // A click that only brings the window to the front is used up here and selects nothing.
    if (XPUSelectIfNeeded(message, widget, param1, param2, 1)) return 1;
    const ListBox box = ReadListBox(widget);
    // Holds a mouse state in the mouse messages only; the other cases must not read through it.
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(param1);
    switch (message) {
    case xpMsg_Create:
        Create(box);
        return 1;
    case xpMsg_Draw:
        Draw(box);
        return 1;
    case xpMsg_MouseDown:
        SelectRow(box, mouse->x, mouse->y);
        if (box.InScrollBar(mouse->x, mouse->y)) PressScrollBar(box, mouse->y);
        return 1;
    case xpMsg_MouseDrag:
        if (box.InScrollBar(mouse->x, mouse->y)) DragThumb(box, mouse->y);
        return 1;
    case xpMsg_MouseUp:
        Release(box, mouse->x, mouse->y);
        return 1;
    case xpMsg_DescriptorChanged:
        return 1;
    case xpMsg_PropertyChanged:
        // Properties set before Create has stored the items arrive here too, with no store to work
        // on.
        if (box.store) RunTriggers(box);
        return 1;
    case xpMsg_Destroy:
        delete box.store;
        return 0;
    default:
        return 0;
    }
}

}  // namespace

XPWidgetID CreateListBox(int left, int top, int right, int bottom, int visible, const char *item_list,
                         XPWidgetID container) {
    // The item list travels as the widget's descriptor, from which Create splits it during this
    // call, so the list is filled on return.
    return XPCreateCustomWidget(left, top, right, bottom, visible, item_list, 0, container,
                                Guard<"ListBoxCallback", ListBoxCallback>);
}
