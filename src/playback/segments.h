// Marking a stretch of a loaded track and saving it as a track data file of its own.
#pragma once
#include <cstdint>

// The slot's mark in moves to its frame position, if that lies before its mark out.
void MarkSegmentIn(int32_t slot);
// The slot's mark out moves to its frame position, if that lies after its mark in.
void MarkSegmentOut(int32_t slot);
// Writes the loaded header and the records mark_in - 1 to mark_out - 1 of the slot to path.
void SaveSegmentFile(const char *path, int32_t slot);
