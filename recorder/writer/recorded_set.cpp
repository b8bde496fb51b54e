/*
 * Turns the finished tracks into a fixed table of set entries, longest track first, and writes the
 * whole table as the set file.
 */
#include "recorder/writer/recorded_set.h"

#include <algorithm>
#include <array>
#include <span>

#include "config/bounded_text.h"
#include "platform/files.h"
#include "tracks/set_format.h"

bool WriteRecordedSet(const std::string &path, std::vector<RecordedTrack> tracks) {
    // Playback starts at frame 1, which a track of one record (frame 0) lacks.
    std::erase_if(tracks, [](const RecordedTrack &t) { return t.records <= 1; });
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const RecordedTrack &a, const RecordedTrack &b) { return a.records > b.records; });
    SetEntry entries[kSetEntryCount] = {};
    // Entry 0 stays zeroed, as do entries left over when tracks run out.
    for (size_t i = 0; i < tracks.size() && i + 1 < kSetEntryCount; ++i) {
        SetEntry &entry = entries[i + 1];
        entry.in_use = 1;
        CopyBounded(entry.track_name, tracks[i].file_name.c_str());
        // As a track loaded by hand stands: from frame 1 to its last frame, here looping.
        entry.offset = 1;
        entry.loaded = 1;
        entry.mark_in = 1;
        // Frames count from 0: 100 records end at frame 99.
        entry.mark_out = tracks[i].records - 1;
        entry.loop = 1;
    }
    const std::array<std::span<const std::byte>, 1> parts = {std::as_bytes(std::span(entries))};
    return ReplaceFileContents(path.c_str(), parts);
}
