/*
 * Moves sets between files, the set table and the slots. Loading has two steps: LoadSetFile or
 * ReadAutoLoadSetFile fills set_table, then ApplySetTable loads the tracks it names and sets each
 * slot's flags, marks and start frame. SaveSetFile goes the other way, laying the state of the
 * loaded slots over a copy of the table. Files are read and written through a local table, and
 * set_table takes it over only after success.
 */
#include "sets/set_file.h"

#include <XPLMUtilities.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "platform/files.h"
#include "playback/frame.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"
#include "tracks/file_names.h"

namespace {

void StoreTable(const SetTable &table) {
    std::memcpy(set_table, table.data(), sizeof set_table);
}

const char *CallerPrefix(SetCaller caller) {
    switch (caller) {
    case SetCaller::AutoStart: return "Auto Start";
    case SetCaller::AutoLoad: return "Auto Load Set";
    case SetCaller::LoadSetFile: return "Load Set File";
    }
    return "";
}

// A start frame past the end lands one before the last frame.
int32_t StartFrame(const SetEntry &entry, int32_t slot) {
    // With a last_frame of 100, an offset of 0 gives 1, 100 stays 100 and 250 gives 99.
    if (entry.offset < 1) return 1;
    if (entry.offset > slots[slot].last_frame) return slots[slot].last_frame - 1;
    return entry.offset;
}

void ApplyEntry(SetCaller caller, int32_t slot) {
    const SetEntry &entry = set_table[slot];
    // The load comes first because StartFrame limits the offset by the last_frame of the new
    // track. If it fails, nothing else of the entry is applied.
    if (LoadTrackIntoSlot(entry.track_name, slot) == 0) return;
    const int32_t start = StartFrame(entry, slot);
    LogFormatted(3, "%s :: Aircraft = (%d) %s :: Offset = %d", CallerPrefix(caller), slot, entry.track_name, start);
    SetLoaded(slot, entry.loaded);
    SetMarks(slot, entry.mark_in, entry.mark_out);
    SetLoop(slot, entry.loop);
    NoteSlotStates();
    // Index and position are set to the same frame, and before PrepareFrames, which works from
    // them.
    SetRecordIndex(slot, start);
    SetFramePosition(slot, start);
    if (caller != SetCaller::LoadSetFile) {
        // Unattended loads put the aircraft at its start frame at once.
        PrepareFrames(slot);
        OutputFrames(slot);
    }
}

// A set none of whose tracks (two or more) is in the folder is told once, with each missing
// file in the log, rather than by a box for every slot; true when that is so.
bool ReportAllTracksMissing(int32_t end) {
    std::vector<std::string> missing;
    int32_t named = 0;
    for (int32_t s = 1; s < end; ++s) {
        if (!SetEntryInUse(s)) continue;
        ++named;
        const char *name = set_table[s].track_name;
        const std::string path = std::string(plugin_folder_path) + name;
        // A name that fails the check counts as named but not as missing. One such name therefore
        // makes the result false, and each entry goes through its own load.
        if (CheckRelativeName(name, kMaxTrackNameLength) == NameProblem::kNone && !PathExists(path.c_str()))
            missing.push_back(path);
    }
    // Three named and three missing is reported here; three named and two missing is not, nor is a
    // set with a single track, whose own load deals with it.
    if (named < 2 || static_cast<int32_t>(missing.size()) < named) return false;
    // Always written: the message sends the user to the log for the names.
    for (const std::string &path : missing) LogAlwaysFormatted("Data File of the Set Not Found :: %s", path.c_str());
    ReportMessage(kErrorTitle, "No Track of the Set Found", "Check Log file for details");
    return true;
}

}  // namespace

int32_t ExtractFileName(const char *path, char *out, size_t out_size) {
    // Without a separator in path, out is not written. ReadAutoLoadSetFile therefore starts with
    // an empty name.
    const char *last = std::strrchr(path, XPLMGetDirectorySeparator()[0]);
    if (last == nullptr) return 0;
    CopyBounded(out, out_size, last + 1);
    return 1;
}

int32_t LoadSetFile(const char *path) {
    SetTable table;
    switch (ReadSetTable(path, table)) {
    case SetReadStatus::kCannotOpen:
        LogFormatted(1, "Unable to Load Set File :: %s", path);
        ReportMessage(kErrorTitle, "Unable to Load Set File", "Check that Volantra directory exists");
        return 0;
    case SetReadStatus::kReadFailed:
        LogFormatted(1, "Unable to Load Set File :: %s", path);
        ReportMessage(kErrorTitle, "Unable to Load Set File", "File may be corrupt");
        return 0;
    case SetReadStatus::kRead: break;
    }
    // Reached only after a complete read: on both failures set_table and last_loaded_set keep the
    // previous set.
    StoreTable(table);
    ExtractFileName(path, last_loaded_set, sizeof last_loaded_set);
    return 1;
}

int32_t ReadAutoLoadSetFile(const char *path) {
    char name[kLastLoadedSetSize] = {};
    ExtractFileName(path, name, sizeof name);
    // Only the file name is compared, not the folder, and before the file is opened. The set
    // loaded last is thus not applied again, which would put its aircraft back to their start
    // frames.
    if (std::strcmp(name, last_loaded_set) == 0) return 0;
    SetTable table;
    const SetReadStatus status = ReadSetTable(path, table);
    // Having no set file is an ordinary case for an airport: no message appears and the slots keep
    // their tracks. Once the file has been opened the slots are cleared, even if reading it
    // failed.
    if (status == SetReadStatus::kCannotOpen) return 0;
    ClearAllSlots();
    if (status != SetReadStatus::kRead) {
        ZeroSetTable();
        return 0;
    }
    StoreTable(table);
    CopyBounded(last_loaded_set, name);
    return 1;
}

void SaveSetFile(const char *path) {
    SetTable table;
    // Starting from the current table carries over what the slots do not supply below, such as
    // track_name. An entry whose slot is not loaded keeps its old offset, marks and in_use; only
    // its loaded flag becomes 0.
    std::memcpy(table.data(), set_table, sizeof set_table);
    // Always 19 entries, whatever slot_count is: slots beyond it are saved as not loaded.
    for (int32_t s = 1; s < kSetEntryCount; ++s) {
        SetEntry &entry = table[s];
        if (slots[s].loaded != 0) {
            entry.offset = slots[s].frame_position;
            entry.mark_in = slots[s].mark_in;
            entry.mark_out = slots[s].mark_out;
            entry.in_use = 1;
            entry.loop = slots[s].loop;
        }
        entry.loaded = slots[s].loaded;
    }
    if (!WriteSetTable(path, table)) {
        ReportMessage(kErrorTitle, "Unable to create Set File.", "Check that Volantra directory exists");
        return;
    }
    LogFormatted(3, "Create Set File :: Set Created :- %s", path);
    for (int32_t s = 1; s < kSetEntryCount; ++s) {
        if (slots[s].loaded == 0) continue;
        LogFormatted(3, "Create Set File :: Aircraft = (%d) :: Offset = %d ***", s, slots[s].frame_position);
    }
    StoreTable(table);
}

void ApplySetTable(SetCaller caller) {
    const int32_t end = slot_count < kSetEntryCount ? slot_count : kSetEntryCount;
    // Has to run before the first load, so that its single message replaces those of the separate
    // slots.
    const bool all_missing = ReportAllTracksMissing(end);
    for (int32_t s = 1; s < end; ++s) {
        if (SetEntryInUse(s)) {
            // When all tracks are missing, the slots of used entries are left as they are, while
            // those of unused entries are still switched off below.
            if (!all_missing) ApplyEntry(caller, s);
            continue;
        }
        SetLoaded(s, 0);
        NoteSlotStates();
    }
}
