// Models for recorded traffic by ICAO type, from "aircraft_map.txt" in the recorder's folder:
// one "TYPE path" a line, the path relative to the simulator root; lines with ";" are comments.
#pragma once

// Replaces the map by the file's lines; a missing file leaves it empty.
void LoadAircraftMap(const char *folder);
// The model mapped to the type, or nullptr.
const char *MappedAircraftPath(const char *icao_type);
