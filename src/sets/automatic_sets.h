// The engine's side of the automatic modes: the default set at start, and the set of the
// nearest airport as the user flies. The shell times them and shows what they loaded.
#pragma once
#include <cstdint>

// At start: automatic loading runs as AutoLoadSet says, and then the default set does not
// start, as the two never run together.
void TakeAutomaticModesFromSettings();
// "Run" starts automatic loading as AutoLoadSet says; "Quit" stops it and forgets the airport.
void ResumeAutoLoad();
void SuspendAutoLoad();
// The control panel's check box: the setting and automatic loading together. Switched on, the
// next look takes the set of the airport the user is at.
void SwitchAutoLoad(int32_t on);

// Reads the set DefaultSetFileName names (a name relative to the plug-in folder) into the
// slots and applies it; nothing when it cannot be read.
void LoadDefaultSet();
// Looks for the nearest airport again; true when it is another one than at the last look.
bool NearestAirportChanged();
// Reads and applies the current airport's set, unless it is the set last loaded; true when
// applied.
bool LoadAirportSet();
