// What the multi-track panel's controls do: each acts on its row's slot and selects it.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

int MultiTrackCallback(XPWidgetMessage message, XPWidgetID widget, intptr_t param1, intptr_t param2);
// Shows the selected slot, one of the page shown, in the control panel and in its row.
void ShowSlotInPanels(int32_t slot);
