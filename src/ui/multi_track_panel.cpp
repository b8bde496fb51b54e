/*
 * Builds the panel's widgets and copies slot state into them. Creation lays out the rows once;
 * turning a page reuses the same widgets and only rewrites their contents through
 * RefreshMultiTrackPage. The ShowRow functions update single parts of one row and find it through
 * RowOf, which yields nothing when the panel is not built or the slot is on another page. Callers
 * can therefore report a change of a slot without checking what is on screen.
 */
#include "ui/multi_track_panel.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstdio>

#include "config/plugin_state.h"
#include "playback/callback_guard.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "sets/set_file.h"
#include "ui/multi_track_panel_actions.h"
#include "ui/multi_track_panel_widgets.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"

int32_t multi_track_page = 0;
XPWidgetID multi_track_window = nullptr;
// Indexed by the row on the page, not by slot. The handles may be used only while
// multi_track_window is set.
MultiTrackRow multi_track_rows[kRowsPerPage] = {};
XPWidgetID previous_page_button = nullptr;
XPWidgetID next_page_button = nullptr;
XPWidgetID page_number_field = nullptr;

namespace {

// The order must match the first seven enumerators of RowButton in the actions file, because a
// press is decoded by casting the button's index to that enum.
constexpr const char *kTransportCaptions[kRowTransportCount] = {" |<", " <<", " <", " Stop", " >", " >>", " >|"};

// Attaches to multi_track_window, so the root must have been created and stored before the first
// call.
XPWidgetID CreateChild(int left, int top, int right, int bottom, const char *descriptor, XPWidgetClass widget_class) {
    return XPCreateWidget(left, top, right, bottom, 1, descriptor, 0, multi_track_window, widget_class);
}

XPWidgetID CreateNumberField(int left, int top, int right, int bottom, int32_t value) {
    char text[16];
    FormatInteger(value, text, sizeof text);
    XPWidgetID field = CreateChild(left, top, right, bottom, text, xpWidgetClass_TextField);
    XPSetWidgetProperty(field, xpProperty_TextFieldType, xpTextEntryField);
    return field;
}

// The start frame of the row's set entry as a share of its track; 0 for a track of one frame or
// none, where the share has no meaning.
int32_t StartPercentage(int32_t slot) {
    // Also avoids a division by zero. Otherwise offset 30 with last_frame 120 gives 0.25 and so
    // 25; the cast cuts fractions, so 1 of 3 gives 33.
    if (slots[slot].last_frame == 0) return 0;
    const float ratio = static_cast<float>(set_table[slot].offset) / static_cast<float>(slots[slot].last_frame);
    return static_cast<int32_t>(ratio * 100.0f);
}

void CreateRow(int left, int top, int r) {
    // Rows are 40 units apart and hold two lines of controls, one from y to y - 22 and one from y
    // - 20 to y - 42. With top 600, row 2 starts at 600 - 40 - 80 = 480.
    const int y = top - 40 - 40 * r;
    MultiTrackRow &row = multi_track_rows[r];
    for (int b = 0; b < kRowTransportCount; ++b) {
        // Buttons are 25 wide with a gap of 5. The seventh starts at left + 200 and ends at left +
        // 225, which is also the right edge of the progress bar below them.
        const int x = left + 20 + 30 * b;
        row.transport[b] = CreatePushButton(x, y, x + 25, y - 22, kTransportCaptions[b], multi_track_window);
    }
    row.progress_bar = CreateChild(left + 20, y - 20, left + 225, y - 42, "", xpWidgetClass_Progress);
    XPSetWidgetProperty(row.progress_bar, xpProperty_ProgressPosition, StartPercentage(r));
    XPSetWidgetProperty(row.progress_bar, xpProperty_ProgressMin, 0);
    XPSetWidgetProperty(row.progress_bar, xpProperty_ProgressMax, 100);
    row.loaded_box = CreateCheckBox(left + 230, y, left + 255, y - 22, slots[r].loaded, multi_track_window);
    row.loop_box = CreateCheckBox(left + 230, y - 20, left + 255, y - 42, set_table[r].loop, multi_track_window);
    char number[16];
    FormatInteger(kRowsPerPage * multi_track_page + r, number, sizeof number);
    row.number_caption = CreateChild(left + 260, y, left + 285, y - 22, number, xpWidgetClass_Caption);
    row.caption = CreateChild(left + 285, y, left + 525, y - 22, set_table[r].track_name, xpWidgetClass_Caption);
    row.mark_in_button = CreatePushButton(left + 285, y - 20, left + 310, y - 42, " [", multi_track_window);
    row.mark_in_field = CreateNumberField(left + 320, y - 20, left + 370, y - 42, slots[r].mark_in);
    row.frame_field = CreateNumberField(left + 380, y - 20, left + 430, y - 42, slots[r].frame_position);
    row.mark_out_field = CreateNumberField(left + 440, y - 20, left + 490, y - 42, slots[r].mark_out);
    row.mark_out_button = CreatePushButton(left + 500, y - 20, left + 525, y - 42, " ]", multi_track_window);
}

// The row handles outlive a destroyed panel: only its root is cleared.
bool PanelBuilt() { return multi_track_window != nullptr; }

// Touches only the transport buttons; the mark buttons and check boxes stay usable for a slot with
// no track loaded.
void EnableRow(int r, int32_t enable) {
    if (!PanelBuilt()) return;
    for (XPWidgetID button : multi_track_rows[r].transport) SetWidgetValue(button, xpProperty_Enabled, enable);
}

// The row of a slot on the page shown, or nullptr.
MultiTrackRow *RowOf(int32_t slot) {
    // PanelBuilt has to be part of the test because the page check alone says nothing about
    // whether the handles are live. On page 1, slot 7 maps to row 2.
    return PanelBuilt() && SlotOnPageShown(slot) ? &multi_track_rows[slot % kRowsPerPage] : nullptr;
}

// Rewrites the whole row from the slot now behind it, including blanks, so nothing of the previous
// page's slot remains.
void RefreshRow(int r) {
    const int32_t k = kRowsPerPage * multi_track_page + r;
    char text[kTrackCaptionSize] = "";
    // Slot 0 never counts as showing a track, whatever its loaded flag says, so its caption is
    // left empty here.
    const bool shows_track = k >= 1 && slots[k].loaded != 0;
    if (shows_track) FormatTrackCaption(k, text, sizeof text);
    // The condition groups as (k == 0 || shows_track) ? 1 : 0: slot 0 keeps its transport buttons
    // enabled without a track, the others need a loaded one.
    EnableRowControls(k, k == 0 || shows_track ? 1 : 0);
    const MultiTrackRow &row = multi_track_rows[r];
    SetWidgetText(row.caption, text);
    SetWidgetValue(row.progress_bar, xpProperty_ProgressPosition, ProgressPercentage(k));
    SetWidgetNumber(row.frame_field, slots[k].frame_position);
    SetWidgetNumber(row.mark_in_field, slots[k].mark_in);
    SetWidgetNumber(row.mark_out_field, slots[k].mark_out);
    SetWidgetNumber(row.number_caption, k);
    SetWidgetValue(row.loaded_box, xpProperty_ButtonState, slots[k].loaded);
    SetWidgetValue(row.loop_box, xpProperty_ButtonState, slots[k].loop);
}

}  // namespace

void CreateMultiTrackPanel(int left, int top, int width, int height) {
    // The root is stored first because the helpers below read it as the parent, and EnableRow does
    // nothing while it is null.
    multi_track_window =
        XPCreateWidget(left, top, left + width, top - height, 1, ProductTitle(), 1, nullptr, xpWidgetClass_MainWindow);
    XPWidgetID frame =
        CreateChild(left + 10, top - 30, left + width - 10, top - height + 10, "", xpWidgetClass_SubWindow);
    XPSetWidgetProperty(frame, xpProperty_SubWindowType, xpSubWindowStyle_SubWindow);
    for (int r = 0; r < kRowsPerPage; ++r) {
        CreateRow(left, top, r);
        EnableRow(r, slots[r].loaded);
    }
    previous_page_button =
        CreatePushButton(left + 20, top - 240, left + 110, top - 262, " Previous Page", multi_track_window);
    page_number_field = CreateChild(left + 115, top - 240, left + 130, top - 262, "1", xpWidgetClass_Caption);
    next_page_button = CreatePushButton(left + 135, top - 240, left + 225, top - 262, " Next Page", multi_track_window);
    // One callback on the root serves the whole panel, since button messages travel up from the
    // child to its parent.
    XPAddWidgetCallback(multi_track_window, Guard<"MultiTrackCallback", MultiTrackCallback>);
}

// The sign test is needed because integer division rounds toward zero: -3 / 5 is 0, so a negative
// slot would otherwise pass as one on page 0 and give a negative row index.
bool SlotOnPageShown(int32_t slot) { return slot >= 0 && slot / kRowsPerPage == multi_track_page; }

void EnableRowControls(int32_t slot, int32_t enable) {
    if (SlotOnPageShown(slot)) EnableRow(slot % kRowsPerPage, enable);
}

void ShowRowFrame(int32_t slot) {
    if (MultiTrackRow *row = RowOf(slot)) ShowNumber(row->frame_field, slots[slot].frame_position);
    ShowRowProgress(slot);
}

// Separate from ShowRowFrame so that the bar can be updated without writing the frame field.
void ShowRowProgress(int32_t slot) {
    if (MultiTrackRow *row = RowOf(slot)) {
        ShowValue(row->progress_bar, xpProperty_ProgressPosition, ProgressPercentage(slot));
    }
}

void ShowRowMarks(int32_t slot) {
    if (MultiTrackRow *row = RowOf(slot)) {
        SetWidgetNumber(row->mark_in_field, slots[slot].mark_in);
        SetWidgetNumber(row->mark_out_field, slots[slot].mark_out);
    }
}

void ShowRowLoaded(int32_t slot) {
    if (MultiTrackRow *row = RowOf(slot)) SetWidgetValue(row->loaded_box, xpProperty_ButtonState, slots[slot].loaded);
}

void ShowRowLoop(int32_t slot) {
    if (MultiTrackRow *row = RowOf(slot)) SetWidgetValue(row->loop_box, xpProperty_ButtonState, slots[slot].loop);
}

// The caller supplies the text because a row does not always show a track name; for slot 0
// ShowSlotInPanels passes the last loaded set.
void ShowRowCaption(int32_t slot, const char *caption) {
    if (MultiTrackRow *row = RowOf(slot)) SetWidgetText(row->caption, caption);
}

// snprintf cuts a text that does not fit and still terminates it, provided out_size is not 0.
void FormatTrackCaption(int32_t slot, char *out, size_t out_size) {
    std::snprintf(out, out_size, "%s (%s)", slots[slot].slot_track_name, slots[slot].slot_aircraft_name);
}

void RefreshMultiTrackPage() {
    if (!PanelBuilt()) return;
    // Pages count from 0 inside and from 1 on screen, so page 0 shows as 1.
    SetWidgetNumber(page_number_field, multi_track_page + 1);
    for (int r = 0; r < kRowsPerPage; ++r) RefreshRow(r);
}
