// The engine's side of the automatic modes: the default set at start, and the set of the
// nearest airport as the user flies. The shell times them and shows what they loaded.
#pragma once

// Reads the set DefaultSetFileName names (a name relative to the plug-in folder) into the
// slots and applies it; nothing when it cannot be read.
void LoadDefaultSet();
// Looks for the nearest airport again; true when it is another one than at the last look.
bool NearestAirportChanged();
// Reads and applies the current airport's set, unless it is the set last loaded; true when
// applied.
bool LoadAirportSet();
