// Automatic start of the default set and automatic loading of the nearest airport's set.
#pragma once

// Flight loop, called once after start.
float AutoStartCallback(float elapsed_since_last_call, float elapsed_since_last_loop, int counter, void *reference);
// Flight loop, called every FindAirportUpdateSeconds.
float AutoLoadCallback(float elapsed_since_last_call, float elapsed_since_last_loop, int counter, void *reference);
