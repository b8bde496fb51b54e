// Text fields: keyboard focus, typing and deleting, caret, selection and scrolling.
#include <XPLMGraphics.h>
#include <XPStandardWidgets.h>
#include <XPUIGraphics.h>
#include <XPWidgetUtils.h>
#include <XPWidgets.h>

#include <algorithm>

#include "font/font_metrics.h"
#include "widgets/art.h"
#include "widgets/classes.h"
#include "widgets/text.h"
#include "widgets/widget.h"

namespace xpsim::widgets {
namespace {

constexpr int kInset = 3;  // from the field's left edge to the first character
constexpr char kForwardDelete = 127;

// Half-open range of character positions with 0 <= start <= end <= length; start == end is a bare
// caret.
struct Selection {
    int start, end;
};

// The stored ends can outlive the text they were set for, so they are clamped to the current
// length and put in order: 7 and 9 on a text of 3 characters give 3..3.
Selection selectionOf(XPWidgetID w, int length) {
    int s = static_cast<int>(std::clamp<intptr_t>(property(w, xpProperty_EditFieldSelStart), 0, length));
    int e = static_cast<int>(std::clamp<intptr_t>(property(w, xpProperty_EditFieldSelEnd), 0, length));
    if (s > e) std::swap(s, e);
    return {s, e};
}

int visibleCharacters(XPWidgetID w) {
    int l = 0, r = 0;
    XPGetWidgetGeometry(w, &l, nullptr, &r, nullptr);
    // Whole characters only, and at least one, so that a very narrow field still scrolls and
    // draws.
    return std::max(1, (r - l - 2 * kInset) / fonts::kCharWidth);
}

// The character boundary nearest to a mouse x.
int indexAt(XPWidgetID w, int x, int length) {
    int l = 0;
    XPGetWidgetGeometry(w, &l, nullptr, nullptr, nullptr);
    const int scroll = static_cast<int>(property(w, xpProperty_ScrollPosition));
    // Half a character is added before dividing, so a press on the right half of a character lands
    // behind it. A press outside the text gives an index beyond its ends, which the clamp brings
    // back.
    const int index = scroll + (x - l - kInset + fonts::kCharWidth / 2) / fonts::kCharWidth;
    return std::clamp(index, 0, length);
}

// Stores the range and scrolls just far enough to keep the caret in view. With 10 visible
// characters and scroll 0, caret 12 moves scroll to 2; caret 1 then moves it to 1. A caret at
// scroll + visible stands behind the last visible character and needs no scrolling. Which end is
// active is not stored here: callers set xpProperty_ActiveEditSide themselves.
void setSelection(XPWidgetID w, int start, int end, int caret) {
    int scroll = static_cast<int>(property(w, xpProperty_ScrollPosition));
    const int visible = visibleCharacters(w);
    if (caret < scroll) scroll = caret;
    if (caret > scroll + visible) scroll = caret - visible;
    XPSetWidgetProperty(w, xpProperty_EditFieldSelStart, start);
    XPSetWidgetProperty(w, xpProperty_EditFieldSelEnd, end);
    XPSetWidgetProperty(w, xpProperty_ScrollPosition, std::max(0, scroll));
}

// Paints back to front: background, selection, text, caret. Field types other than the two tested
// get no background.
void draw(XPWidgetID w) {
    int l = 0, t = 0, r = 0, b = 0;
    XPGetWidgetGeometry(w, &l, &t, &r, &b);
    const intptr_t type = property(w, xpProperty_TextFieldType);
    if (type == xpTextEntryField) {
        XPDrawElement(l, b, r, t, xpElement_TextField, 0);
    } else if (type == xpTextTranslucent) {
        art::flatState();
        art::fill(l, b, r, t, art::Colour{0.0f, 0.0f, 0.0f, 0.35f});
    }
    std::string text = descriptorOf(w);
    // Only the local copy is masked; its length is unchanged, so scroll and selection positions
    // still fit.
    if (property(w, xpProperty_PasswordMode)) text.assign(text.size(), '*');
    const int length = static_cast<int>(text.size());
    // The text may have become shorter since scroll was stored, and substr below throws when its
    // start lies beyond the end.
    const int scroll = std::clamp(static_cast<int>(property(w, xpProperty_ScrollPosition)), 0, length);
    const int visible = visibleCharacters(w);
    const Selection sel = selectionOf(w, length);
    const bool focused = XPGetWidgetWithFocus() == w;
    const int textY = centredTextY(b, t);
    auto xOf = [&](int index) { return l + kInset + (index - scroll) * fonts::kCharWidth; };
    if (focused && sel.start != sel.end) {
        art::flatState();
        // Clips the selection to the visible columns: 2..15 with scroll 5 and 8 visible characters
        // gives 5..13. A selection scrolled wholly out of view leaves to <= from and paints
        // nothing.
        const int from = std::max(sel.start, scroll), to = std::min(sel.end, scroll + visible);
        if (to > from)
            art::fill(xOf(from), textY - 2, xOf(to) - 1, textY + fonts::kCharHeight, art::palette::selection);
    }
    const bool onDark = type != xpTextEntryField;
    float *colour = !property(w, xpProperty_Enabled) ? art::textDisabled
                    : onDark                         ? art::textLight
                                                     : art::textDark;
    drawText(colour, l + kInset, textY,
             text.substr(static_cast<size_t>(scroll), static_cast<size_t>(visible)));
    // A bare caret only, and only within view; both edges count, so it still shows behind the last
    // visible character.
    if (focused && sel.start == sel.end && sel.end >= scroll && sel.end <= scroll + visible) {
        art::flatState();
        art::fill(xOf(sel.end), textY - 2, xOf(sel.end), textY + fonts::kCharHeight,
                  onDark ? art::palette::light : art::palette::outline);
    }
}

// Applies one key to a copy of the text, then writes back text, active side and selection. True
// means the key was consumed; false makes textFieldClass answer 0, leaving the key unhandled.
bool handleKey(XPWidgetID w, const XPKeyState_t &key) {
    if (key.flags & xplm_UpFlag) return true;  // releases change nothing
    const char c = key.key;
    if (c == 0 || c == XPLM_KEY_ESCAPE || c == XPLM_KEY_TAB || c == XPLM_KEY_RETURN) return false;
    if (!property(w, xpProperty_Enabled)) return false;
    std::string text = descriptorOf(w);
    const int length = static_cast<int>(text.size());
    const Selection sel = selectionOf(w, length);
    const bool caretAtEnd = property(w, xpProperty_ActiveEditSide) != 0;
    // The anchor is the end that stays put while Shift extends the selection; the caret is the end
    // that moves. For 2..5 with active side 0 the caret is 2 and the anchor 5, so Shift+Right
    // gives 3..5.
    const int anchor = caretAtEnd ? sel.start : sel.end;
    int caret = caretAtEnd ? sel.end : sel.start;
    const bool extend = (key.flags & xplm_ShiftFlag) != 0;
    bool changed = false;
    switch (c) {
    case XPLM_KEY_LEFT:
    case XPLM_KEY_RIGHT:
    case XPLM_KEY_UP:
    case XPLM_KEY_DOWN: {
        // With a single line, up and down jump to the start and end of the text.
        if (c == XPLM_KEY_UP)
            caret = 0;
        else if (c == XPLM_KEY_DOWN)
            caret = length;
        else if (!extend && sel.start != sel.end)
            caret = c == XPLM_KEY_LEFT ? sel.start : sel.end;  // collapse to that side
        else
            caret = std::clamp(caret + (c == XPLM_KEY_LEFT ? -1 : 1), 0, length);
        const int start = extend ? std::min(anchor, caret) : caret;
        const int end = extend ? std::max(anchor, caret) : caret;
        XPSetWidgetDescriptor(w, text.c_str());
        // Side 0 is stored only while the caret lies before the anchor, so the next Shift+arrow
        // moves the same end even after the caret has crossed over.
        XPSetWidgetProperty(w, xpProperty_ActiveEditSide, extend && caret < anchor ? 0 : 1);
        setSelection(w, start, end, caret);
        return true;
    }
    case XPLM_KEY_DELETE:
    case kForwardDelete:
        // A selection is removed whole by either key; without one, xplm delete takes the character
        // before the caret and forward delete the one after it.
        if (sel.start != sel.end) {
            text.erase(static_cast<size_t>(sel.start), static_cast<size_t>(sel.end - sel.start));
            caret = sel.start;
            changed = true;
        } else if (c == XPLM_KEY_DELETE && sel.start > 0) {
            text.erase(static_cast<size_t>(sel.start - 1), 1);
            caret = sel.start - 1;
            changed = true;
        } else if (c == kForwardDelete && sel.start < length) {
            text.erase(static_cast<size_t>(sel.start), 1);
            caret = sel.start;
            changed = true;
        } else {
            // At the edge of the text nothing is deleted, yet the key still counts as handled.
            caret = sel.start;
        }
        break;
    default: {
        // Compared as unsigned, since bytes from 128 up would be negative where char is signed and
        // be refused as control characters.
        if (static_cast<unsigned char>(c) < 32) return false;
        const intptr_t maximum = property(w, xpProperty_MaxCharacters);
        // The typed character replaces the selection, which frees room: at length 8 with a maximum
        // of 8, a selection of 3 gives 6 and passes, while a bare caret gives 9 and is refused.
        const int after = length - (sel.end - sel.start) + 1;
        if (maximum > 0 && after > maximum) {  // full: the key changes nothing
            caret = sel.start;
            break;
        }
        text.replace(static_cast<size_t>(sel.start), static_cast<size_t>(sel.end - sel.start), 1, c);
        caret = sel.start + 1;
        changed = true;
        break;
    }
    }
    // Every handled key rewrites the text, changed or not; only a change is announced.
    XPSetWidgetDescriptor(w, text.c_str());
    XPSetWidgetProperty(w, xpProperty_ActiveEditSide, 1);
    setSelection(w, caret, caret, caret);
    // Sent last, so that a handler reading the field finds the new text and caret already in
    // place.
    if (changed)
        XPSendMessageToWidget(w, xpMsg_TextFieldChanged, xpMode_UpChain,
                              reinterpret_cast<intptr_t>(w), 0);
    return true;
}

// A maximum of zero or less means no limit. Selection and scroll are left alone here; selectionOf
// and draw clamp them to the shorter text.
void truncateTo(XPWidgetID w, intptr_t maximum) {
    const std::string text = descriptorOf(w);
    if (maximum > 0 && static_cast<intptr_t>(text.size()) > maximum)
        XPSetWidgetDescriptor(w, text.substr(0, static_cast<size_t>(maximum)).c_str());
}

}  // namespace

int textFieldClass(XPWidgetMessage message, XPWidgetID w, intptr_t p1, intptr_t p2) {
    // Comes first: a press that only brings a background window forward is used up here and moves
    // no caret.
    if (XPUSelectIfNeeded(message, w, p1, p2, 1)) return 1;
    // Read only in the mouse cases; for other messages p1 carries something else.
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(p1);
    switch (message) {
    case xpMsg_Create:
        XPSetWidgetProperty(w, xpProperty_TextFieldType, xpTextEntryField);
        XPSetWidgetProperty(w, xpProperty_EditFieldSelStart, 0);
        XPSetWidgetProperty(w, xpProperty_EditFieldSelEnd, 0);
        // -1 means no drag is under way; a mouse press stores the anchor index here.
        XPSetWidgetProperty(w, xpProperty_EditFieldSelDragStart, -1);
        XPSetWidgetProperty(w, xpProperty_ScrollPosition, 0);
        XPSetWidgetProperty(w, xpProperty_PasswordMode, 0);
        XPSetWidgetProperty(w, xpProperty_MaxCharacters, 512);
        XPSetWidgetProperty(w, xpProperty_Font, xplmFont_Basic);
        XPSetWidgetProperty(w, xpProperty_Enabled, 1);
        return 1;
    case xpMsg_Destroy: return 1;
    case xpMsg_Draw: draw(w); return 1;
    case xpMsg_KeyTakeFocus: return 1;
    case xpMsg_KeyLoseFocus: return 1;
    case xpMsg_KeyPress: return handleKey(w, *reinterpret_cast<XPKeyState_t *>(p1)) ? 1 : 0;
    case xpMsg_PropertyChanged:
        if (p1 == xpProperty_MaxCharacters) truncateTo(w, p2);
        return 0;
    case xpMsg_MouseDown: {
        // A disabled field swallows the press but takes no focus and starts no drag.
        if (!property(w, xpProperty_Enabled)) return 1;
        XPSetKeyboardFocus(w);
        // Without a buffer the call just returns the length of the text.
        const int index = indexAt(w, mouse->x, XPGetWidgetDescriptor(w, nullptr, 0));
        XPSetWidgetProperty(w, xpProperty_EditFieldSelDragStart, index);
        XPSetWidgetProperty(w, xpProperty_ActiveEditSide, 1);
        setSelection(w, index, index, index);
        return 1;
    }
    case xpMsg_MouseDrag:
    case xpMsg_MouseUp: {
        const intptr_t anchor = property(w, xpProperty_EditFieldSelDragStart);
        // No press started a drag, as after one on a disabled field, so there is nothing to
        // extend.
        if (anchor < 0) return 1;
        const int index = indexAt(w, mouse->x, XPGetWidgetDescriptor(w, nullptr, 0));
        // Dragging left of the anchor makes the start the active end: anchor 6 and index 2 select
        // 2..6 with side 0, and a later Shift+arrow goes on from 2.
        XPSetWidgetProperty(w, xpProperty_ActiveEditSide, index >= anchor ? 1 : 0);
        setSelection(w, static_cast<int>(std::min<intptr_t>(anchor, index)),
                     static_cast<int>(std::max<intptr_t>(anchor, index)), index);
        // The release first applies its own position, then ends the drag.
        if (message == xpMsg_MouseUp) XPSetWidgetProperty(w, xpProperty_EditFieldSelDragStart, -1);
        return 1;
    }
    default: return 0;
    }
}

}  // namespace xpsim::widgets
