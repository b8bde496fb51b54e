#include "sets/set_file.h"

#include <XPLMUtilities.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <span>

#include "config/bounded_text.h"
#include "config/log.h"
#include "platform/files.h"
#include "playback/frame.h"
#include "playback/track_table.h"
#include "shell/plugin_state.h"
#include "tracks/track_loader.h"
#include "ui/control_panel_actions.h"
#include "ui/control_panel_displays.h"
#include "ui/message_box.h"
#include "ui/multi_track_panel.h"

SetEntry set_table[kSetEntryCount];
char last_loaded_set[kLastLoadedSetSize];

namespace {

constexpr const char *kErrorTitle = "Volantra Plugin Error";
using SetTable = std::array<SetEntry, kSetEntryCount>;

enum class SetReadStatus { kRead, kCannotOpen, kReadFailed };

// Reads up to 20 entries from the start of the file. An entry the file holds only in part is
// zeroed like the entries beyond its end.
SetReadStatus ReadSetTable(const char *path, SetTable &table) {
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return SetReadStatus::kCannotOpen;
    table = SetTable{};
    const size_t whole = std::fread(table.data(), sizeof(SetEntry), table.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return SetReadStatus::kReadFailed;
    if (whole < table.size()) table[whole] = SetEntry{};
    return SetReadStatus::kRead;
}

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
    if (entry.offset < 1) return 1;
    if (entry.offset > last_frame[slot]) return last_frame[slot] - 1;
    return entry.offset;
}

void ApplyEntry(SetCaller caller, int32_t slot) {
    const SetEntry &entry = set_table[slot];
    if (LoadTrackIntoSlot(entry.track_name, slot) == 0) return;
    const int32_t start = StartFrame(entry, slot);
    char line[512];
    std::snprintf(line, sizeof line, "%s :: Aircraft = (%d) %s :: Offset = %d", CallerPrefix(caller), slot,
                  entry.track_name, start);
    LogAtLevel(line, 3);
    loaded[slot] = entry.loaded;
    mark_in[slot] = entry.mark_in;
    mark_out[slot] = entry.mark_out;
    loop[slot] = entry.loop;
    ShowRowFlags(slot);
    ShowRowMarks(slot);
    SetRecordIndex(slot, start);
    SetFramePosition(slot, start);
    if (caller != SetCaller::LoadSetFile) {
        // Unattended loads put the aircraft at its start frame at once.
        PrepareFrames(slot);
        OutputFrames(slot);
    }
}

}  // namespace

void ZeroSetTable() {
    std::memset(set_table, 0, sizeof set_table);
}

bool SetEntryInUse(int32_t slot) {
    if (slot < 0 || slot >= kSetEntryCount) return false;
    const SetEntry &entry = set_table[slot];
    return entry.in_use != 0 && entry.track_name[0] != '\0' &&
           std::memchr(entry.track_name, '\0', sizeof entry.track_name) != nullptr;
}

int32_t ExtractFileName(const char *path, char *out, size_t out_size) {
    const char *last = std::strrchr(path, XPLMGetDirectorySeparator()[0]);
    if (last == nullptr) return 0;
    CopyBounded(out, out_size, last + 1);
    return 1;
}

int32_t LoadSetFile(const char *path) {
    SetTable table;
    switch (ReadSetTable(path, table)) {
    case SetReadStatus::kCannotOpen:
        ShowMessageBox(kErrorTitle, "Unable to Load Set File", "Check that Volantra directory exists");
        return 0;
    case SetReadStatus::kReadFailed:
        ShowMessageBox(kErrorTitle, "Unable to Load Set File", "File may be corrupt");
        return 0;
    case SetReadStatus::kRead: break;
    }
    StoreTable(table);
    ExtractFileName(path, last_loaded_set, sizeof last_loaded_set);
    return 1;
}

int32_t ReadAutoLoadSetFile(const char *path) {
    char name[kLastLoadedSetSize] = {};
    ExtractFileName(path, name, sizeof name);
    if (std::strcmp(name, last_loaded_set) == 0) return 0;
    SetTable table;
    const SetReadStatus status = ReadSetTable(path, table);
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
    std::memcpy(table.data(), set_table, sizeof set_table);
    // Always 19 entries, whatever slot_count is: slots beyond it are saved as not loaded.
    for (int32_t s = 1; s < kSetEntryCount; ++s) {
        SetEntry &entry = table[s];
        if (loaded[s] != 0) {
            entry.offset = frame_position[s];
            entry.mark_in = mark_in[s];
            entry.mark_out = mark_out[s];
            entry.in_use = 1;
            entry.loop = loop[s];
        }
        entry.loaded = loaded[s];
    }
    const std::array<std::span<const std::byte>, 1> parts = {std::as_bytes(std::span(table))};
    if (!ReplaceFileContents(path, parts)) {
        ShowMessageBox(kErrorTitle, "Unable to create Set File.", "Check that Volantra directory exists");
        return;
    }
    char line[512];
    std::snprintf(line, sizeof line, "Create Set File :: Set Created :- %s", path);
    LogAtLevel(line, 3);
    for (int32_t s = 1; s < kSetEntryCount; ++s) {
        if (loaded[s] == 0) continue;
        std::snprintf(line, sizeof line, "Create Set File :: Aircraft = (%d) :: Offset = %d ***", s, frame_position[s]);
        LogAtLevel(line, 3);
    }
    StoreTable(table);
}

void ApplySetTable(SetCaller caller) {
    const int32_t end = slot_count < kSetEntryCount ? slot_count : kSetEntryCount;
    for (int32_t s = 1; s < end; ++s) {
        if (SetEntryInUse(s)) {
            ApplyEntry(caller, s);
            continue;
        }
        loaded[s] = 0;
        EnableTransportControls(0);
        EnableRowControls(s, 0);
        ShowRowFlags(s);
    }
}
