// What the control panel's buttons, check boxes, popup buttons and close box do, and the slot
// operations the other windows share with it.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

// Widget callback of the panel window; 1 when the message was handled.
int ControlPanelCallback(XPWidgetMessage message, XPWidgetID widget, intptr_t param1, intptr_t param2);
// Callback of the "Time Mult" field: the playback step follows its text.
int TimeMultFieldCallback(XPWidgetMessage message, XPWidgetID field, intptr_t param1, intptr_t param2);

// Makes the slot the selected one and refreshes every display of it.
void SelectSlot(int32_t slot);
// Moves the slot (or every covered slot) to the frame typed in the frame field.
void GotoDataPoint(int32_t slot);
