// The multi-track panel's widget handles, shared by its layout and its callback.
#pragma once
#include <XPWidgetDefs.h>

#include "ui/multi_track_panel.h"

// A row's transport buttons, left to right.
enum RowTransport { kRowBeginning, kRowSkipBack, kRowReverse, kRowStop, kRowForward, kRowSkipForward, kRowEnd,
                    kRowTransportCount };

struct MultiTrackRow {
    XPWidgetID transport[kRowTransportCount];
    XPWidgetID progress_bar;
    XPWidgetID loaded_box;
    XPWidgetID loop_box;
    XPWidgetID number_caption;
    XPWidgetID caption;
    XPWidgetID mark_in_button;
    XPWidgetID mark_in_field;
    XPWidgetID frame_field;
    XPWidgetID mark_out_field;
    XPWidgetID mark_out_button;
};

// All 0 until the panel is built; the most recent build wins.
extern MultiTrackRow multi_track_rows[kRowsPerPage];
extern XPWidgetID previous_page_button;
extern XPWidgetID next_page_button;
extern XPWidgetID page_number_field;
