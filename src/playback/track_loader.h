// Binding a track data file to a track slot and its multiplayer aircraft.
#pragma once
#include <cstdint>

#include "playback/track_table.h"
#include "tracks/file_names.h"

// Set by the first successful read of a track file, never cleared.
extern int32_t track_file_loaded;

// Converts an old file, reads it into the slot and sets the slot's aircraft model; name is
// relative to the plug-in folder. 1 when track and model are loaded.
int32_t LoadTrackIntoSlot(const char *name, int32_t slot);
// Reads the whole file into the slot; every check comes before the slot's previous track is
// released, so a refused file leaves the slot as it was. 1 when read.
int32_t ReadTrackFile(const char *path, int32_t slot);
// 1 when the model the simulator has for the aircraft index differs from path in any byte.
int32_t AircraftModelDiffers(int32_t aircraft_index, const char *path);
// Every '/', '\\' and ':' that is not the host's separator becomes the host's separator.
void NormaliseSeparators(char *path);
