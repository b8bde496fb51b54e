#include "config/settings.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "config/log.h"
#include "config/number_text.h"
#include "config/plugin_state.h"
#include "platform/files.h"

Settings settings;

namespace {

constexpr int kLineBufferSize = 256;
constexpr int kMaxEntries = 1024;
constexpr float kMaxFindAirportRange = 5.0f;

struct SettingsEntry {
    char section[kSettingsTextSize];
    char key[kSettingsTextSize];
    char value[kSettingsTextSize];
};

SettingsEntry settings_entries[kMaxEntries];

// Copies length characters (none when length is below 1), cut to the buffer.
void CopyText(char (&out)[kSettingsTextSize], const char *begin, ptrdiff_t length) {
    if (length < 0) length = 0;
    if (length >= kSettingsTextSize) length = kSettingsTextSize - 1;
    std::memcpy(out, begin, static_cast<size_t>(length));
    out[length] = '\0';
}

void LogPair(const char *name, const char *complaint) {
    char line[kSettingsTextSize * 2];
    std::snprintf(line, sizeof line, "%s %s", name, complaint);
    LogAlways(line);
}

// Strips the line end and files a section or key line into the table. Returns false once the
// table is full: further key lines cannot be kept.
bool ReadLineIntoTable(char *line, char (&section)[kSettingsTextSize], int &count) {
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    if (std::strchr(line, ';') != nullptr) return true;
    if (const char *close = std::strrchr(line, ']')) {
        // The first character is dropped whatever it is; "]" alone names an empty section.
        CopyText(section, line + 1, close - line - 1);
        return true;
    }
    const char *equals = std::strrchr(line, '=');
    if (equals == nullptr) return true;
    if (count == kMaxEntries) return false;
    SettingsEntry &entry = settings_entries[count++];
    CopyText(entry.section, section, static_cast<ptrdiff_t>(std::strlen(section)));
    // The blank before "=" belongs to the syntax; "=5" gives an empty key.
    CopyText(entry.key, line, equals - line - 1);
    CopyText(entry.value, equals + 1, line + length - equals - 1);
    return true;
}

bool IsKey(const SettingsEntry &entry, const char *key) {
    return std::strcmp(entry.key, key) == 0;
}

// 0 when applied, else the parse code of the entry.
int ApplyConfigEntry(const SettingsEntry &entry) {
    const char *value = entry.value;
    if (IsKey(entry, "Extrapolation")) {
        settings.Extrapolation = TextToInt(value);
    } else if (IsKey(entry, "AutoStart")) {
        settings.AutoStart = TextToInt(value);
    } else if (IsKey(entry, "HideControlPanel")) {
        settings.HideControlPanel = TextToInt(value);
    } else if (IsKey(entry, "DisplayAircraftID")) {
        settings.DisplayAircraftID = TextToInt(value);
    } else if (IsKey(entry, "AutoLoadSet")) {
        settings.AutoLoadSet = TextToInt(value);
    } else if (IsKey(entry, "ConversionOverwritesExistingFile")) {
        settings.ConversionOverwritesExistingFile = TextToInt(value);
    } else if (IsKey(entry, "ReplayAtRecordedSpeed")) {
        settings.ReplayAtRecordedSpeed = TextToInt(value);
    } else if (IsKey(entry, "FrameRate")) {
        const float rate = TextToFloat(value);
        // Not finite counts as 0, so the clock never answers 0, infinity or NaN by accident.
        settings.FrameRate = (rate == 0.0f || !std::isfinite(rate)) ? kDefaultFrameRate : rate;
    } else if (IsKey(entry, "DefaultSetFileName")) {
        const char *name = value;
        while (*name == ' ') ++name;
        CopyText(settings.DefaultSetFileName, name, static_cast<ptrdiff_t>(std::strlen(name)));
    } else if (IsKey(entry, "UseLastLoadedSet")) {
        LogPair(entry.key, "is a deprecated field");
        LogAlways("Please remove it from the INI file");
    } else if (IsKey(entry, "FindAirportRange")) {
        const float range = TextToFloat(value);
        if (range <= 0.0f || std::isnan(range)) {
            settings.FindAirportRange = 1.0f;
        } else if (range > kMaxFindAirportRange) {
            settings.FindAirportRange = kMaxFindAirportRange;
            char line[kSettingsTextSize];
            std::snprintf(line, sizeof line, "Maximum setting for FindAirportRange is %d", 5);
            LogAlways(line);
            std::snprintf(line, sizeof line, "FindAirportRange has been set to %d",
                          static_cast<int>(settings.FindAirportRange));
            LogAlways(line);
        } else {
            settings.FindAirportRange = range;
        }
    } else if (IsKey(entry, "FindAirportUpdateSeconds")) {
        const float seconds = TextToFloat(value);
        settings.FindAirportUpdateSeconds = (seconds <= 0.0f || !std::isfinite(seconds)) ? 60.0f : seconds;
    } else {
        LogPair(entry.key, "is an invalid field");
        return kSettingsBadConfigKey;
    }
    return 0;
}

int ApplyDebugEntry(const SettingsEntry &entry) {
    const int32_t value = TextToInt(entry.value);
    if (IsKey(entry, "LogFile")) {
        settings.LogFile = value;
    } else if (IsKey(entry, "DebugView")) {
        settings.DebugView = value;
    } else if (IsKey(entry, "DebugViewLevel")) {
        settings.DebugViewLevel = value < 0 ? 0 : value;
    } else if (IsKey(entry, "DebugLoggingLevel")) {
        settings.DebugLoggingLevel = value < 0 ? 0 : value;
    } else {
        LogPair(entry.key, "is an invalid field");
        return kSettingsBadDebugKey;
    }
    return 0;
}

int ApplyEntries(int count) {
    for (int i = 0; i < count; ++i) {
        const SettingsEntry &entry = settings_entries[i];
        if (entry.section[0] == '\0') return kSettingsApplied;
        int code;
        if (std::strcmp(entry.section, "CONFIG") == 0) {
            code = ApplyConfigEntry(entry);
        } else if (std::strcmp(entry.section, "DEBUG") == 0) {
            code = ApplyDebugEntry(entry);
        } else {
            LogPair(entry.section, "is an invalid section name");
            return kSettingsBadSection;
        }
        if (code != 0) return code;
    }
    return kSettingsApplied;
}

}  // namespace

void SetDefaultSettings() {
    settings = Settings{};
    settings.FrameRate = kDefaultFrameRate;
    settings.FindAirportRange = 1.0f;
    settings.FindAirportUpdateSeconds = 1.0f;
    settings.ConversionOverwritesExistingFile = 1;
    settings.DebugLoggingLevel = 2;
}

char *ReadSettingsLine(char *buffer, int size, FILE *file) {
    int stored = 0;
    while (stored < size - 1) {
        const int c = std::fgetc(file);
        if (c == EOF) break;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\r' || c == '\n') {
            // A line end of two characters counts as one.
            const int partner = c == '\r' ? '\n' : '\r';
            const int next = std::fgetc(file);
            if (next != partner && next != EOF) std::ungetc(next, file);
            break;
        }
    }
    if (size > 0) buffer[stored] = '\0';
    if (stored == 0 || std::ferror(file)) return nullptr;
    return buffer;
}

int ParseSettingsFile(const char *folder) {
    char path[kPluginFolderPathSize];
    const int length = std::snprintf(path, sizeof path, "%sVolantra.ini", folder);
    if (length <= 0 || length >= static_cast<int>(sizeof path)) return kSettingsNoFile;
    FILE *file = OpenRegularFile(path, "r");
    if (file == nullptr) return kSettingsNoFile;

    std::memset(settings_entries, 0, sizeof settings_entries);
    char section[kSettingsTextSize] = {};
    char line[kLineBufferSize];
    int count = 0;
    // A read error ends the reading as the end of the file does.
    while (ReadSettingsLine(line, sizeof line, file) != nullptr) {
        if (!ReadLineIntoTable(line, section, count)) break;
    }
    std::fclose(file);
    return ApplyEntries(count);
}

bool LoadSettings() {
    LogAlways("Parsing Volantra.ini file");
    const int code = ParseSettingsFile(plugin_folder_path);
    switch (code) {
    case kSettingsNoFile: LogAlways("No Volantra.ini file found."); break;
    case kSettingsBadSection: LogAlways("Parse Error in Section Name"); break;
    case kSettingsBadConfigKey: LogAlways("Parse Error in Config data"); break;
    case kSettingsBadDebugKey: LogAlways("Parse Error in Debug data"); break;
    default: LogAlways("Parsing of Volantra.ini file successful"); break;
    }
    return code == kSettingsApplied;
}

void EchoSettings() {
    // Room for the longest set file name after its key.
    char line[kSettingsTextSize * 2];
    LogAlways("Volantra is using the following configuration settings :-");
    std::snprintf(line, sizeof line, "DebugLogEnabled = %d", settings.LogFile);
    LogAlways(line);
    std::snprintf(line, sizeof line, "DebugLoggingLevel = %d", settings.DebugLoggingLevel);
    LogAlways(line);
    std::snprintf(line, sizeof line, "FrameRate = %f", static_cast<double>(settings.FrameRate));
    LogAlways(line);
    std::snprintf(line, sizeof line, "AutoStart = %d", settings.AutoStart);
    LogAlways(line);
    std::snprintf(line, sizeof line, "DefaultSetFileName = %s", settings.DefaultSetFileName);
    LogAlways(line);
    std::snprintf(line, sizeof line, "HideControlPanel = %d", settings.HideControlPanel);
    LogAlways(line);
    std::snprintf(line, sizeof line, "DisplayAircraftID = %d", settings.DisplayAircraftID);
    LogAlways(line);
    std::snprintf(line, sizeof line, "AutoLoadSet = %d", settings.AutoLoadSet);
    LogAlways(line);
    std::snprintf(line, sizeof line, "FindAirportRange = %1.2f", static_cast<double>(settings.FindAirportRange));
    LogAlways(line);
    std::snprintf(line, sizeof line, "FindAirportUpdateSeconds = %3.2f",
                  static_cast<double>(settings.FindAirportUpdateSeconds));
    LogAlways(line);
    std::snprintf(line, sizeof line, "ConversionOverwritesExistingFile = %d", settings.ConversionOverwritesExistingFile);
    LogAlways(line);
    std::snprintf(line, sizeof line, "ReplayAtRecordedSpeed = %d", settings.ReplayAtRecordedSpeed);
    LogAlways(line);
}
