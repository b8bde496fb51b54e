#include "playback/track_loader.h"

#include <XPLMPlanes.h>
#include <XPLMUtilities.h>

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "platform/files.h"
#include "playback/frame.h"
#include "playback/plane_access.h"
#include "playback/set_table.h"
#include "playback/window_changes.h"
#include "tracks/conversion.h"
#include "tracks/file_names.h"
#include "tracks/track_file.h"

int32_t track_file_loaded = 0;

namespace {

constexpr int kPathSize = 512;

// Entry s points at slot s's model path once slot s was loaded; entry 0 stays empty.
char *aircraft_path_table[kSlotArraySize + 1];

bool IsTrackSlot(int32_t slot) {
    return slot >= 1 && slot < slot_count && slot < kSlotArraySize;
}

// The header's model path with the host's separators, refused when it would leave the
// simulator's folder or not fit the slot's model path together with the simulator root.
bool BuildModelPath(const FileHeader &header, char (&relative)[kSlotPathSize], char (&full)[kSlotPathSize]) {
    if (!AcceptRelativeName(header.aircraft_path, kAircraftPathSize - 1)) return false;
    std::memcpy(relative, header.aircraft_path, sizeof relative);
    NormaliseSeparators(relative);
    char root[kPathSize] = {};
    XPLMGetSystemPath(root);
    root[kPathSize - 1] = '\0';
    return BuildFolderPath(root, relative, full, sizeof full);
}

// A later or unknown layout would be read as if it were version 3.
bool IsKnownVersion(int32_t version) { return version >= 1 && version <= 3; }

// The box says why; the log says which file.
bool ReportUnreadable(TrackFileStatus status, const char *path) {
    const char *why = nullptr, *hint = "File may be corrupt";
    switch (status) {
    case TrackFileStatus::kRead: return false;
    case TrackFileStatus::kCannotOpen:
        why = "Unable to Load Data File";
        hint = "Check that Volantra directory exists";
        break;
    case TrackFileStatus::kTooShort: why = "Data File Too Short"; break;
    case TrackFileStatus::kTooLarge: why = "Data File Too Large"; break;
    case TrackFileStatus::kOutOfMemory:
        why = "Unable to Load Data File";
        hint = "Not enough memory for this track";
        break;
    case TrackFileStatus::kReadFailed: why = "Unable to Load Data File"; break;
    }
    LogFormatted(1, "%s :: %s", why, path);
    ReportMessage(kErrorTitle, why, hint);
    return true;
}

// Old versions are brought up to date; false when the load cannot go on.
bool ConvertOldVersions(const char *path) {
    if (ReadTrackFileVersion(path) == 1) {
        // In place, the version 2 file would only be read back and replaced: one pass makes
        // version 3 of it.
        const bool overwrite = settings.ConversionOverwritesExistingFile != 0;
        if ((overwrite ? ConvertVersion1To3(path) : ConvertVersion1To2(path)) == 0) {
            ReportMessage(kInfoTitle, "vld file failed to convert to new format", "File may be corrupt");
            LogFormatted(1, "%s did not convert, file may be corrupt", path);
            // Its records are still 132 bytes long: reading them as 144 would garble them.
            return false;
        }
        LogFormatted(1, "%s converted", path);
    }
    if (ReadTrackFileVersion(path) == 2 &&
        ConvertVersion2To3(path, settings.ConversionOverwritesExistingFile) == ConversionOutcome::kWriteFailed) {
        // The version 2 file is intact and still plays.
        ReportMessage(kErrorTitle, "Unable to write converted Data File", "Check Log file for details");
        LogFormatted(1, "%s could not be written as version 3", path);
    }
    return true;
}

void TakeNames(int32_t slot, const char *relative_model_path) {
    char copy[kSlotPathSize];
    CopyBounded(copy, relative_model_path);
    CopyBounded(slots[slot].slot_aircraft_name, XPLMExtractFileAndPath(copy));
    CopyBounded(set_table[slot].track_name, slots[slot].slot_track_name);
    NoteSlotStates();
}

}  // namespace

void NormaliseSeparators(char *path) {
    const char separator = XPLMGetDirectorySeparator()[0];
    for (char *c = path; *c != '\0'; ++c) {
        if ((*c == '/' || *c == '\\' || *c == ':') && *c != separator) *c = separator;
    }
}

int32_t AircraftModelDiffers(int32_t aircraft_index, const char *path) {
    char file_name[256] = {};
    char model_path[512] = {};
    XPLMGetNthAircraftModel(aircraft_index, file_name, model_path);
    model_path[sizeof model_path - 1] = '\0';
    return std::strcmp(model_path, path) != 0 ? 1 : 0;
}

int32_t ReadTrackFile(const char *path, int32_t slot) {
    if (!IsTrackSlot(slot)) return 0;
    TrackData data;
    if (ReportUnreadable(ReadTrackData(path, kRecordSize, data), path)) return 0;
    if (!IsKnownVersion(data.header.file_version)) {
        char line[kPathSize + 64];
        std::snprintf(line, sizeof line, "Unsupported Data File Version %d :: %s", data.header.file_version, path);
        LogAtLevel(line, 1);
        ReportMessage(kErrorTitle, "Unsupported Data File Version", "Check Log file for details");
        return 0;
    }
    if (data.records.empty()) {
        LogFormatted(1, "Data File Holds No Frame Records :: %s", path);
        ReportMessage(kErrorTitle, "Data File Holds No Frame Records", "File may be corrupt");
        return 0;
    }
    char relative[kSlotPathSize];
    char full[kSlotPathSize];
    if (!BuildModelPath(data.header, relative, full)) {
        LogFormatted(1, "Aircraft path of the track refused :: %s", path);
        return 0;
    }

    const auto count = static_cast<int32_t>(data.records.size());
    slots[slot].track_header = data.header;
    slots[slot].track_records = std::move(data.records);
    slots[slot].play_position = PlayPosition{};
    slots[slot].last_frame = count - 1;
    SetMarkIn(slot, 1);
    SetMarkOut(slot, count - 1);
    slots[slot].track_version = slots[slot].track_header.file_version;
    slots[slot].loaded = 1;
    PrepareFrames(slot);
    track_file_loaded = 1;
    return 1;
}

int32_t LoadTrackIntoSlot(const char *name, int32_t slot) {
    if (!IsTrackSlot(slot)) return 0;
    if (!AcceptRelativeName(name, kMaxTrackNameLength)) return 0;
    char path[kPathSize];
    if (!BuildFolderPath(plugin_folder_path, name, path, sizeof path)) return 0;
    if (!ConvertOldVersions(path)) return 0;
    if (ReadTrackFile(path, slot) == 0) return 0;

    char relative[kSlotPathSize];
    BuildModelPath(slots[slot].track_header, relative, slots[slot].slot_aircraft_path);
    CopyBounded(slots[slot].slot_track_name, name);
    RefreshAircraftCount();
    aircraft_path_table[slot] = slots[slot].slot_aircraft_path;

    FILE *model = OpenRegularFile(slots[slot].slot_aircraft_path, "r");
    if (model == nullptr) {
        // Always written: the message sends the user to the log for the path.
        LogAlways("Aircraft Not Found");
        LogAlways(slots[slot].slot_aircraft_path);
        ReportMessage(kErrorTitle, "Aircraft Not Found", "Check Log file for details");
        slots[slot].loaded = 0;
        NoteSlotStates();
        return 0;
    }
    std::fclose(model);

    // Held by another plug-in, the track stays loaded and its model is set once they are free.
    if (AcquirePlanes(aircraft_path_table) != 0) {
        LogFormatted(3, "Load Data File :: Aircraft Index = %d, AircraftPath = %s", slot,
                     slots[slot].slot_aircraft_path);
        if (AircraftModelDiffers(slot, slots[slot].slot_aircraft_path) != 0)
            XPLMSetAircraftModel(slot, slots[slot].slot_aircraft_path);
    }
    TakeNames(slot, relative);
    return 1;
}
