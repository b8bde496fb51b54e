#include "sets/auto_modes.h"

#include "config/settings.h"

// Neither mode starts anything yet; the callbacks only keep their cadence.

float AutoStartCallback(float, float, int, void *) { return 0.0f; }

float AutoLoadCallback(float, float, int, void *) { return settings.FindAirportUpdateSeconds; }
