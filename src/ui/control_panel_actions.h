// Slot operations of the control panel.
#pragma once
#include <cstdint>

// Empties a slot 1 to slot_count - 1: its playback state, set entry and names.
void ClearSlot(int32_t slot);
// Empties slots 1 to slot_count - 1 and selects slot 1.
void ClearAllSlots();
