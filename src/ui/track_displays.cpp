#include "ui/track_displays.h"

// No window is built yet: nothing to show.

void ShowSlotMarks(int32_t) {}
void ShowSlotLoaded(int32_t) {}
void ShowPageProgress() {}
void ShowTrackCaption(int32_t, const char *) {}
void EnableLoadFileButton(int32_t) {}
