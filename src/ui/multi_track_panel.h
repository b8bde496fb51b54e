// The multi-track panel: five slots a page, one row each, with the row's transport buttons,
// progress bar, loaded and loop check boxes, track caption, marks and frame position.
#pragma once
#include <XPWidgetDefs.h>
#include <cstddef>
#include <cstdint>

#include "playback/track_loader.h"

inline constexpr int kRowsPerPage = 5;

// The page shown, 0 to multi_track_pages - 1; row r shows slot 5 * page + r.
extern int32_t multi_track_page;
// The panel's root widget; 0 until it is built.
extern XPWidgetID multi_track_window;

void CreateMultiTrackPanel(int left, int top, int width, int height);

// Every row display below changes a row only when the slot is on the page shown.
bool SlotOnPageShown(int32_t slot);
// The seven transport buttons of the slot's row.
void EnableRowControls(int32_t slot, int32_t enable);
// Frame field and progress bar.
void ShowRowFrame(int32_t slot);
void ShowRowProgress(int32_t slot);
void ShowRowMarks(int32_t slot);
void ShowRowLoaded(int32_t slot);
void ShowRowLoop(int32_t slot);
void ShowRowCaption(int32_t slot, const char *caption);
// "track (aircraft)" of a loaded slot's track file and model names, and the room it takes.
inline constexpr int kTrackCaptionSize = 2 * kSlotNameSize + 4;
void FormatTrackCaption(int32_t slot, char *out, size_t out_size);
// The page number field and every row of the page, from the track table.
void RefreshMultiTrackPage();
