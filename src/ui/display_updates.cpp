#include "ui/display_updates.h"

// No window is built yet: nothing to show, nothing to read back but the fields' initial texts.

void BuildWindows() {}
void SetWindowShown(PluginWindow, bool) {}
bool IsWindowShown(PluginWindow) { return false; }
void DestroyWindows() {}

int32_t MonitoredTrack() { return 0; }
int32_t TimeMultiplier() { return 1; }

void ShowPreparedSlot(int32_t) {}
void ResetControlPanelMarks() {}
void ShowClearedSlot(int32_t) {}
void ShowSelectedSlot() {}
void EnableTransportControls(int32_t) {}
void ShowMonitoredTrack() {}
void RefreshPanels() {}
