// Exclusive access to the multiplayer aircraft. Another plug-in may hold them: then nothing is
// written to them, the user is told which plug-in holds them, and the simulator calls back
// when they are free, so that the models are set and playback reaches them at once.
#pragma once
#include <cstdint>

// Start: nothing held, nothing asked for.
void ResetPlaneAccess();
// XPLMAcquirePlanes with the model table (entry n for aircraft n, entry 0 empty) and the
// availability callback. Refused, it logs and shows the holder once until the aircraft come.
// 1 when the plug-in holds the aircraft.
int32_t AcquirePlanes(char **model_table);
// Hands the aircraft back ("Quit").
void ReleasePlanes();
// No other plug-in holds the aircraft: their datarefs may be written.
bool AircraftWritable();

// XPluginDisable: stops playback and, during a run, hands back the plane paths and the
// aircraft; XPluginEnable takes back what the disable handed back and lets playback go on as
// it stood.
void GiveUpPlanesForDisable();
void TakeBackPlanesAfterEnable();
